#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/play/Session.h"

namespace play {

/// A screen or popup, and how to open it on an empty scene of a family that is past its first run.
struct Screen {
    std::string name;
    std::function<void(Session&)> open;
    /// How long it takes to come to rest.
    float settleSeconds = 1.5f;
    /// Of a still screen: for how long from then nothing on it moves by itself, such as between two of a page's hints.
    float stillSeconds = 20;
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

/// The tour's screen of that name. Throws std::invalid_argument when there is none.
Screen screenNamed(std::string_view name);

/// The screens that a family may leave the app on, each opened as a family comes to it: the chooser of the children at
/// a start and over the main screen, the language, the welcome, the grown-ups' sums, the settings and their pages,
/// the main screen, a skill's map, a lesson's popup, and a paused quiz and game. Once one has come to rest, and what
/// moves by itself has come to rest too a few seconds after the last touch, nothing on it moves.
Screens stillScreens();

/// Opens every screen whose name begins with the prefix, and reports a line for each.
void openScreens(const Options& options, const std::string& prefix, const Report& report);

}  // namespace play
