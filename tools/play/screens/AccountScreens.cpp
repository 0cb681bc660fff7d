/*
 * Builds the table of account and linking screens, each a name with a function that brings the
 * screen up in a Session. Building the table opens nothing: the helpers return closures that hold
 * their own copies of the sample data, and a screen appears when its closure is called. Most
 * entries open a popup directly, some go on to type into it and press a button, and the sign-in
 * views are shown through the session. The sample contacts, accounts and questions are made once
 * and shared by the entries that need them.
 */
#include "account/linking/APAccountConnectionScreen.h"
#include "account/linking/APChangeDefaultPasswordScreen.h"
#include "account/linking/APLoginMethodsScreen.h"
#include "account/linking/APUpdatePhoneNumberScreen.h"
#include "account/linking/LinkingQuestions.h"
#include "account/manage/APAccountUpdatePhone.h"
#include "account/manage/APAccountUserInfo.h"
#include "account/manage/APChangePasswordScreen.h"
#include "account/manage/APEnterEmailPopup.h"
#include "account/manage/APOTPPopup.h"
#include "account/manage/APResetPasswordScreen.h"
#include "account/manage/EmailScreens.h"
#include "account/manage/PasswordScreens.h"
#include "account/signin/APCalculator.h"
#include "account/signin/APEmailLogin.h"
#include "account/signin/APLoginPopup.h"
#include "account/signin/APMessagePopup.h"
#include "account/signin/APPhoneCodePopup.h"
#include "account/signin/APRegisterScreen.h"
#include "account/signin/CodeViews.h"
#include "account/signin/NewPasswordPopups.h"
#include "account/signin/PhonePopups.h"
#include "account/signin/RecoveryPopups.h"
#include "tools/play/Screens.h"

namespace play {
namespace {

// T has to be named, while the other types are deduced. The arguments are taken by value and
// copied into the closure, because the locals of accountScreens() are gone by the time it is
// called. A literal such as "" is kept as a const char pointer, and the closure can be called
// again, as it does not change its copies.
template <class T, class... Arguments>
auto opening(Arguments... arguments) {
    return [=](Session&) { APPopupBase::open<T>(arguments...); };
}

/// A popup after what it refuses was typed and sent, with its warning.
template <class T, class... Arguments>
auto refusing(std::string field, std::string typed, std::string button, Arguments... arguments) {
    // The order counts: the pause gives the popup time to open before the first touch, and the
    // field is tapped before typing so that the text goes to it. For "account-code-wrong" this
    // opens APOTPPopup with the phone and an empty callback, taps "textfield", types "0000" and
    // taps "btn_continue". It returns right after that last tap, so waiting for the warning to
    // show is left to the caller.
    return [=](Session& app) {
        APPopupBase::open<T>(arguments...);
        app.wait(0.6f);
        app.tap(field);
        app.type(typed);
        app.tap(button);
    };
}

// Shows the view for the given type and takes the APCalculator off it, so that what lies beneath
// can be seen. The search works only after the view is shown, and its result is used at once, so
// this suits only types whose view holds an APCalculator. "account-gate" shows a view with it left
// in place.
auto pastTheGate(APLoginView::SCREEN_TYPE type) {
    return [type](Session& app) {
        app.show(APLoginView::createView(type));
        app.find<APCalculator>()->removeFromParent();
    };
}

ap::api::Login::LoginDataInfo accountsToLink() {
    using enum ap::api::Login::LoginType;
    // Designated initializers must follow the order in which the members are declared, and members
    // left out keep their defaults. The old account has two login types and two profiles against a
    // single new login type, so the linking screens have lists with more than one entry to lay
    // out.
    return {.oldUser = {.name = "Lan Nguyen", .email = "parent@example.org", .phone = "0912345678"},
            .oldLoginTypes = {PHONE, EMAIL},
            .loginTypes = {USER_NAME},
            .userNameCrm = "ab123456",
            .oldProfiles = {{.name = "Mai"}, {.name = "Minh"}}};
}

}  // namespace

// The "screens" subcommand picks entries by how their names begin, so a prefix is a way to choose
// a group: "linking" gives the linking entries, and "account-code" gives both that screen and
// "account-code-wrong". A new entry should start like those it belongs with.
Screens accountScreens() {
    using enum APAccountBaseV3::APAccountFlow;
    using enum APResetPasswordScreen::TYPE_OTP;
    // The number is written without its leading zero, since the country code stands beside it;
    // accountsToLink() has the same number in its local form, 0912345678. The first member is true
    // for a phone and false for the email below.
    const account::Contact phone{true, "912345678", "+84"};
    // This text is looked up while the table is built, not when the popup opens, so it is in the
    // language that is set at that time.
    const APMessagePopup::Content message{kqhelper::language::getDisplayTextForKey("ap_match_password")};
    const auto accounts = accountsToLink();
    const account::Contact email{false, "parent@example.org"};
    const SecurityQuestion question{"2 + 2 = ?", {"3", "4", "5", "6"}, "4"};
    // The same question is given twice, so that the recovery popups have two to work with, along
    // with both an email and a phone.
    const ReponseData ways{{question, question}, email.text, phone.text, true};
    // Callbacks passed to popups here are empty, so finishing such a popup leads nowhere further.
    // A name ending in "-wrong" repeats a popup listed without it, this time with input it
    // refuses, such as the two-digit phone number "12".
    return {
        {"account-gate", [](Session& app) { app.show(APLoginView::createView()); }},
        {"account-sign-in", pastTheGate(APLoginView::SCREEN_TYPE::SignIn)},
        {"account-register", pastTheGate(APLoginView::SCREEN_TYPE::Register)},
        {"account-register-upgrade", opening<APRegisterScreen>(nullptr)},
        {"account-register-password", opening<APRegisterScreenSetupPassword>(nullptr, phone)},
        {"account-email-sign-in", opening<APEmailLogin>()},
        {"account-countries", opening<APPhoneCodePopup>([](const PhoneCodeInfo&) {})},
        {"account-message", opening<APMessagePopup>(APMessagePopup::ERROR, message)},
        {"account-reset", opening<APResetPasswordScreen>(OTP_RESET_PASSWORD, FLOW_NONE)},
        {"account-delete", opening<APResetPasswordScreen>(OTP_DELETE_ACCOUNT, FLOW_NONE)},
        {"account-code", opening<APOTPPopup>(phone, [](const std::string&) {})},
        {"account-code-wrong",
         refusing<APOTPPopup>("textfield", "0000", "btn_continue", phone, [](const std::string&) {})},
        {"account-new-password",
         opening<APChangePasswordScreen>(APChangePasswordScreen::START_FROM::Recovery, phone, "")},
        {"linking-offer", opening<APConnectWithCurrentAccount>(accounts)},
        {"linking-question", opening<APHaveUsedZumboApps>(accounts)},
        {"linking-connect",
         opening<APAccountConnectionScreen>(accounts, APAccountConnectionScreen::START_FROM::HaveUsedApps)},
        {"linking-phone", opening<APUpdatePhoneNumberScreen>(accounts, APUpdatePhoneNumberScreen::START_FROM::Skipped)},
        {"linking-methods", opening<APLoginMethodsScreen>(accounts, APLoginMethodsScreen::ScreenType::BeforeLinking)},
        {"linking-password",
         opening<APChangeDefaultPasswordScreen>(accounts, APChangeDefaultPasswordScreen::START_FROM::LoginMethods)},
        {"linking-done", opening<APLoginMethodsScreen>(accounts, APLoginMethodsScreen::ScreenType::PasswordChanged)},
        {"account-popup-phone-sign-in", opening<APPhoneLogin>(APPhoneLogin::Mode::SignIn)},
        {"account-popup-phone-verify", opening<APPhoneLogin>(APPhoneLogin::Mode::Verify)},
        {"account-popup-phone-number", opening<APEnterPhoneNumberPopup>()},
        {"account-popup-phone-sign-in-wrong",
         refusing<APPhoneLogin>("textfield", "12", "btn_next", APPhoneLogin::Mode::SignIn)},
        {"account-popup-phone-code", opening<APPhoneOTP>(phone.text, [] {})},
        {"account-popup-email-code", opening<APEmailOTP>(email)},
        {"account-popup-sign-in", opening<APLoginPopup>(email)},
        {"account-popup-register", opening<APRegisterPopup>(phone)},
        {"account-popup-recovery", opening<APPasswordRecoveryMethods>(ways, true)},
        {"account-popup-questions", opening<APSecurityQuestionPopup>(ways, true)},
        {"account-popup-change-password", opening<APChangePasswordPopup>(email)},
        {"account-popup-new-password", opening<APEnterNewPasswordPopup>(email)},
        {"account-popup-first-password", opening<APEnterNewPasswordPopupForOldUser>(email)},
        {"account-manager", opening<APAccountUserInfo>()},
        {"account-add-password", opening<APAccountAddPassword>(FLOW_UPDATE_PASSWORD, true)},
        {"account-confirm-password", opening<APAccountConfirmPassword>(FLOW_UPDATE_EMAIL)},
        {"account-change-password", opening<APAccountUpdatePassword>()},
        {"account-change-email", opening<APAccountUpdateEmail>("")},
        {"account-confirm-email", opening<APAccountConfirmOTP>("parent@example.org", "")},
        {"account-change-phone", opening<APAccountUpdatePhone>("")},
        {"account-booklet", opening<APEnterEmailPopup>()},
        {"account-booklet-wrong", refusing<APEnterEmailPopup>("textfield_email_text", "parent@example", "bt_ok")},
    };
}

}  // namespace play
