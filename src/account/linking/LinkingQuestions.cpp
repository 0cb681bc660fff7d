/*
 * Builds the two questions that can open the linking and sends the parent on by the answer. One
 * shows the older account's name and children and leads to the sign-in methods or, on a skip, to a
 * second sign-in; the other leads to that second sign-in or to a new phone number. Each hands on
 * _loginData or an edited copy and stays beneath the step it opens.
 */
#include "account/linking/LinkingQuestions.h"

#include <algorithm>

#include "account/Avatars.h"
#include "account/linking/APAccountConnectionScreen.h"
#include "account/linking/APLoginMethodsScreen.h"
#include "account/linking/APUpdatePhoneNumberScreen.h"
#include "account/signin/InputRules.h"
#include "core/kqhelper/Language.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Text.h"

using namespace engine;
using ap::api::Login;
using ConnectionStart = APAccountConnectionScreen::START_FROM;

namespace {

constexpr int longestName = 23;
constexpr int titleFontSize = 45;
constexpr const char* titleFont = "fonts/Maths-Bold2.ttf";

std::string nameOfOlderAccount(const Login::LoginDataInfo& data) {
    const kq::db::User& user = data.oldUser;
    std::string name = user.name;
    // With Facebook among the kinds the user's name is shown. Otherwise the phone comes first,
    // then the email, and the name just when both are empty.
    if (std::ranges::count(data.oldLoginTypes, Login::LoginType::FACEBOOK) == 0) {
        name = !user.phone.empty() ? user.phone : !user.email.empty() ? user.email : user.name;
    }
    return account::resizeString(name, longestName);
}

}  // namespace

APConnectWithCurrentAccount::APConnectWithCurrentAccount(LoginDataInfo loginData)
    : LinkingScreen(std::move(loginData)) {
    const LayoutBindings bindings{{"onConnectionClicked", clicking([this] { onConnectionClicked(); })},
                                  {"onSkipButton", clicking([this] { onSkipButton(); })}};
    if (!loadStep("csb/account/new_v4/APConnectWithCurrentAccount.csb", bindings)) return;
    // Shortened before it is escaped, so the cut cannot fall inside an escape.
    const std::string name = RichText::escape(nameOfOlderAccount(_loginData));
    need<RichText>("title")->setText(
        kqhelper::language::formatDisplayText("key.v4.connect.with.current.account", {titleFontSize, titleFont, name}));
    showProfiles();
}

void APConnectWithCurrentAccount::showProfiles() {
    auto* list = need<ListView>("profile_list");
    auto* model = need<Widget>("item");
    for (const kq::db::Profile& child : _loginData.oldProfiles) {
        auto* item = model->clone<Widget>();
        // A child without a picture gets one drawn at random, so it can differ the next time.
        item->need<ImageView>("avatar")->setPicture(
            child.avatar.empty() ? account::avatarPath(randomInt(0, account::avatarCount - 1)) : child.avatar);
        item->need<Text>("txt_name")->setText(child.name);
        list->addItem(item);
    }
    // The row is centred by its size; one that is wider than the card scrolls.
    list->setContentSize({std::min(list->getWidth(), model->getWidth() * list->getItemCount()), list->getHeight()});
    // Goes last, since the clones and the width above are taken from it.
    model->removeFromParent();
}

void APConnectWithCurrentAccount::onConnectionClicked() {
    clevertapTracking(true);
    openStep<APLoginMethodsScreen>(_loginData, APLoginMethodsScreen::ScreenType::BeforeLinking);
}

// Empties the older account's user, kinds and name in a copy and leaves _loginData as it was. A
// skip is not tracked here; onExit records it if no connection has been chosen by then.
void APConnectWithCurrentAccount::onSkipButton() {
    LoginDataInfo withoutOlder = _loginData;
    withoutOlder.oldUser = {};
    withoutOlder.oldLoginTypes.clear();
    withoutOlder.oldUserNameCrm.clear();
    openStep<APAccountConnectionScreen>(withoutOlder, ConnectionStart::DeclinedOffer);
}

void APConnectWithCurrentAccount::onExit() {
    clevertapTracking(false);
}

void APConnectWithCurrentAccount::clevertapTracking(bool connected) {
    // exchange returns the old value while setting the flag. After a press on connect, which
    // records yes, the no from onExit is dropped.
    if (!std::exchange(_connectionTracked, true)) trackConnection(true, "connect_with_old_user", connected);
}

APHaveUsedZumboApps::APHaveUsedZumboApps(LoginDataInfo loginData) : LinkingScreen(std::move(loginData)) {
    const auto onUse = [this] { openStep<APAccountConnectionScreen>(_loginData, ConnectionStart::HaveUsedApps); };
    const auto onNotUse = [this] {
        openStep<APUpdatePhoneNumberScreen>(_loginData, APUpdatePhoneNumberScreen::START_FROM::NotUsedApps);
    };
    loadStep("csb/account/new_v4/APHaveUsedZumboApps.csb",
             {{"onUseClicked", clicking(onUse)}, {"onNotUseClicked", clicking(onNotUse)}});
}
