#pragma once

#include "account/manage/NewContacts.h"
#include "account/signin/APPopupBase.h"

/// The base of the screens that change the signed-in account. A change is a flow of two screens: one that asks for
/// the password, or for a first one, and one that makes the change.
class APAccountBaseV3 : public APPopupBase {
public:
    enum APAccountFlow { FLOW_UPDATE_PASSWORD, FLOW_EMAIL_PROMPT, FLOW_UPDATE_EMAIL, FLOW_UPDATE_PHONE, FLOW_NONE };

    /// Opens the flow's first screen over the running scene. The account manager says that it is the one asking.
    static void startFlow(APAccountFlow flow, bool byAccountManager = false);

protected:
    /// The pending password is an account's first, which this screen saves once its own change is made.
    /// It is kept nowhere else, so it goes with the screen.
    explicit APAccountBaseV3(std::string pendingPassword = {}) : _pendingPassword(std::move(pendingPassword)) {}

    /// Puts the screen that follows the password in place of this one.
    void continueFlow(APAccountFlow flow, const std::string& pendingPassword = {});
    /// Saves the pending password, if there is one, and then runs `store`, tells the account manager, runs `done` and
    /// closes. After a failure it may be called again.
    void finishFlow(engine::Callback done = {}, engine::Callback store = {});
    /// Opens the account manager, when the main screen is running.
    static void showAccountManager();
    /// Sends as `send` does, behind the busy indicator, asking for the proof of the account that the server may want
    /// first (account::sendAsOwner). `onSuccess` runs after a success; a failure shows its message.
    void sendAsOwner(account::DetailsSender send, engine::Callback onSuccess);
    /// Saves the account's first password, proving the account first when the server asks.
    void saveFirstPassword(const std::string& password, engine::Callback onSaved);

private:
    std::string _pendingPassword;
};
