#include "account/manage/APAccountBaseV3.h"

#include "account/Exits.h"
#include "account/manage/APAccountUpdatePhone.h"
#include "account/manage/APEnterEmailPopup.h"
#include "account/manage/EmailScreens.h"
#include "account/manage/PasswordScreens.h"
#include "account/signin/AccountKeys.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Ui.h"
#include "engine/Events.h"
#include "services/account/PasswordRequests.h"
#include "services/account/Session.h"

using namespace engine;

namespace {

constexpr const char* lastPromptKey = "def_last_time_for_enter_info_thread";
constexpr std::int64_t secondsBetweenPrompts = 3 * 24 * 60 * 60;
constexpr int mostDismissals = 3;

}  // namespace

void APAccountBaseV3::startFlow(APAccountFlow flow, bool byAccountManager) {
    if (TWDefault::getInstance()->getBoolForKey(account::needsPasswordKey, true)) {
        open<APAccountAddPassword>(flow, byAccountManager);
    } else if (flow == FLOW_UPDATE_PASSWORD) {
        open<APAccountUpdatePassword>();
    } else {
        open<APAccountConfirmPassword>(flow);
    }
}

void APAccountBaseV3::continueFlow(APAccountFlow flow, const std::string& pendingPassword) {
    if (flow == FLOW_EMAIL_PROMPT) {
        open<APAccountConfirmOTP>(TWDefault::getInstance()->getStringForKey(account::promptedEmailKey),
                                  pendingPassword);
    } else if (flow == FLOW_UPDATE_EMAIL) {
        open<APAccountUpdateEmail>(pendingPassword);
    } else if (flow == FLOW_UPDATE_PHONE) {
        open<APAccountUpdatePhone>(pendingPassword);
    }
    removeFromParent();
}

void APAccountBaseV3::finishFlow(Callback done, Callback store) {
    const auto finish = [this, done = std::move(done), store = std::move(store)] {
        if (store) store();
        events::emit(account::userChangedEvent);
        if (done) done();
        close();
    };
    if (_pendingPassword.empty()) return finish();

    const auto onSaved = [finish] {
        TWDefault::getInstance()->setBoolForKey(account::needsPasswordKey, false);
        finish();
    };
    saveFirstPassword(_pendingPassword, onSaved);
}

void APAccountBaseV3::sendAsOwner(account::DetailsSender send, Callback onSuccess) {
    showWaittingView();
    const auto onReply = [this, onSuccess = std::move(onSuccess)](int, bool ok, const std::string& message) {
        removeWaittingView();
        if (ok) return onSuccess();
        if (!message.empty()) showFailedPopup(message);
    };
    account::sendAsOwner(
        *this, std::move(send), [this] { removeWaittingView(); }, onReply);
}

void APAccountBaseV3::saveFirstPassword(const std::string& password, Callback onSaved) {
    sendAsOwner(
        [this, password](ap::api::CodeCompletion sent) { ap::api::UpdatePassword::first(*this, password, sent); },
        std::move(onSaved));
}

void APAccountBaseV3::showAccountManager() {
    if (account::exits().showUserInfo) account::exits().showUserInfo();
}

bool APAccountBaseV3::checkShowingEnterEmailPopup(Node* parent) {
    TWDefault& settings = *TWDefault::getInstance();
    if (settings.getBoolForKey(ap::api::session::guestKey) || kqhelper::device::isGlobal()) return false;
    const std::int64_t now = kqhelper::device::getTime();
    if (now - Value(settings.getStringForKey(lastPromptKey)).asInt64() <= secondsBetweenPrompts) return false;
    if (settings.getIntegerForKey(APEnterEmailPopup::dismissalsKey) >= mostDismissals) return false;

    settings.setStringForKey(lastPromptKey, std::to_string(now));
    auto* popup = makeLoaded<APEnterEmailPopup>();
    if (popup) (parent ? parent : stage::running())->addChild(popup, kqhelper::ui::overlayZ);
    return popup != nullptr;
}
