// The robot game: its turns and its pace, and games played by drags to their end.
#include <gmock/gmock.h>

#include "engine/Stage.h"
#include "games/words/robot/Robot.h"
#include "games/words/robot/Robot_Item.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

constexpr std::string_view wrongVoice = "sounds/robot/wrong.mp3";
constexpr std::string_view rightSound = "sounds/robot/correct.mp3";
constexpr std::string_view winSound = "sounds/robot/win.mp3";

math::Images itemsNamed(std::initializer_list<std::string> ids) {
    math::Images images;
    for (const std::string& id : ids) {
        images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
        images.back()->id = id;
        images.back()->addProperty("name_1", id);
        images.back()->addProperty("id", id);
    }
    return images;
}

TEST(Robot, TurnsAreTheFirstFourWithACardAndTheFirstTurnWaitsForTheIntro) {
    const std::string card = R"({"game": [{"item": {"text": "a", "is_right": true}}]})";
    std::string data;
    for (int i = 0; i < 6; ++i) data += (i ? "," : "") + card;
    const GameSetup six{Json::fromText(R"({"data": [)" + data + "]}"), itemsNamed({"a"})};
    EXPECT_EQ(robot::readTurns(six, 0).size(), 4u);

    // A card is found by the item's id as it is written, and a turn left without one is passed over.
    const GameSetup sparse{Json::fromText(R"({"data": [{"game": [{"item": {"text": "a "}}]},
                                                       {"game": [{"item": {"text": "a"}}, {"item": {"text": "x"}}]},
                                                       {"game": [{"item": {"text": "b", "image": "a"}}]}]})"),
                           itemsNamed({"a", "b"})};
    const std::vector<robot::Turn> turns = robot::readTurns(sparse, 1);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].size(), 1u);
    EXPECT_EQ(turns[1][0].imagePath, "games/common/speaker.png");

    EXPECT_FLOAT_EQ(robot::stepDelay(0, 1), 2);
    EXPECT_FLOAT_EQ(robot::stepDelay(0, 6), 3);
    EXPECT_FLOAT_EQ(robot::stepDelay(1, 6), 1);
}

TEST(Robot, ACardsWordStandsInsideItsRimWhateverItsLength) {
    gametest::GameSession session;
    ASSERT_TRUE(session.showActivity("robot-number-words"));
    for (const std::string word : {"one", "seven", "three"}) {
        DataAdapter item;
        item.text = word;
        item.path = "games/common/speaker.png";
        const Ref<Robot_Item> card = make<Robot_Item>(Robot_Item::Phonic{item, {}, false});
        // The card's rim is 10 points wide, and the word keeps a margin inside it.
        EXPECT_TRUE(card->getWorldBox().inset(16).contains(card->need("card_word")->getWorldBox())) << word;
    }
}

TEST(Robot, AWrongCardSpringsBackAndEveryRightOneIsSwallowedUntilTheLastTurn) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showActivity("robot-number-words");
    ASSERT_TRUE(game);

    int drops = 0;
    bool triedWrong = false;
    while (!game->isClosed()) {
        ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 40)) << drops;
        if (game->isClosed()) break;
        const Move move = *game->nextMove();
        if (!triedWrong) {
            triedWrong = true;
            Robot_Item* wrong = nullptr;
            std::string said;
            for (Robot_Item* card : app.findAll<Robot_Item>()) {
                if (!card->getPhonic().isRight) wrong = card;
                if (card->getPhonic().isRight) said = card->getPhonic().item.audio;
            }
            ASSERT_TRUE(wrong);
            // The speaker and the robot say the word again, but not over itself.
            ASSERT_FALSE(said.empty());
            app.wait(3);
            const long before = session.heard(said);
            ASSERT_GE(before, 1);
            ASSERT_TRUE(app.tap("button_speaker"));
            ASSERT_TRUE(app.tap("robot_area"));
            app.wait(3);
            EXPECT_EQ(session.heard(said), before + 1);
            ASSERT_TRUE(app.tap("robot_area"));
            EXPECT_EQ(session.heard(said), before + 2);
            app.wait(3);
            const Vec2 home = wrong->getWorldPosition();
            // Let go beside the robot: back it goes, and the robot says nothing.
            app.drag(home, home + Vec2{0, 120});
            app.wait(0.5f);
            EXPECT_EQ(session.heard(wrongVoice), 0);
            EXPECT_EQ(wrong->getWorldPosition(), home);
            // Into the robot: back again, with the wrong voice.
            app.drag(home, move.to);
            app.wait(0.5f);
            EXPECT_EQ(session.heard(wrongVoice), 1);
            EXPECT_EQ(wrong->getWorldPosition(), home);
            EXPECT_TRUE(wrong->isVisible());
            EXPECT_EQ(session.heard(rightSound), 0);
        }
        app.drag(move.from, move.to);
        ++drops;
        ASSERT_TRUE(app.waitUntil([&] { return session.heard(rightSound) == drops; }, 5)) << drops;
    }
    // Three turns, the last with the same word on two cards, both of which were asked for.
    EXPECT_EQ(drops, 4);
    EXPECT_EQ(session.heard(winSound), 3);
    EXPECT_THAT(session.reports, ElementsAre(true));
}

TEST(Robot, ACardIsTakenByTheWordAskedForAsOftenAsCardsAreMarkedRightButNotWithinTwoSecondsOfTheLast) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showGame(229, R"({"game_mode": 0, "data": [
        {"game": [{"item": {"text": "unknown"}}]},
        {"game": [{"item": {"text": "a", "is_right": true}}, {"item": {"text": "a", "image": "c"}},
                  {"item": {"text": "b"}}, {"item": {"text": "a", "is_right": true, "image": "b"}}]}]})",
                                        {"a", "b", "c"});
    ASSERT_TRUE(game);
    // The cards may be dragged once the guide's hand has taken its card to the robot, 0.7 s after it shows.
    double handShown = 0;
    double waiting = 0;
    app.setStepObserver([&] {
        if (handShown == 0 && game->find("guide_gaf")) handShown = stage::time();
        if (waiting == 0 && game->isWaitingForChild()) waiting = stage::time();
    });
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 40));
    app.setStepObserver({});
    ASSERT_GT(handShown, 0);
    EXPECT_NEAR(waiting - handShown, 0.7, 0.05);
    const Move first = *game->nextMove();
    Robot_Item* unmarked = nullptr;
    Robot_Item* other = nullptr;
    for (Robot_Item* card : app.findAll<Robot_Item>()) {
        if (card->getText() == "b") other = card;
        if (card->getText() == "a" && !card->getPhonic().isRight) unmarked = card;
    }
    ASSERT_TRUE(unmarked && other);

    // A card of another word, dropped into the robot, comes back.
    Vec2 home = other->getWorldPosition();
    app.drag(home, first.to);
    app.wait(0.5f);
    EXPECT_EQ(other->getWorldPosition(), home);
    EXPECT_EQ(session.heard(wrongVoice), 1);

    // The card of the word asked for is taken though it is not marked right.
    app.drag(unmarked->getWorldPosition(), first.to);
    ASSERT_TRUE(app.waitUntil([&] { return session.heard(rightSound) == 1; }, 5));
    EXPECT_FALSE(unmarked->isVisible());

    // Another, dropped into the robot at once, comes back.
    Robot_Item* second = nullptr;
    for (Robot_Item* card : app.findAll<Robot_Item>()) {
        if (card->getText() == "a" && card->isVisible()) second = card;
    }
    ASSERT_TRUE(second);
    home = second->getWorldPosition();
    app.drag(home, first.to);
    app.wait(0.5f);
    EXPECT_EQ(second->getWorldPosition(), home);
    EXPECT_EQ(session.heard(rightSound), 1);

    // Then it is taken, the second of two marked right, and that ends the game: the turn of unknown cards was never
    // played, and the third card of the word stays.
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
    app.drag(game->nextMove()->from, game->nextMove()->to);
    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 15));
    EXPECT_EQ(session.heard(rightSound), 2);
    EXPECT_EQ(session.heard(winSound), 1);
    EXPECT_THAT(session.reports, ElementsAre(true));
}

}  // namespace
