/*
 * Holds what the linking steps share: sliding a step in, the click sound, the request that joins
 * two accounts and the tracking of attempts. A step calls loadStep from its constructor and stops
 * there if it returns false.
 */
#include "account/linking/LinkingScreen.h"

#include "analytics/CleverTapManager.h"
#include "core/widgets/KQIndicator.h"
#include "services/account/UserRequests.h"

using namespace engine;

bool LinkingScreen::loadStep(std::string_view file, LayoutBindings bindings) {
    // Another provider's sign-in leaves the app's indicator up.
    KQIndicator::hide();
    if (!load(file, std::move(bindings))) return false;
    animationMoveToLeft(this, 0.5f);
    return true;
}

Callback LinkingScreen::clicking(Callback action) {
    return [action = std::move(action)] {
        playClickedSoundEffect();
        action();
    };
}

void LinkingScreen::linkAccountAPICall(Callback onLinked) {
    // Skips the request after a success on this screen, so going on again does not join the
    // accounts twice.
    if (_isLinked) return onLinked();
    ap::api::APLinkUserCrmToAccount::call(*this, _loginData.newAccessToken, _loginData.oldAccessToken,
                                          awaitReply([this, onLinked] {
                                              // Set before onLinked, so the link counts as made
                                              // even if the next step cannot be opened.
                                              _isLinked = true;
                                              onLinked();
                                          }));
}

void LinkingScreen::trackConnection(bool isOldDevice, const std::string& type, bool connected, bool asksForPhone) {
    CleverTapManager::getInstance()->storePendingEvent("login_connection",
                                                       {{"device_type", isOldDevice ? "old" : "new"},
                                                        {"connection_type", type},
                                                        {"connect_successfull", connected ? "yes" : "no"},
                                                        {"facebook_update_phone", asksForPhone ? "yes" : "no"}});
}
