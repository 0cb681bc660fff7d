// The piggy game: where the pig may go, and a game played by touches to its end.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "core/media/GAFWrapper.h"
#include "engine/draw/Label.h"
#include "games/catching/piggy/GamePiggy.h"
#include "tests/games/CourseGame.h"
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

TEST(Piggy, ThePigIsKeptInByThePileInItsBasketToo) {
    struct Case {
        float x;
        piggy::Reach reach;
        float kept;
    };
    for (const auto& [x, reach, kept] : std::vector<Case>{
             {0, {400, piggy::edgeRoom}, 400},
             {1000, {400, piggy::edgeRoom}, 1024 - piggy::edgeRoom},
             {1000, {400, 300}, 724},
             {500, {400, 300}, 500},
             // Where both sides do not fit, the left is seen.
             {500, {600, 600}, 600},
         }) {
        EXPECT_EQ(piggy::keptOnScreen(x, 1024, reach), kept) << x;
    }
}

class PiggyGame : public testing::Test, protected gametest::GameSession {
protected:
    /// Its items "a" to "c" have a picture and no voice.
    TWGameBase* show(const std::string& config) { return showGame(300, config, {"a", "b", "c"}); }

    int catches() const { return static_cast<int>(heard("sounds/piggy/pop_correct.mp3")); }

    /// The letters in the air.
    std::vector<Node*> falling(Node& game) {
        return app.findAll([&game](Node& node) { return node.getParent() == &game && node.getZ() == 5; });
    }

    /// The letters of this text in the basket.
    std::vector<Node*> caught(Node& game, const std::string& text) {
        return app.findAll([&](Node& node) {
            const auto* letter = dynamic_cast<const Label*>(&node);
            return letter && letter->getShownText() == text && node.getParent() != &game;
        });
    }

    /// Plays until so many of the text are in the basket, for a minute at most.
    void catchUntil(TWGameBase& game, const std::string& text, std::size_t count) {
        const double end = stage::time() + 60;
        while (stage::time() < end && caught(game, text).size() < count) {
            play::solverFor("300")(app, game);
            app.step(6);
        }
    }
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
    // Each word comes in wholly from above the top edge, and falls clear of the pause in the top corner.
    std::set<const Node*> seen;
    const Node* pause = game->find("button_skip_game");
    ASSERT_TRUE(pause);
    app.setStepObserver([&] {
        for (const Node* word : falling(*game)) {
            if (seen.insert(word).second) {
                EXPECT_GE(word->getWorldBox().minY(), visibleSize().height - 10);
            }
            EXPECT_FALSE(word->getWorldBox().intersects(pause->getWorldBox()));
        }
    });
    ASSERT_TRUE(playUntil([&] { return catches() == 2; }));
    app.setStepObserver({});
    EXPECT_FALSE(seen.empty());
    // Two catches of one letter lie apart in the basket, so that they read as two.
    const std::vector<Node*> twoAs = caught(*game, "a");
    ASSERT_EQ(twoAs.size(), 2u);
    EXPECT_GE(std::abs(twoAs[0]->getWorldPosition().x - twoAs[1]->getWorldPosition().x),
              twoAs[0]->getContentSize().width);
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

TEST_F(PiggyGame, ThreeCatchesOfOneNumberLieInTheBasketSoThatEachReadsAlone) {
    TWGameBase* game = show(R"({"level": 3, "correct": ["a"], "wrong": ["c"]})");
    ASSERT_TRUE(game);
    catchUntil(*game, "a", 3);
    // At rest in the basket.
    app.wait(0.5f);
    const std::vector<Node*> letters = caught(*game, "a");
    ASSERT_EQ(letters.size(), 3u);
    // Two on one line stand at least half a letter apart; otherwise they are on lines of their own.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        for (std::size_t j = i + 1; j < letters.size(); ++j) {
            const Rect a = letters[i]->getWorldBox();
            const Rect b = letters[j]->getWorldBox();
            const float gap = std::max(a.minX(), b.minX()) - std::min(a.maxX(), b.maxX());
            const float shared = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
            EXPECT_TRUE(gap >= a.size.width / 2 || shared <= a.size.height / 2)
                << i << ", " << j << ": " << gap << " apart, " << shared << " on one line";
        }
    }
}

TEST_F(PiggyGame, WordsPiledInTheBasketAreSeenWholeWhereverThePigGoes) {
    TWGameBase* game = showGame(300, R"({"level": 9, "correct": ["three"], "wrong": ["a"]})", {"three", "a"});
    ASSERT_TRUE(game);
    const auto pile = [&] { return caught(*game, "three"); };
    const auto expectSeenWhole = [&] {
        for (const Node* word : pile()) {
            const Rect box = word->getWorldBox();
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), visibleSize().width);
        }
    };
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));
    // The first word falls into the basket of a pig at the left edge, and a touch elsewhere ends at once, before the
    // pig has come in under it.
    const std::vector<GAFWrapper*> pigs = app.findAll<GAFWrapper>();
    const auto pig = std::ranges::find_if(pigs, [game](const GAFWrapper* each) { return each->getParent() == game; });
    ASSERT_NE(pig, pigs.end());
    const Vec2 start = (*pig)->getWorldPosition();
    app.drag(start, {-800, start.y}, 0.5f);
    ASSERT_TRUE(app.waitUntil(
        [&] {
            for (Node* word : falling(*game)) {
                if (static_cast<Label*>(word)->getShownText() == "three") word->setX((*pig)->getX());
            }
            return !pile().empty();
        },
        10));
    app.tap({0.75f * visibleSize().width, 100});
    app.wait(1.5f);
    expectSeenWhole();

    // The second, which lies on the right, falls in while the pig walks to the right edge under a held touch.
    Node* next = nullptr;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            const std::vector<Node*> words = falling(*game);
            const auto three = std::ranges::find_if(
                words, [](const Node* word) { return static_cast<const Label*>(word)->getShownText() == "three"; });
            next = three != words.end() ? *three : nullptr;
            return next != nullptr;
        },
        10));
    const Vec2 right{visibleSize().width - 10, 100};
    app.touchDown(right);
    app.wait(0.2f);
    next->setPosition({(*pig)->getX(), pile().front()->getWorldPosition().y});
    ASSERT_TRUE(app.waitUntil([&] { return pile().size() == 2; }, 1));
    app.wait(3);
    expectSeenWhole();
    app.touchUp(right);

    // Dragged either way with its pile of two or more.
    ASSERT_GE(pile().size(), 2u);
    for (const float towards : {-800.f, 2000.f}) {
        SCOPED_TRACE(towards);
        const Vec2 at = pile().front()->getParent()->getWorldPosition();
        app.drag(at, {towards, at.y}, 0.5f);
        app.wait(1);
        expectSeenWhole();
    }
}

}  // namespace
