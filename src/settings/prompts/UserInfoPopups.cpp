/*
 * Holds the reminder to give contact details, the form that takes them and the reward shown once
 * they are sent. The form starts from the stored user, checks the fields, sends a changed copy and
 * opens the reward on success. The popups steer later reminders through the manager: putting off
 * the reminder or the form starts the wait, and closing the reward forgets it.
 */
#include "settings/prompts/UserInfoPopups.h"

#include "account/manage/NewContacts.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "data/User.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/TextField.h"
#include "platform/Platform.h"
#include "services/account/UserRequests.h"
#include "settings/Common.h"
#include "settings/prompts/GettingUserInfoManager.h"

using namespace engine;
using kqhelper::string::normalizeSpaces;
using Manager = GettingUserInfoManager;

RemindingUpdateInfoPopup::RemindingUpdateInfoPopup(Callback onOK) {
    // Confirming neither counts a reminder nor starts the wait; only onCancel() does.
    const auto confirm = [this, onOK] {
        if (onOK) onOK();
        close();
    };
    if (!load("csb/account/popup/RemindingUpdateInfoPopup.csb", {{"onOKButtonClicked", confirm}})) return;
    if (const auto* texts = Manager::getInstance()->getTexts()) setLabel("title", texts->reminderTitle);
}

void RemindingUpdateInfoPopup::onCancel() {
    Manager::startCalculationTime();
    Manager::getInstance()->increaseRemindingUpdateInfoPopupCount();
    close();
}

// A form that may be skipped shows the skip button in place of the exit button. Without the skip
// button the finish button stands alone, so it moves to the middle of the form.
GettingUserInfoPopup::GettingUserInfoPopup(bool maySkip) {
    if (!load("csb/account/popup/GettingUserInfoPopup.csb",
              {{"onSkipButtonClicked", [this] { onCancel(); }}, {"onFinishButtonClicked", submitter()}})) {
        return;
    }
    if (const auto* texts = Manager::getInstance()->getTexts()) setLabel("title", texts->formTitle);
    for (const char* needed : {"name_txt", "email_txt"}) setLabel(needed, need(needed)->getShownText() + " (*)");
    need("skip_button")->setVisible(maySkip);
    need("exit_button")->setVisible(!maySkip);
    if (!maySkip) need("finish_button")->setX(form().getWidth() / 2);

    const kq::db::User user = kq::User::getInstance()->getUser();
    _name = addField("name_textfield", account::Input::Text);
    _email = addField("email_textfield", account::Input::Word);
    _phone = addField("phone_textfield", account::Input::FormPhone);
    _name->setText(user.name);
    _email->setText(user.email);
    _phone->setText(user.phone);
    setSubmitButton("finish_button");
    AnimationManager::zoomInEffect(form());
}

// Starts the wait but, unlike the reminder, leaves the count as it is, so closing the form uses up
// none of the three reminders.
void GettingUserInfoPopup::onCancel() {
    Manager::startCalculationTime();
    close();
}

// Looks at the raw text, so a name of spaces alone passes here; onSubmit() checks again after the
// spaces are normalized.
bool GettingUserInfoPopup::canSubmit() const {
    return !_name->getText().empty() && !_email->getText().empty();
}

void GettingUserInfoPopup::onSubmit() {
    // Starts from the whole stored user and replaces three fields, so that the others are sent
    // unchanged.
    kq::db::User user = kq::User::getInstance()->getUser();
    user.name = normalizeSpaces(_name->getText());
    user.email = normalizeSpaces(_email->getText());
    user.phone = _phone->getText();
    // The checks stop at the first failure, so the parent sees one message at a time, and nothing
    // is sent until all have passed.
    if (user.name.empty()) return settings::toast("user.name.validate.empty", 3);
    if (!kqhelper::string::isValidEmail(user.email)) return settings::toast("intro.mail.validate", 3);
    // The number may stay empty, but one that is given is a number.
    if (!user.phone.empty() && !kqhelper::string::isValidPhoneNumber(user.phone)) {
        return settings::toast("intro.phone.validate", 3);
    }

    showWaittingView();
    // Holds its own copy of the user, so later typing does not change what is sent.
    const auto send = [this, user](ap::api::CodeCompletion sent) {
        ap::api::UpdateUserInfo::send(*this, user, std::move(sent));
    };
    account::sendDetails(
        *this, user, send, [this] { removeWaittingView(); },
        [this](bool ok, const std::string& message) {
            removeWaittingView();
            if (!ok && !message.empty()) settings::toastFailure(message, 2);
            // A failure leaves the form open with its fields filled, ready for another try.
            if (!ok) return;
            open<RewardPopup>();
            close();
        });
}

RewardPopup::RewardPopup() {
    const auto download = [this] {
        // Reads the link when tapped, not when the popup is built, since it is filled in only
        // further down. Without texts it stays empty and the button does nothing.
        if (!_downloadLink.empty()) platform::launcher().openUrl(_downloadLink);
    };
    if (!load("csb/account/popup/RewardPopup.csb", {{"onDownloadButtonClicked", download}})) return;
    const auto* texts = Manager::getInstance()->getTexts();
    if (!texts) return;
    _downloadLink = texts->rewardLink;
    // The link is escaped because the title is rich text, where markup characters in an address
    // would be read as tags.
    need<RichText>("title")->setText(
        kqhelper::string::replaceAllString(texts->rewardDetail, "###", RichText::escape(_downloadLink)));
    setLabel("finish_button_title", texts->rewardCaption);
}

void RewardPopup::onCancel() {
    // No wait is needed once the account has an e-mail address, because
    // hasRemindingUpdateInfoPopupShow() then refuses before it looks at the time.
    Manager::forgetCalculationTime();
    close();
}
