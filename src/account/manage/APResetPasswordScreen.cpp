/*
 * Finds out where to send a code, has it sent, and acts once it is verified. Someone recovering a
 * password types a contact, while a deletion or a flow offers the account's own in locked fields.
 * onSubmit sends the code and puts APOTPPopup over this screen, and onVerified then deletes the
 * account or opens the password screen. That a field is locked is also how canSubmit and onSubmit
 * know that the contact is the account's own.
 */
#include "account/manage/APResetPasswordScreen.h"

#include "account/manage/APChangePasswordScreen.h"
#include "account/manage/APOTPPopup.h"
#include "account/manage/AccountActions.h"
#include "account/signin/APPhoneCodePopup.h"
#include "core/kqhelper/Language.h"
#include "data/User.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/TextField.h"

using namespace engine;
using kqhelper::language::getDisplayTextForKey;

namespace {

constexpr size_t shortestContact = 6;

}  // namespace

void APResetPasswordScreen::show(TYPE_OTP purpose, APAccountFlow flow) {
    animationMoveToLeft(open<APResetPasswordScreen>(purpose, flow), 0.5f);
}

APResetPasswordScreen::APResetPasswordScreen(TYPE_OTP purpose, APAccountFlow flow, std::optional<bool> byPhone)
    : _purpose(purpose), _flow(flow) {
    const LayoutBindings bindings{{"onContineButtonClicked", submitter()},
                                  {"onByPhone", [this] { switchTo(true); }},
                                  {"onByEmail", [this] { switchTo(false); }}};
    if (!load("csb/account/new_v2/APResetPasswordScreen.csb", bindings)) return;
    const bool deletes = purpose == OTP_DELETE_ACCOUNT;
    setLabel("title", getDisplayTextForKey(deletes ? "delete.account" : "key.reset.password.tiltle"));
    // Before a deletion the line under the title warns what goes with the account, rather than asking for a way to
    // recover a password: a parent is told so before the code is sent.
    setLabel("small_title",
             getDisplayTextForKey(deletes ? "delete.account.warning" : "ap_password_recovery_method_title"));

    _phone = addField("textfield_phone", account::Input::Phone);
    _email = addField("textfield_email", account::Input::Word);
    APPhoneCodePopup::attachTo(*this, _phoneCode);
    // Must follow addField, whose fields it fills and locks, and precede choose, which takes its
    // default from the _byPhone set here.
    if (deletes || flow != FLOW_NONE) offerOwnContacts();
    setSubmitButton("continue_button");
    // A screen made by switchTo brings its method along. Otherwise an account with only an
    // address, for example, has _byPhone false by now and opens on the e-mail panel.
    choose(byPhone.value_or(_byPhone));
}

void APResetPasswordScreen::switchTo(bool byPhone) {
    // A tap may have toggled the box of the method already chosen; choose sets both boxes again.
    if (byPhone == _byPhone) return choose(byPhone);
    hideVirtualKeyboard();
    // Read before the removal, so that the fresh screen can take this one's place at the same
    // depth. Typed text is not carried over.
    Node* parent = getParent();
    auto* fresh = makeLoaded<APResetPasswordScreen>(_purpose, _flow, byPhone);
    if (fresh && parent) parent->addChild(fresh, getZ());
    removeFromParent();
}

void APResetPasswordScreen::offerOwnContacts() {
    const kq::db::User user = kq::User::getInstance()->getUser();
    // The fields then stay open for typing.
    if (user.phone.empty() && user.email.empty()) return;
    // Both fields are locked, even an empty one. The method of an empty one is hidden, so it
    // cannot be picked.
    for (const auto& [field, method, text] :
         {std::tuple{_phone, "method_phone", user.phone}, {_email, "method_email", user.email}}) {
        field->setText(text);
        field->setEnabled(false);
        need(method)->setVisible(!text.empty());
    }
    _byPhone = !user.phone.empty();
    // The account's own number needs no dialling code.
    _phoneCode.clear();
    need("phone_code_button")->setVisible(false);
    // With the code button gone, the number's plate takes the panel's whole width and keeps its
    // height.
    Node* plate = _phone->getParent();
    doLayout(*plate, {need("panel_phone")->getWidth(), plate->getHeight()});
}

void APResetPasswordScreen::choose(bool byPhone) {
    // Set first, since contact() reads it to tell which field counts, and the edit handling at the
    // end concerns that field.
    _byPhone = byPhone;
    hideVirtualKeyboard();
    need("panel_phone")->setVisible(byPhone);
    need("panel_email")->setVisible(!byPhone);
    need<CheckBox>("cb_phone")->setSelected(byPhone);
    need<CheckBox>("cb_email")->setSelected(!byPhone);
    onEdited();
}

account::Contact APResetPasswordScreen::contact() const {
    return {_byPhone, (_byPhone ? _phone : _email)->getText(), _phoneCode};
}

bool APResetPasswordScreen::canSubmit() const {
    // An account's own number may be shorter than what is asked of a typed one.
    return !_phone->isEnabled() || contact().text.size() >= shortestContact;
}

void APResetPasswordScreen::onSubmit() {
    const account::Contact target = contact();
    // Only a typed address is checked; the account's own goes straight on to the code.
    if (_email->isEnabled() && account::signsInWithGoogle(target.email())) {
        const std::string advice = getDisplayTextForKey("key.please.login.with.gmail");
        return showFailedPopup(kqhelper::string::replaceAllString(advice, "APPNAME", target.text));
    }
    // Opened only after the code is sent, as the popup sends none itself. Its default purpose is
    // recovery, so a resend goes through sendCode as well.
    const auto askForCode = [this, target] {
        auto* popup =
            makeLoaded<APOTPPopup>(target, [this, target](const std::string& token) { onVerified(target, token); });
        if (popup) addChild(popup, childPopupZ);
    };
    APOTPPopup::sendCode(*this, target, awaitReply(askForCode));
}

void APResetPasswordScreen::onVerified(const account::Contact& contact, const std::string& token) {
    // A deletion needs only the verified code and leaves the token unused.
    if (_purpose == OTP_DELETE_ACCOUNT) {
        account::deleteAccount();
    } else {
        open<APChangePasswordScreen>(APChangePasswordScreen::START_FROM::Recovery, contact, token, _flow);
    }
    // The code popup is a child of this screen and goes with it, so it is not closed separately.
    removeFromParent();
}
