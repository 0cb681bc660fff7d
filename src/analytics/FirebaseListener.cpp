/*
 * Turns a tapped push notification into a delayed opening of its web link, and passes a new push
 * token on to be registered. Two settings back this: the last token that was accepted, and whether
 * a group invitation has been opened, which is also reported as a user property.
 */
#include "analytics/FirebaseListener.h"

#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "platform/Platform.h"

namespace kq::analytics {
namespace {

constexpr const char* savedTokenKey = "key.push.token.saved";
constexpr const char* openedInvitationKey = "key.user.click.to.join.group";
constexpr float openLinkAfter = 1;

}  // namespace

void FirebaseListener::OnMessage(const PushMessage& message) {
    // A copy, because operator[] adds an empty entry for a missing key, which the const message
    // does not allow.
    auto data = message.data;
    const std::string url = data["url"];
    const bool isWebLink = url.starts_with("https://") || url.starts_with("http://");
    if (!message.notification_opened || data["action"] != "web" || !isWebLink) return;

    _openLink.after(openLinkAfter, [url, isInvitation = data["url_type"] == "group_facebook"] {
        if (isInvitation) openGroupInvitation();
        platform::launcher().openUrl(url);
    });
}

void FirebaseListener::OnTokenReceived(const std::string& token) {
    if (!registerToken || token == TWDefault::getInstance()->getStringForKey(savedTokenKey, "")) return;
    registerToken(token, [token](bool accepted) {
        // Saved only once accepted, so a refused token is sent again the next time it comes in.
        if (accepted) TWDefault::getInstance()->setStringForKey(savedTokenKey, token);
    });
}

void reportGroupInvitation() {
    const bool opened = TWDefault::getInstance()->getBoolForKey(openedInvitationKey, false);
    EventLogger::getInstance()->setUserProperties("click_to_join_fb_group", opened ? "yes" : "no");
}

void openGroupInvitation() {
    TWDefault::getInstance()->setBoolForKey(openedInvitationKey, true);
    reportGroupInvitation();
}

}  // namespace kq::analytics
