#pragma once

#include <functional>

#include "engine/Object.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace account {

/// What the screens of the account and the settings lead to in the layers above them, which they may not include:
/// app/Wiring.cpp sets these. Any may be empty, as in a test of these screens alone.
struct Exits {
    /// Start-up from its first screen.
    std::function<engine::Scene*()> intro;
    std::function<engine::Scene*()> mainScreen;
    std::function<engine::Scene*()> languageSelection;
    /// Opens the account's page of the main screen, where it is running.
    engine::Callback showUserInfo;
    /// The manager of the children's profiles, for `page`, which must outlive its calls: it calls back when a profile
    /// is to be edited, when it starts to close, and once it is gone. `inPage` lays it out as a page of the settings,
    /// rather than as a card over the screen. Null without its layout.
    std::function<engine::Node*(const engine::Owner& page, engine::Callback onEdit, engine::Callback onClose,
                                engine::Callback onGone, bool inPage)>
        profiles;
    /// After a sign-out, once the device's account is gone.
    engine::Callback signedOut;
};

Exits& exits();

}  // namespace account
