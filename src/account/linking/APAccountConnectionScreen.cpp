/*
 * Signs the parent in a second time, by phone and password or through Facebook or Google, and
 * opens the step that fits the outcome. The phone path gets its answer in the reply to
 * Login::callV3; the provider path goes through the running APLoginView and hears its outcome as
 * events. Where the second sign-in found the older account, withCurrentAccount puts the first
 * sign-in's account back into the result before showMethods hands it on. A step that replaces this
 * one is opened first and this screen removed after, since openStep adds to this screen's parent.
 */
#include "account/linking/APAccountConnectionScreen.h"

#include "account/linking/APLoginMethodsScreen.h"
#include "account/linking/APUpdatePhoneNumberScreen.h"
#include "account/linking/LinkingQuestions.h"
#include "account/signin/APLoginView.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "account/signin/ReplyRouting.h"
#include "core/kqhelper/Language.h"
#include "engine/Events.h"
#include "engine/widgets/TextField.h"
#include "platform/Platform.h"

using namespace engine;
using PhoneStart = APUpdatePhoneNumberScreen::START_FROM;

namespace {

// Both bounds are allowed: 6 and 15 digits pass, 5 and 16 do not.
constexpr size_t shortestPhone = 6;
constexpr size_t longestPhone = 15;

}  // namespace

APAccountConnectionScreen::APAccountConnectionScreen(LoginDataInfo loginData, START_FROM startFrom)
    : LinkingScreen(std::move(loginData)), _startFrom(startFrom) {
    const LayoutBindings bindings{{"onConnectionClicked", submitter()},
                                  {"onFacebookButtonClicked", clicking([this] { connectWithProvider(true); })},
                                  {"onGmailButtonClicked", clicking([this] { connectWithProvider(false); })},
                                  {"onSkipButton", clicking([this] { onSkipButton(); })}};
    if (!loadStep("csb/account/new_v4/APAccountConnectionScreen.csb", bindings)) return;
    if (startFrom == START_FROM::DeclinedOffer) {
        setLabel("title", kqhelper::language::getDisplayTextForKey("key.v4.connection.with.a.account2"));
    }
    _phone = addField("textfield_phone", account::Input::Phone);
    _password = addField("textfield_password", account::Input::Word);

    using enum platform::SocialSignIn::Provider;
    const platform::SocialSignIn& providers = platform::socialSignIn();
    need("facebook_button")->setVisible(providers.isAvailable(Facebook));
    need("gmail_button")->setVisible(providers.isAvailable(Google));
    need("or_txt")->setVisible(providers.isAvailable(Facebook) || providers.isAvailable(Google));
}

// Needs a loaded layout, since _phone stays null without one; a caller that got the screen from
// openStep has that.
void APAccountConnectionScreen::fillPhoneNumber(const std::string& phone) {
    _phone->setText(phone);
}

void APAccountConnectionScreen::onSubmit() {
    const std::string& phone = _phone->getText();
    const std::string& password = _password->getText();
    if (phone.empty()) return showFailedPopup("key.please.enter.phone.number");
    if (phone.size() < shortestPhone || phone.size() > longestPhone) return showFailedPopup("key.invalid.phone.number");
    if (password.empty()) return showFailedPopup("ap_waring_entering_password");
    if (_password->getLength() < account::shortestPassword) return showFailedPopup("ap_waring_password");

    showWaittingView();
    const Login::Credentials credentials{.type = Login::LoginType::PHONE,
                                         .phone = phone,
                                         .password = password,
                                         .newAccessToken = _loginData.newAccessToken};
    Login::callV3(
        *this, credentials,
        [this](int code, bool ok, const std::string& message, const std::string&, const LoginDataInfo& result) {
            removeWaittingView();
            // A reply that is ok but carries another code than Success is neither tracked nor
            // shown as a failure; just the waiting view goes.
            if (ok && code != ap::api::Success) return;
            clevertapTracking("connect_with_phone", ok);
            ok ? onSignedIn(result) : showFailedPopup(message);
        });
}

void APAccountConnectionScreen::onSignedIn(const LoginDataInfo& result) {
    using enum Login::ResultKind;
    switch (result.resultKind) {
        case SignedIn: return account::announceSignIn();
        case SignedInWithOlderAccount: return showMethods(withCurrentAccount(result));
        // This result goes on as it came, without the first account's fields being written over
        // it.
        case LinkOlderAccount: return showMethods(result);
        // Unlike showMethods, this leaves the present screen beneath the question.
        case LinkUnknownAccount: openStep<APHaveUsedZumboApps>(result);
    }
}

void APAccountConnectionScreen::connectWithProvider(bool isFacebook) {
    hideVirtualKeyboard();
    APLoginView* view = APLoginView::running();
    if (!view) return;
    showWaittingView();

    const auto onOutcome = [this, isFacebook](const char* event, bool connected, bool asksForPhone, Callback goOn) {
        events::on(*this, event, [=, this] {
            // The first outcome drops the listeners for the other three as well, so one attempt is
            // tracked once and a new press starts with a fresh set.
            events::offAll(*this);
            clevertapTracking(isFacebook ? "connect_with_fb" : "connect_with_gmail", connected, asksForPhone);
            removeWaittingView();
            // Goes last, because goOn may remove this screen.
            if (goOn) goOn();
        });
    };
    onOutcome(account::linkSignedInEvent, true, false,
              [this] { showMethods(withCurrentAccount(ap::Auth::lastLinkResult())); });
    onOutcome(account::linkNeedsPhoneEvent, false, true, [this] {
        const LoginDataInfo result = withCurrentAccount(ap::Auth::lastLinkResult());
        if (openStep<APUpdatePhoneNumberScreen>(result, PhoneStart::Facebook)) removeFromParent();
    });
    onOutcome(account::linkFailedEvent, false, false, {});
    // This is all that is heard when the parent gives up on the provider's own page.
    onOutcome(account::signInCancelledEvent, false, false, {});

    // Started after the four listeners are in place, so that an outcome that comes at once is
    // heard.
    isFacebook ? view->onFacebook(_loginData.newAccessToken) : view->onGoogle(true, _loginData.newAccessToken);
}

void APAccountConnectionScreen::onSkipButton() {
    hideVirtualKeyboard();
    // The start decides what the phone step later tells the server: NotUsedApps sends isAppUsed as
    // false, Skipped sends it as true.
    const PhoneStart start = _startFrom == START_FROM::PhoneTaken ? PhoneStart::NotUsedApps : PhoneStart::Skipped;
    if (openStep<APUpdatePhoneNumberScreen>(_loginData, start)) removeFromParent();
}

// Works on its own copy of the result. The four fields of the first account are replaced, while
// oldUser, oldLoginTypes and oldAccessToken stay as the second sign-in gave them, so
// linkAccountAPICall later has one token for each account.
LinkingScreen::LoginDataInfo APAccountConnectionScreen::withCurrentAccount(LoginDataInfo result) const {
    result.user = _loginData.user;
    result.loginTypes = _loginData.loginTypes;
    result.userNameCrm = _loginData.userNameCrm;
    result.newAccessToken = _loginData.newAccessToken;
    return result;
}

void APAccountConnectionScreen::showMethods(const LoginDataInfo& result) {
    if (openStep<APLoginMethodsScreen>(result, APLoginMethodsScreen::ScreenType::BeforeLinking)) removeFromParent();
}

void APAccountConnectionScreen::clevertapTracking(const std::string& type, bool connected, bool asksForPhone) const {
    trackConnection(_startFrom == START_FROM::DeclinedOffer, type, connected, asksForPhone);
}
