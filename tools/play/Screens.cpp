/*
 * Finds one screen of the tour by its name, or opens in a single session those that share a
 * prefix, going through the lists in the order of allLists. An empty prefix opens them all.
 */
#include "tools/play/Screens.h"

#include <stdexcept>

#include <fmt/format.h>

using namespace engine;

namespace play {
namespace {

constexpr Screens (*allLists[])() = {
    coreScreens,   shellScreens,   settingsScreens, lessonScreens,
    widgetScreens, accountScreens, devtoolsScreens, qrScreens,
};

}  // namespace

Screen screenNamed(std::string_view name) {
    for (const auto list : allLists) {
        for (Screen& screen : list()) {
            // The list was returned by value and belongs to this loop, so the screen can be moved
            // out of it.
            if (screen.name == name) return std::move(screen);
        }
    }
    throw std::invalid_argument(fmt::format("the tour has no screen {}", name));
}

void openScreens(const Options& options, const std::string& prefix, const Report& report) {
    Session session(options);
    session.skipFirstRun();
    for (const auto list : allLists) {
        for (const Screen& screen : list()) {
            if (!screen.name.starts_with(prefix)) continue;
            session.clearStage();
            screen.open(session);
            session.wait(screen.settleSeconds);
            session.shoot(screen.name);

            // clearStage left a scene without children, so a screen that put nothing on the stage
            // fails even when nothing is missing.
            const bool isShown = !stage::running()->getChildren().empty();
            const ValueVector missing = Session::takeMissing();
            report({{"ok", isShown && missing.empty()}, {"name", screen.name}, {"missing", missing}});
        }
    }
}

}  // namespace play
