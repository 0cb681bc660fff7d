/*
 * Gives the account a phone number and then leads to the password step. onSubmit checks the number
 * and sends it; the reply may accept it, ask for a code, report it as taken or fail. When the
 * parent came by Facebook the accounts still have to be linked after the update, so that path goes
 * through linkFacebookAccount, while the others carry the new token and user id straight to the
 * password step.
 */
#include "account/linking/APUpdatePhoneNumberScreen.h"

#include "account/linking/APAccountConnectionScreen.h"
#include "account/linking/APChangeDefaultPasswordScreen.h"
#include "account/manage/APOTPPopup.h"
#include "account/signin/APPhoneCodePopup.h"
#include "core/popups/KQAlert.h"
#include "engine/widgets/TextField.h"
#include "services/account/UserRequests.h"

using namespace engine;
using ap::api::APUpdatePhoneNumberAPI;
using PasswordStart = APChangeDefaultPasswordScreen::START_FROM;

APUpdatePhoneNumberScreen::APUpdatePhoneNumberScreen(LoginDataInfo loginData, START_FROM startFrom)
    : LinkingScreen(std::move(loginData)), _startFrom(startFrom) {
    if (!loadStep("csb/account/new_v4/APUpdatePhoneNumberScreen.csb", {{"onUpdateButtonClicked", submitter()}})) return;
    _phone = addField("textfield_phone", account::Input::Phone);
    APPhoneCodePopup::attachTo(*this, _countryCode);
}

void APUpdatePhoneNumberScreen::onSubmit() {
    if (_phone->getText().empty()) return showFailedPopup("key.please.enter.phone.number");
    const std::optional<std::string> number = account::numberBeside(_phone->getText(), _countryCode);
    if (!number) return showFailedPopup("key.invalid.phone.number");
    const std::string& phone = *number;
    // Set only on the Facebook path, after the server took the number. Pressing again with the
    // same number then retries just the link, while another number is sent as a new update.
    if (phone == _updatedPhone) return linkFacebookAccount();

    // Facebook changes three arguments together: the type, isWeb off and useOldToken on.
    const bool isFacebook = _startFrom == START_FROM::Facebook;
    const APUpdatePhoneNumberAPI::Arguments arguments{
        .type = isFacebook ? Login::LoginType::FACEBOOK : Login::LoginType::USER_NAME,
        .newAccessToken = _loginData.newAccessToken,
        .phone = phone,
        .countryCode = _countryCode,
        .isWeb = !isFacebook,
        .oldAccessToken = _loginData.oldAccessToken,
        .useOldToken = isFacebook,
        .isAppUsed = _startFrom != START_FROM::NotUsedApps};
    showWaittingView();
    APUpdatePhoneNumberAPI::call(
        *this, arguments,
        [this, phone](bool ok, int code, const std::string& message, const std::string& token, int userId) {
            removeWaittingView();
            if (ok) return onUpdated(phone, token, userId);
            if (code == ap::api::CodeSent) {
                // The number is the account's once the code sent there comes back, and the update goes again then.
                const account::Contact contact{.text = phone, .diallingCode = _countryCode};
                APOTPPopup::askForNewContact(*this, contact, [this] { onSubmit(); });
                return;
            }
            code == ap::api::PhoneTaken ? offerToConnect(message) : showFailedPopup(message);
        });
}

void APUpdatePhoneNumberScreen::onUpdated(const std::string& phone, const std::string& token, int userId) {
    if (_startFrom == START_FROM::Facebook) {
        _updatedPhone = phone;
        return linkFacebookAccount();
    }
    // Changes a copy, so another submit from this screen still sends the original token. The
    // reply's token and user id take the older account's place, where the password request reads
    // the token.
    LoginDataInfo updated = _loginData;
    updated.oldAccessToken = token;
    updated.oldUser.user_id = userId;
    trackConnection(_loginData.resultKind == Login::ResultKind::LinkOlderAccount, "connect_with_new_phone", true);
    openStep<APChangeDefaultPasswordScreen>(updated, PasswordStart::PhoneUpdated, phone);
}

void APUpdatePhoneNumberScreen::linkFacebookAccount() {
    linkAccountAPICall(
        [this] { openStep<APChangeDefaultPasswordScreen>(_loginData, PasswordStart::PhoneLinked, _updatedPhone); });
}

void APUpdatePhoneNumberScreen::offerToConnect(const std::string& message) {
    const auto connect = [this] {
        auto* screen =
            openStep<APAccountConnectionScreen>(_loginData, APAccountConnectionScreen::START_FROM::PhoneTaken);
        // Passes on the text as typed, not the number that numberBeside made of it. The screen is
        // null when its layout cannot be loaded.
        if (screen) screen->fillPhoneNumber(_phone->getText());
    };
    KQAlert::show({"", message, "key.accountv3.button.title.confirm", "key.skip"}, guarded(connect));
}
