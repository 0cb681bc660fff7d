/*
 * Checks a typed number, has the server save it, and then ends the account's flow. The constructor
 * keeps the old number and the form, onSubmit cleans and checks the digits, and
 * account::sendDetails runs the request. Success goes through finishFlow, which also settles a
 * pending password; a failure leaves the screen open for another try.
 */
#include "account/manage/APAccountUpdatePhone.h"

#include "account/manage/NewContacts.h"
#include "account/signin/APPhoneCodePopup.h"
#include "analytics/EventLogger.h"
#include "core/kqhelper/InputChecks.h"
#include "data/User.h"
#include "engine/widgets/TextField.h"
#include "services/account/UserRequests.h"

using namespace engine;

APAccountUpdatePhone::APAccountUpdatePhone(std::string pendingPassword)
    : APAccountBaseV3(std::move(pendingPassword)), _currentPhone(kq::User::getInstance()->getUser().phone) {
    if (!load("csb/account/new_v3/APAccountUpdatePhone.csb", {{"onUpdate", submitter()}})) return;
    APPhoneCodePopup::attachTo(*this, _phoneCode);
    _phone = addField("phone_textfield", account::Input::Digits);
    setSubmitButton("btn_update");
}

void APAccountUpdatePhone::onSubmit() {
    std::string digits = _phone->getText();
    // Leading zeros go before the dialling code is joined on: with code 1, "0555" becomes "555"
    // and then "1555".
    digits.erase(0, digits.find_first_not_of('0'));
    _phone->setText(digits);
    onEdited();
    // Both forms are compared with the old number below, as that may be stored with or without its
    // code.
    const std::string number = _phoneCode + digits;
    // Zeros only leave no digits, which are no number either.
    if (!kqhelper::string::isValidPhoneNumber(digits) || digits == _currentPhone || number == _currentPhone) {
        return showFailedPopup("key.invalid.phone.number");
    }
    // A local copy carries the new number, so the stored user is not touched here.
    kq::db::User wanted = kq::User::getInstance()->getUser();
    wanted.phone = number;
    const auto send = [this, number](ap::api::CodeCompletion sent) {
        ap::api::UpdateUserInfo::send(*this, "", number, std::move(sent));
    };
    showWaittingView();
    account::sendDetails(
        *this, wanted, send, [this] { removeWaittingView(); },
        [this](bool ok, const std::string& message) {
            removeWaittingView();
            // Reported from finishFlow, so only after a pending password has been saved too.
            if (ok) return finishFlow([this] { report(true); });
            if (!message.empty()) showFailedPopup(message);
        });
}

void APAccountUpdatePhone::onCancel() {
    report(false);
    close();
}

void APAccountUpdatePhone::report(bool changed) const {
    kq::pushEvent("update_user_info", {{"click_type", "phone"},
                                       {"update_type", _currentPhone.empty() && !changed ? "add" : "update"},
                                       {"update_info_successfull", changed ? "yes" : "no"}});
}
