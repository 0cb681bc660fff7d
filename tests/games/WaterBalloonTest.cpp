// The water-balloon game played by taps: one throw for each tap, and the game ends after the last question.
#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "games/factory/GameFactory.h"
#include "games/words/waterballoon/WaterBalloon.h"
#include "tools/play/Course.h"
#include "tools/play/Session.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

TEST(WaterBalloon, ATapWhileTheWordIsStillSpokenIsTheOnlyThrowAndEachQuestionEndsWithAHit) {
    play::Session app;
    app.skipFirstRun();
    std::vector<std::string> sounds;
    const Owner ear;
    events::on(ear, audio::startedEvent, [&](const Value& file) { sounds.push_back(file.asString()); });
    TWGameBase* game = nullptr;
    for (const play::CourseEntry& entry : play::readCourse(app)) {
        if (entry.name() == "waterballoon-shapes") {
            play::installFiles(entry);
            game = app.show(createGame(entry.activity));
        }
    }
    ASSERT_TRUE(game);
    std::vector<bool> reports;
    game->setCompleteCallback([&](bool finished) { reports.push_back(finished); });
    const auto heard = [&](std::string_view file) { return std::ranges::count(sounds, file); };

    // The balloons take a tap as soon as they are there, while the right word is still being said.
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    const Vec2 right = game->nextMove()->from;
    app.tap(right);
    app.step(2);
    // The end of that word leaves them locked: a second tap throws nothing.
    app.wait(1.5f);
    app.tap(right + Vec2{275, 0});
    app.tap(right - Vec2{275, 0});
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/waterballoon/wb_hit.mp3") == 1; }, 5));
    EXPECT_EQ(heard("sounds/waterballoon/wb_throw.mp3"), 1);

    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 30));
    app.tap(game->nextMove()->from);
    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 10));
    EXPECT_EQ(heard("sounds/waterballoon/wb_throw.mp3"), 2);
    EXPECT_EQ(heard("sounds/waterballoon/wb_hit.mp3"), 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

}  // namespace
