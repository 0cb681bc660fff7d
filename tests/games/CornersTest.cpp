// The catching games' pieces move past the corner buttons, and a touch meant for a piece must not press one.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/Engine.h"
#include "games/factory/GameFactory.h"
#include "games/framework/Overlays.h"
#include "tests/games/CourseGame.h"
#include "tools/play/Solvers.h"

using namespace engine;
using namespace commongames;

namespace {

/// The catching games, by their ids.
const std::set<int> catchingGames{232, 235, 242, 299, 300, 303, 307, 308, 318, 319};

class CatchingCorners : public testing::TestWithParam<Size> {
protected:
    CatchingCorners() : app(play::Options{.window = GetParam()}) {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            const int id = entry.isGame() ? entry.activity.getActivity().game_id : 0;
            // emplace() succeeds only for the first activity of each id, so every game is played
            // once and only that activity's files are installed.
            if (catchingGames.contains(id) && entries.emplace(id, entry).second) play::installFiles(entry);
        }
    }

    play::Session app;
    std::map<int, play::CourseEntry> entries;
};

/// What the child reads or taps: a word or a number, or an answer's button.
bool isPiece(const Node& node) {
    return !node.getShownText().empty() || node.getName().starts_with("answer_");
}

TEST_P(CatchingCorners, NoPieceOfACatchingGamePassesUnderACornerButton) {
    // A game that the course lacks would otherwise go unplayed without a word.
    ASSERT_EQ(entries.size(), catchingGames.size());
    for (const auto& [id, entry] : entries) {
        app.clearStage();
        TWGameBase* game = app.show(createGame(entry.activity));
        // A set, as a piece may stay under a button for many steps and should be named once.
        std::set<std::string> under;
        // Looks at every step, also those that the solver takes itself, so that a piece which only
        // crosses a corner between two answers is caught. The buttons' boxes are gathered afresh
        // each time, and a hidden or absent button is left out.
        app.setStepObserver([&] {
            std::vector<Rect> corners;
            for (const std::string_view name : {std::string_view("button_skip_game"), speakerButtonName}) {
                const Node* button = game->find(name);
                if (button && button->isVisibleInTree()) corners.push_back(button->getWorldBox());
            }
            game->forEachInTree([&](Node& node) {
                if (!isPiece(node) || !node.isVisibleInTree()) return;
                for (const Rect& corner : corners) {
                    if (node.getWorldBox().intersects(corner)) under.insert(node.getName() + node.getShownText());
                }
            });
        });
        const play::Solver solve = play::solverFor(std::to_string(id));
        // Plays until the game closes or 120 of stage time have gone by; running out of time is no
        // failure here, as only the pieces' places are judged.
        for (const double end = stage::time() + 120; !game->isClosed() && stage::time() < end; app.step(6)) {
            solve(app, *game);
        }
        // The observer holds references to game and under, which end with this round, so it must
        // go before the next one clears the stage.
        app.setStepObserver({});
        EXPECT_THAT(under, testing::IsEmpty()) << entry.name();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CatchingCorners, testing::Values(Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}));

}  // namespace
