#include "account/manage/APEnterEmailPopup.h"

#include "account/manage/APAccountBaseV3.h"
#include "account/signin/APMessagePopup.h"
#include "account/signin/AccountKeys.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "data/RealtimeDatabase.h"
#include "engine/widgets/TextField.h"
#include "services/account/UserRequests.h"

using namespace engine;
using kqhelper::language::getDisplayTextForKey;

namespace {

constexpr size_t longAddress = 36;

void reportClick(const char* click) {
    kq::pushEvent("get_user_info_click_popup", {{"click_type", click}, {"pop_up_name", "receive ebook"}});
}

}  // namespace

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
    TWDefault::getInstance()->setStringForKey(account::promptedEmailKey, _email->getText());
    open<APMessagePopup>(APMessagePopup::NORMAL,
                         APMessagePopup::Content{getDisplayTextForKey("key.accountv3.popup.enteremail.thankyou"), [] {
                                                     APAccountBaseV3::startFlow(APAccountBaseV3::FLOW_EMAIL_PROMPT);
                                                 }});
    removeFromParent();
}

void APEnterEmailPopup::onCancel() {
    reportClick("exit");
    const int dismissals = TWDefault::getInstance()->getIntegerForKey(dismissalsKey) + 1;
    TWDefault::getInstance()->setIntegerForKey(dismissalsKey, dismissals);
    kq::RealtimeDatabase::getInstance()->updateRemindingUpdateInfoPopupSkipNumber(dismissals);
    close();
}
