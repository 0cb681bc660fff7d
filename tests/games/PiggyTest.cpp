// The piggy game: where the pig may go, and a game played by touches to its end.
#include <gmock/gmock.h>

#include "core/media/GAFWrapper.h"
#include "data/DataPaths.h"
#include "engine/Engine.h"
#include "games/catching/piggy/GamePiggy.h"
#include "games/factory/GameFactory.h"
#include "quiz/content/model/ResHelper.h"
#include "tools/play/Course.h"
#include "tools/play/Session.h"
#include "tools/play/Solvers.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

TEST(Piggy, ThePigIsKeptWhollyOnTheScreen) {
    for (const auto& [x, kept] : std::vector<std::pair<float, float>>{
             {-500, piggy::edgeRoom}, {0, piggy::edgeRoom}, {500, 500}, {1000, 1024 - piggy::edgeRoom}}) {
        EXPECT_EQ(piggy::keptOnScreen(x, 1024), kept) << x;
    }
}

class PiggyGame : public testing::Test {
protected:
    PiggyGame() {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.isGame() && entry.activity.getActivity().game_id == 300) {
                play::installFiles(entry);
                // Creating the course's activity unpacks the archive.
                createGame(entry.activity)->onClosedGame(false);
                break;
            }
        }
        events::on(ear, audio::startedEvent, [this](const Value& file) { sounds.push_back(file.asString()); });
    }

    /// Its items "a" to "c" have a picture and no voice.
    TWGameBase* show(const std::string& config) {
        GameSetup setup{Json::fromText(config), {}};
        for (const char* name : {"a", "b", "c"}) {
            setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
            setup.images.back()->id = name;
            setup.images.back()->addProperty("name_1", name);
        }
        app.clearStage();
        TWGameBase* game = createGame(300, fmt::format("{}game_300/", kq::paths::extracted()), setup);
        if (!game) return nullptr;
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        return app.show(game);
    }

    int catches() const { return static_cast<int>(std::ranges::count(sounds, "sounds/piggy/pop_correct.mp3")); }

    /// The letters in the air.
    std::vector<Node*> falling(Node& game) {
        return app.findAll([&game](Node& node) { return node.getParent() == &game && node.getZ() == 5; });
    }

    play::Session app;
    const Owner ear;
    std::vector<std::string> sounds;
    std::vector<bool> reports;
};

TEST_F(PiggyGame, EachTargetTakesItsCatchesAndATouchDuringThePromptStillHearsTheTargetNamed) {
    TWGameBase* game = show(R"({"level": 2, "correct": ["a", "b"], "wrong": ["c"]})");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));

    // Dragged far beyond the left edge, the pig stays on the screen.
    const Vec2 start = game->nextMove()->from;
    app.drag(start + Vec2{0, -200}, {-800, start.y - 200}, 0.5f);
    for (GAFWrapper* animation : app.findAll<GAFWrapper>()) {
        if (animation->getParent() == game) {
            EXPECT_GE(animation->getWorldBox().center().x, piggy::edgeRoom - 1);
        }
    }

    const auto playUntil = [&](const std::function<bool()>& done) {
        const double end = stage::time() + 60;
        while (stage::time() < end && !done()) {
            play::solverFor("300")(app, *game);
            app.step(6);
        }
        return done();
    };
    ASSERT_TRUE(playUntil([&] { return catches() == 2; }));
    // The next target is named; a touch at once does not cut its name short.
    app.tap(visibleSize().center());
    app.wait(2.5f);
    const Node* label = app.findText("b");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_TRUE(falling(*game).empty());
    EXPECT_TRUE(game->isWaitingForChild());

    ASSERT_TRUE(playUntil([&] { return game->isClosed(); }));
    EXPECT_EQ(catches(), 4);
    EXPECT_THAT(reports, ElementsAre(true));
}

}  // namespace
