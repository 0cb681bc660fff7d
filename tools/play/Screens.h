#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/play/Session.h"

namespace play {

/// A screen or popup, and how to open it on an empty scene of a family that is past its first run.
struct Screen {
    std::string name;
    std::function<void(Session&)> open;
    /// How long it takes to come to rest.
    float settleSeconds = 1.5f;
};
using Screens = std::vector<Screen>;

// One function a file of screens/.

Screens accountScreens();
Screens coreScreens();
Screens shellScreens();
Screens settingsScreens();
Screens lessonScreens();
Screens widgetScreens();
Screens devtoolsScreens();
Screens qrScreens();

/// Opens every screen whose name begins with the prefix, and reports a line for each.
void openScreens(const Options& options, const std::string& prefix, const Report& report);

}  // namespace play
