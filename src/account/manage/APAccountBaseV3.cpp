/*
 * Leads through changes to an account's email, phone or password, which first need a password to
 * be added or confirmed. startFlow picks that first screen, continueFlow opens the one for the
 * change itself, and finishFlow saves a pending first password before it stores the result and
 * closes. Requests go through sendAsOwner, which handles the waiting view and the error popup.
 */
#include "account/manage/APAccountBaseV3.h"

#include "account/Exits.h"
#include "account/manage/APAccountUpdatePhone.h"
#include "account/manage/EmailScreens.h"
#include "account/manage/PasswordScreens.h"
#include "account/signin/AccountKeys.h"
#include "core/TWDefault.h"
#include "engine/Events.h"
#include "services/account/PasswordRequests.h"

using namespace engine;

void APAccountBaseV3::startFlow(APAccountFlow flow, bool byAccountManager) {
    // A missing key counts as true, so an account with no record is asked to add a password, even
    // in FLOW_UPDATE_PASSWORD.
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
    // Reached for other flows too, which then just remove this screen.
    removeFromParent();
}

void APAccountBaseV3::finishFlow(Callback done, Callback store) {
    // Stores first, so that listeners to the event find the new values.
    const auto finish = [this, done = std::move(done), store = std::move(store)] {
        if (store) store();
        events::emit(account::userChangedEvent);
        if (done) done();
        close();
    };
    if (_pendingPassword.empty()) return finish();

    const auto onSaved = [finish] {
        // Cleared once the server has the password; after a failure it stays true, and the next
        // startFlow asks for one again.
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
