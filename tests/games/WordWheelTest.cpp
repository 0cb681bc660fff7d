// The word wheel: where its bubbles stand, what it refuses, and games played by drags to their end.
#include <gmock/gmock.h>

#include "games/words/wordwheel/WordWheel.h"
#include "games/words/wordwheel/WordWheel_Item.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr std::string_view wheelWrongSound = "sounds/wordwheel/wrong.mp3";
constexpr std::string_view wheelRightSound = "sounds/wordwheel/correct_alone.mp3";

TEST(WordWheel, BubblesStandAWholeNumberOfDegreesApartFromTheRight) {
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {2, {0, 180}},
        {4, {0, 90, 180, 270}},
        {5, {0, 72, 144, 216, 288}},
        {6, {0, 60, 120, 180, 240, 300}},
        {7, {0, 51, 102, 153, 204, 255, 306}},
    };
    for (const auto& [count, angles] : cases) EXPECT_THAT(wordwheel::wheelAngles(count), ElementsAreArray(angles));

    for (const auto& [point, angle] : std::vector<std::pair<Vec2, float>>{
             {{10, 0}, 0}, {{10, 10}, 45}, {{-10, 10}, 135}, {{-10, -10}, 225}, {{0, -10}, 270}, {{10, -10}, 315}}) {
        EXPECT_NEAR(wordwheel::angleTowards(point + Vec2{100, 50}, {100, 50}), angle, 0.01f) << point.x << point.y;
    }
}

TEST(WordWheel, ABubbleIsKnownByItsTextInASumAndByItsPictureOtherwise) {
    EXPECT_EQ(wordwheel::joinParts({"t", "e", "n"}), "t e n ");
    EXPECT_EQ(wordwheel::joinParts({}), "");
    const wordwheel::Word picture{"apples.png", "3 ", ""};
    const wordwheel::Word bare{"", "3 ", ""};
    EXPECT_EQ(wordwheel::shownKey(picture, true), "3 ");
    EXPECT_EQ(wordwheel::shownKey(picture, false), "apples.png");
    EXPECT_EQ(wordwheel::shownKey(bare, false), "3 ");
}

/// The sums activity of the course, with a configuration of the test's own over its items.
class WordWheelSetup : public testing::Test {
protected:
    WordWheelSetup() {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.name() != "wordwheel-sums-5") continue;
            play::installFiles(entry);
            createGame(entry.activity)->onClosedGame(false);
            setup = GameSetup::fromFolder(entry.activity.getGamePath());
        }
    }

    TWGameBase* create(const std::string& stages, std::string_view options = R"("number_game": 2)") {
        setup.config = Json::fromText(fmt::format(R"({{{}, "data": [{}]}})", options, stages));
        return createGame(317, fmt::format("{}game_317/", kq::paths::extracted()), setup);
    }

    play::Session app;
    GameSetup setup;
};

/// A sum's stage: the ids, with a star for the one marked right.
std::string sumStage(std::vector<std::string_view> ids, std::string_view more = R"("is_calculation": true)") {
    std::vector<std::string> items;
    for (std::string_view id : ids) {
        const bool right = id.ends_with('*');
        if (right) id.remove_suffix(1);
        items.push_back(fmt::format(R"({{"item": {{"text": "{}"{}}}}})", id, right ? R"(, "is_correct": true)" : ""));
    }
    return fmt::format(R"({{"question": "what-is-1-2", "question_item": "sum-1-2", {}, "game": [{}]}})", more,
                       fmt::join(items, ","));
}

TEST_F(WordWheelSetup, AStageThatCannotBeToldRightFromWrongIsRefused) {
    ASSERT_TRUE(create(sumStage({"3*", "4"})));
    ASSERT_TRUE(create(sumStage({"3*", "4"}), R"("number_game": 9)"));
    // The last of several marked items is the answer.
    ASSERT_TRUE(create(sumStage({"2*", "3*", "4"})));
    // A number without a picture shows its text wherever it stands.
    ASSERT_TRUE(create(sumStage({"3*", "4"}, R"("is_calculation": false)")));
    const std::vector<std::pair<std::string, std::string_view>> refused{
        {sumStage({"3", "4"}), R"("number_game": 2)"},
        {sumStage({"3*"}), R"("number_game": 2)"},
        {sumStage({"3*", "3"}), R"("number_game": 2)"},
        {sumStage({"3*", "unknown"}), R"("number_game": 2)"},
        {sumStage({"3*", "4"}), R"("number_game": 0)"},
        {sumStage({"3*", "4"}), R"("number_game": -1)"},
        // Without sums the bubbles show their pictures, and an item beside itself shows the same one.
        {sumStage({"sum-2-2*", "sum-2-2", "sum-1-3"}, R"("is_calculation": false)"), R"("number_game": 2)"},
        {R"({"question": "what-is-1-2", "question_item": "3", "is_calculation": true, "game": [{"item": {"text": "3", "is_correct": true}}, {"item": {"text": "4"}}]})",
         R"("number_game": 2)"},
        {R"({"question": "unknown", "question_item": "sum-1-2", "is_calculation": true, "game": [{"item": {"text": "3", "is_correct": true}}, {"item": {"text": "4"}}]})",
         R"("number_game": 2)"},
        {"", R"("number_game": 2)"},
    };
    for (const auto& [stages, options] : refused) EXPECT_EQ(create(stages, options), nullptr) << stages << options;
    // Only the literal true marks the answer.
    EXPECT_EQ(
        create(
            R"({"question": "what-is-1-2", "question_item": "sum-1-2", "is_calculation": true, "game": [{"item": {"text": "3", "is_correct": "true"}}, {"item": {"text": "4", "is_correct": 1}}]})"),
        nullptr);
}

TEST_F(WordWheelSetup, PlayingItselfItDropsBubblesIntoTheTvUntilItHasFinished) {
    setup.selfPlay = true;
    TWGameBase* game = app.show(create(sumStage({"3*", "0", "1", "2", "4", "5", "6"})));
    ASSERT_TRUE(game);
    std::vector<bool> reports;
    game->setCompleteCallback([&reports](bool finished) { reports.push_back(finished); });
    EXPECT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 180));
    EXPECT_THAT(reports, ElementsAre(true));
}

/// The wheel's bubbles, once it takes drags, with the right one first.
std::vector<WordWheel_Item*> restingBubbles(play::Session& app, TWGameBase& game) {
    EXPECT_TRUE(app.waitUntil([&] { return game.isClosed() || game.nextMove(); }, 30));
    std::vector<WordWheel_Item*> bubbles = app.findAll<WordWheel_Item>();
    if (!game.nextMove()) return {};
    const Vec2 right = game.nextMove()->from;
    std::ranges::partition(
        bubbles, [right](const WordWheel_Item* bubble) { return bubble->getWorldPosition().distanceTo(right) < 2; });
    return bubbles;
}

/// A course's activity of the wheel, played by drags.
class WordWheelPlay : public testing::Test {
protected:
    /// The game of the activity, with its bar of stages done.
    TWGameBase* start(std::string_view activity) {
        TWGameBase* game = session.showActivity(activity);
        if (game) bar = game->find("progressBar");
        return game;
    }

    gametest::GameSession session;
    play::Session& app = session.app;
    const Node* bar = nullptr;
};

TEST_F(WordWheelPlay, WrongBubblesSpringBackAndTheThirdMakesTheRightOnePulseUntilTheStageEnds) {
    TWGameBase* game = start("wordwheel-sums-5");
    ASSERT_TRUE(game);

    std::vector<WordWheel_Item*> bubbles = restingBubbles(app, *game);
    ASSERT_GE(bubbles.size(), 4u);
    EXPECT_EQ(bubbles[0]->getWord().phonicText, "3 ");
    const Vec2 tv = game->nextMove()->to;

    // A touch let go on the bubble itself puts it back, and so does a drop away from the TV: neither is judged.
    app.touchDown(bubbles[1]->getWorldPosition());
    app.step(2);
    app.touchUp(bubbles[1]->getWorldPosition());
    const Vec2 away = bubbles[1]->getWorldPosition() + Vec2{0, 500};
    app.drag(bubbles[1]->getWorldPosition(), away);
    app.step(2);
    EXPECT_TRUE(app.waitUntil([&] { return bubbles[1]->isResting(); }, 0.3f));
    EXPECT_EQ(session.heard(wheelWrongSound), 0);

    for (int wrong = 1; wrong <= 3; ++wrong) {
        EXPECT_EQ(bubbles[0]->getActionCount(), 0) << "pulsing before the wrong drop " << wrong;
        ASSERT_TRUE(app.waitUntil([&] { return bubbles[wrong]->isResting() && game->nextMove(); }, 5));
        app.drag(bubbles[wrong]->getWorldPosition(), tv);
        ASSERT_TRUE(app.waitUntil([&] { return bubbles[wrong]->isResting(); }, 2));
        EXPECT_EQ(session.heard(wheelWrongSound), wrong);
    }
    EXPECT_GT(bubbles[0]->getActionCount(), 0);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.01f);

    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
    app.drag(game->nextMove()->from, game->nextMove()->to);
    ASSERT_TRUE(app.waitUntil([&] { return session.heard(wheelRightSound) == 1; }, 3));
    EXPECT_TRUE(app.waitUntil([&] { return bar->getScaleY() == 1; }, 1));

    // The next stage starts with no count of wrong drops: its right bubble does not pulse.
    bubbles = restingBubbles(app, *game);
    ASSERT_FALSE(bubbles.empty());
    app.drag(bubbles[1]->getWorldPosition(), game->nextMove()->to);
    ASSERT_TRUE(app.waitUntil([&] { return session.heard(wheelWrongSound) == 4; }, 2));
    EXPECT_EQ(bubbles[0]->getActionCount(), 0);
}

TEST_F(WordWheelPlay, WhileTheChildWaitsTheRightBubbleGlidesIntoTheTvAndBackAndTakenOnItsWayItReturnsToItsPlace) {
    TWGameBase* game = start("wordwheel-sums-5");
    ASSERT_TRUE(game);
    std::vector<WordWheel_Item*> bubbles = restingBubbles(app, *game);
    ASSERT_FALSE(bubbles.empty());
    WordWheel_Item* right = bubbles[0];
    const Vec2 place = right->getPosition();
    const Vec2 tv = game->nextMove()->to;

    // With the hand, half a second after it comes: into the TV in 0.5 s, and back in 0.3 s.
    ASSERT_TRUE(app.waitUntil([&] { return right->getPosition() != place; }, 10));
    const double left = stage::time();
    ASSERT_NE(game->find("guide_layout"), nullptr);
    EXPECT_FALSE(game->find("guide_layout")->getChildren().empty()) << "no hand";
    ASSERT_TRUE(app.waitUntil([&] { return right->getWorldPosition().distanceTo(tv) < 1; }, 1));
    EXPECT_NEAR(stage::time() - left, 0.5, 0.05);
    ASSERT_TRUE(app.waitUntil([&] { return right->getPosition() == place; }, 1));
    EXPECT_NEAR(stage::time() - left, 0.8, 0.05);

    // Taken up on its way and let go away from the TV, it springs back to its place on the wheel.
    ASSERT_TRUE(app.waitUntil([&] { return right->getPosition() != place; }, 10));
    app.step(10);
    const Vec2 onItsWay = right->getWorldPosition();
    app.drag(onItsWay, onItsWay + (onItsWay - tv).normalized() * 150);
    ASSERT_TRUE(app.waitUntil([&] { return right->isResting(); }, 2));
    EXPECT_EQ(right->getParent()->getName(), bubbles[1]->getParent()->getName());
    EXPECT_NEAR(right->getPosition().distanceTo(place), 0, 0.5f);
    EXPECT_EQ(session.heard(wheelWrongSound), 0);
}

TEST_F(WordWheelPlay, EachRightDropFillsTheBarByAStageUntilTheConfiguredNumberHaveBeenPlayed) {
    TWGameBase* game = start("wordwheel-groups-7");
    ASSERT_TRUE(game);
    const std::vector<std::string> answers{"3", "5", "2", "6"};
    // Where the right bubble stands when the question is asked, in degrees round the TV from its right.
    std::vector<float> places;
    for (int stage = 1; stage <= 4; ++stage) {
        const std::vector<WordWheel_Item*> bubbles = restingBubbles(app, *game);
        ASSERT_FALSE(bubbles.empty()) << stage;
        places.push_back(wordwheel::angleTowards(game->nextMove()->from, game->nextMove()->to));
        EXPECT_THAT(bubbles[0]->getWord().picture, HasSubstr("apples-" + answers[stage - 1] + ".")) << stage;
        app.drag(game->nextMove()->from, game->nextMove()->to);
        ASSERT_TRUE(app.waitUntil([&] { return session.heard(wheelRightSound) == stage; }, 3));
        EXPECT_TRUE(app.waitUntil([&] { return bar->getScaleY() == static_cast<float>(stage); }, 1));
    }
    // The ending's smoke rises from the pipe at 1.5 s and is gone at 2 s.
    double smokeFrom = 0;
    double smokeTo = 0;
    app.setStepObserver([&] {
        const bool smoke = game->find("smoke_end") != nullptr;
        if (smoke && smokeFrom == 0) smokeFrom = stage::time();
        if (!smoke && smokeFrom > 0 && smokeTo == 0) smokeTo = stage::time();
    });
    EXPECT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 20));
    app.setStepObserver({});
    ASSERT_GT(smokeTo, 0);
    EXPECT_NEAR(smokeTo - smokeFrom, 0.5, 0.05);
    EXPECT_THAT(session.reports, ElementsAre(true));
    EXPECT_TRUE(std::ranges::any_of(places, [](float place) { return place > 20 && place < 340; }))
        << "the right bubble always starts on the right";
    EXPECT_THAT(play::Session::takeMissing(), IsEmpty());
}

}  // namespace
