/*
 * Sign-in replies are turned into the next popup here, and the settings and events that go with
 * them are handled in one place. A contact becomes credentials, the server's code selects the next
 * view, and a completed sign-in is announced by an event.
 */
#include "account/signin/ReplyRouting.h"

#include "account/manage/AccountActions.h"
#include "account/signin/APLoginPopup.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "account/signin/CodeViews.h"
#include "account/signin/NewPasswordPopups.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "engine/Events.h"

using namespace engine;
using namespace ap::api;

namespace account {

Login::Credentials credentialsFor(const Contact& contact, std::string password) {
    return {.type = contact.isPhone ? Login::LoginType::PHONE : Login::LoginType::EMAIL,
            .phone = contact.phone(),
            .email = contact.email(),
            .password = std::move(password)};
}

bool routeReply(Node& screen, int code, const Contact& contact) {
    // The screen stays, because the code view is its child and would go with it.
    if (code == CodeSent) {
        TWDefault::getInstance()->setBoolForKey(unverifiedKey, false);
        if (auto* view = APPopupBase::makeLoaded<APEmailOTP>(contact)) screen.addChild(view);
        return true;
    }
    if (code != UseGoogle && code != ChoosePassword && code != EnterPassword) return false;
    logFunnel("open_success_screen_3nd", "open_3nd_type", "email");
    if (code == UseGoogle) ap::Auth::authenticateWithGoogle();
    if (code == ChoosePassword) openBeside<APRegisterPopup>(screen, contact);
    if (code == EnterPassword) openBeside<APLoginPopup>(screen, contact);
    // This must follow openBeside, which reads the screen's parent and depth to place the new
    // popup.
    screen.removeFromParent();
    return true;
}

void logFunnel(const std::string& event, const std::string& key, const std::string& value, bool isUpgrade) {
    kq::logEvent(event, {{key, value}, {"is_upgrade", isUpgrade ? "true" : "false"}});
}

void logFunnel(const std::string& event, const std::string& key, const std::string& value) {
    logFunnel(event, key, value, isGuest());
}

// The setting is cleared before the event, so that listeners already read the new value.
void announceSignIn() {
    TWDefault::getInstance()->setBoolForKey(unverifiedKey, false);
    events::emit(signedInEvent);
}

}  // namespace account
