// Two looks of the player's window check at an activity, a moment apart, as the player takes them while it waits.
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"
#include "tools/play/Session.h"
#include "tools/play/WindowCheck.h"

namespace playtest {

/// What the check finds in two looks a moment apart, a piece being judged only once it stands still; the pieces found
/// are then forgotten.
inline std::vector<std::string> lookTwice(play::WindowCheck& check, engine::Node& activity, play::Session& app) {
    check.look(activity);
    app.step(6);
    check.look(activity);
    const std::vector<std::string> found = engine::missing::list();
    engine::missing::clear();
    return found;
}

}  // namespace playtest
