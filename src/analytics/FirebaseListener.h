#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Object.h"

namespace kq::analytics {

struct PushMessage {
    std::map<std::string, std::string> data;
    /// Whether the user tapped its notification.
    bool notification_opened = false;
};

/// Acts on push messages and on the device's push token. For the UI thread only.
class FirebaseListener {
public:
    /// Opens, a second later, the web link of a notification that was tapped.
    void OnMessage(const PushMessage& message);
    /// Registers the token, unless the server has accepted it before.
    void OnTokenReceived(const std::string& token);

    /// Sends a token to the content server, and tells whether it was accepted.
    std::function<void(const std::string& token, std::function<void(bool accepted)> done)> registerToken;

private:
    engine::Owner _owner;
    engine::Timer _openLink{_owner};
};

/// Sets the user property that tells whether the parent has opened an invitation to the community group.
void reportGroupInvitation();
/// Remembers that the parent has opened an invitation to the community group, and reports it.
void openGroupInvitation();

}  // namespace kq::analytics
