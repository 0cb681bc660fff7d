/*
 * Decides whether to ask for an e-mail address, and handles the answer. offer applies the limits,
 * which rest on the stored user and on two settings: the time of the last offer and the count of
 * refusals. A valid address goes to the server, and success leads through a thank-you message to
 * the e-mail flow. Closing the popup adds to the count that offer reads next time.
 */
#include "account/manage/APEnterEmailPopup.h"

#include "account/manage/APAccountBaseV3.h"
#include "account/signin/APMessagePopup.h"
#include "account/signin/AccountKeys.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "engine/widgets/TextField.h"
#include "services/account/Session.h"
#include "services/account/UserRequests.h"

using namespace engine;
using kqhelper::language::getDisplayTextForKey;

namespace {

// Counted in bytes: 35 are still drawn at size 22, and 36 at size 15.
constexpr size_t longAddress = 36;
constexpr const char* lastPromptKey = "def_last_time_for_enter_info_thread";
// 259200 seconds.
constexpr std::int64_t secondsBetweenPrompts = 3 * 24 * 60 * 60;
constexpr int mostDismissals = 3;

void reportClick(const char* click) {
    kq::pushEvent("get_user_info_click_popup", {{"click_type", click}, {"pop_up_name", "receive ebook"}});
}

}  // namespace

bool APEnterEmailPopup::offer(Node* parent) {
    if (!kq::User::getInstance()->getUser().email.empty()) return false;
    TWDefault& settings = *TWDefault::getInstance();
    if (settings.getBoolForKey(ap::api::session::guestKey) || kqhelper::device::isGlobal()) return false;
    const std::int64_t now = kqhelper::device::getTime();
    // Exactly 259200 seconds after the last offer is still too soon, and 259201 is enough. A clock
    // set back gives a negative difference, which is refused as well.
    if (now - Value(settings.getStringForKey(lastPromptKey)).asInt64() <= secondsBetweenPrompts) return false;
    // The third refusal brings the count to 3, and from then on no offer is made.
    if (settings.getIntegerForKey(dismissalsKey) >= mostDismissals) return false;

    // Written before the popup is made, so a layout that fails to load also uses up the three
    // days. The time is kept as text and read back as 64 bits.
    settings.setStringForKey(lastPromptKey, std::to_string(now));
    auto* popup = makeLoaded<APEnterEmailPopup>();
    if (popup) (parent ? parent : stage::running())->addChild(popup, kqhelper::ui::overlayZ);
    return popup != nullptr;
}

APEnterEmailPopup::APEnterEmailPopup() {
    if (!load("csb/account/new_v3/APEnterEmailPopup.csb", {{"onOk", submitter()}})) return;
    _email = addField("textfield_email_text", account::Input::Word);
    setSubmitButton("bt_ok");
    AnimationManager::zoomInEffect(form());
}

void APEnterEmailPopup::onEdited() {
    APPopupBase::onEdited();
    _email->setFontSize(_email->getText().size() < longAddress ? 22 : 15);
}

void APEnterEmailPopup::onSubmit() {
    // A malformed address is answered in the popup itself and never sent.
    if (!kqhelper::string::isEmailAddressValid(_email->getText())) {
        return showWarning(warningIcon, warningLine,
                           getDisplayTextForKey("key.accountv3.popup.enteremail.invalid.email"));
    }
    hideWarning(warningIcon, warningLine);
    showWaittingView();
    ap::api::UpdateEmail::call(*this, _email->getText(), [this](bool ok, const std::string& message) {
        removeWaittingView();
        ok ? onSent() : showWarning(warningIcon, warningLine, message);
    });
}

void APEnterEmailPopup::onSent() {
    reportClick("save");
    // Stored before the message opens, because the flow that follows starts from there.
    TWDefault::getInstance()->setStringForKey(account::promptedEmailKey, _email->getText());
    // The message's callback captures nothing, so it can run after this popup is gone.
    open<APMessagePopup>(APMessagePopup::NORMAL,
                         APMessagePopup::Content{getDisplayTextForKey("key.accountv3.popup.enteremail.thankyou"), [] {
                                                     APAccountBaseV3::startFlow(APAccountBaseV3::FLOW_EMAIL_PROMPT);
                                                 }});
    removeFromParent();
}

void APEnterEmailPopup::onCancel() {
    reportClick("exit");
    // Only closing counts, not a failed save. The new total goes to the settings and to the
    // database alike.
    const int dismissals = TWDefault::getInstance()->getIntegerForKey(dismissalsKey) + 1;
    TWDefault::getInstance()->setIntegerForKey(dismissalsKey, dismissals);
    kq::RealtimeDatabase::getInstance()->updateRemindingUpdateInfoPopupSkipNumber(dismissals);
    close();
}
