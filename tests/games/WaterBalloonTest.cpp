// The water-balloon game played by taps: one throw for each tap, and the game ends after the last question.
#include <gmock/gmock.h>

#include "engine/draw/Label.h"
#include "games/words/waterballoon/WaterBalloon.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

// The first question is tapped early on purpose and the second in the usual way. Counting throws
// and hits over both shows that each question took exactly one of each.
TEST(WaterBalloon, ATapWhileTheWordIsStillSpokenIsTheOnlyThrowAndEachQuestionEndsWithAHit) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showActivity("waterballoon-shapes");
    ASSERT_TRUE(game);
    const auto heard = [&session](std::string_view file) { return session.heard(file); };

    // The balloons take a tap as soon as they are there, while the right word is still being said.
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    // The point is kept because the later taps are measured from it, when the game may have no
    // next move to offer.
    const Vec2 right = game->nextMove()->from;
    app.tap(right);
    app.step(2);
    // The end of that word leaves them locked: a second tap throws nothing.
    app.wait(1.5f);
    // Tapping on both sides of the right balloon means that the test need not know which of the
    // three places it has.
    app.tap(right + Vec2{275, 0});
    app.tap(right - Vec2{275, 0});
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/waterballoon/wb_hit.mp3") == 1; }, 5));
    // Checked after the hit is heard, so a throw started by one of the two extra taps would
    // already have been counted.
    EXPECT_EQ(heard("sounds/waterballoon/wb_throw.mp3"), 1);

    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 30));
    app.tap(game->nextMove()->from);
    // Once the last question is answered and all fade out, the speaker has nothing left to ask.
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/waterballoon/wb_dizzyfadeout.mp3") == 1; }, 10));
    // The button is still in the tree at this point and must just be hidden, so this has to be
    // checked before the game closes.
    EXPECT_FALSE(game->need("button_speaker")->isVisible());
    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 10));
    EXPECT_EQ(heard("sounds/waterballoon/wb_throw.mp3"), 2);
    EXPECT_EQ(heard("sounds/waterballoon/wb_hit.mp3"), 2);
    EXPECT_THAT(session.reports, ElementsAre(true));
}

TEST(WaterBalloon, TheThreeWordsShareTheSizeThatTheLongestFitsIn) {
    gametest::GameSession session;
    // The question is written out here, not taken from a lesson, to set one long word beside two
    // very short ones. The last argument names the items that the question refers to.
    TWGameBase* game = session.showGame(293, R"({"game_mode": 1, "data": [{"question": "q", "words": [
        {"full_text": "a", "is_correct": true}, {"full_text": "caterpillars"}, {"full_text": "bb"}]}]})",
                                        {"q", "a", "caterpillars", "bb"});
    ASSERT_TRUE(game);
    ASSERT_TRUE(session.app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    std::vector<float> sizes;
    for (Node* node : session.app.findAll([](Node& node) { return node.getName() == "Text"; })) {
        const auto* label = dynamic_cast<const Label*>(node);
        ASSERT_TRUE(label);
        sizes.push_back(label->getFontSize());
        // Each word is measured as drawn, so a shared size that suited just the short words would
        // fail here on "caterpillars".
        EXPECT_LE(label->getTextSize().width, 200) << label->getText();
    }
    // This has to stop the test on a wrong count, because the lines below read the first element.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_LT(sizes.front(), 70) << "the longest word would not fit at the full size";
    // Comparing every size with the first shows that the short words were made smaller too,
    // although they would fit at a larger size.
    EXPECT_THAT(sizes, testing::Each(sizes.front()));
}

TEST(WaterBalloon, APictureFillsFourFifthsOfItsBalloon) {
    gametest::GameSession session;
    TWGameBase* game =
        session.showGame(293, R"({"game_mode": 1, "data": [{"question": "q", "isShowImage": true, "words": [
        {"full_text": "a", "is_correct": true}, {"full_text": "b"}, {"full_text": "c"}]}]})",
                         {"q", "a", "b", "c"});
    ASSERT_TRUE(game);
    ASSERT_TRUE(session.app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    const auto pictures = session.app.findAll([](Node& node) { return node.getName() == "text_or_image"; });
    ASSERT_EQ(pictures.size(), 3u);
    for (const Node* picture : pictures) {
        // The scaled size is what counts, because a picture is fitted by its scale, whatever its
        // own size is.
        const Size drawn = picture->getScaledSize();
        // The balloon is 220 x 150.
        EXPECT_TRUE(std::abs(drawn.width - 176) < 0.5f || std::abs(drawn.height - 120) < 0.5f)
            << drawn.width << " x " << drawn.height;
        // Four fifths of 220 x 150 is 176 x 120. The check above asks that one side reaches its
        // limit, and these two that neither goes past it. A square picture would thus be drawn 120
        // x 120. The half point allows for rounding.
        EXPECT_LE(drawn.width, 176.5f);
        EXPECT_LE(drawn.height, 120.5f);
    }
}

TEST(WaterBalloon, TheBalloonsKeepClearOfTheCornerButtonsAndOfTheWindowsTopAsTheySwell) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showActivity("waterballoon-numbers-9");
    ASSERT_TRUE(game);
    // The speaker is waited for as well, since its box is read below and find gives nothing to
    // read until the button is there.
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value() && app.find("button_speaker"); }, 30));
    const Rect window({}, visibleSize());
    const std::vector<Node*> balloons = app.findAll([](Node& node) { return node.getName() == "it_layout"; });
    ASSERT_EQ(balloons.size(), 3u);
    for (const Node* area : balloons) {
        // A right answer swells to 1.3 times its size.
        const Rect box = area->getParent()->getWorldBox();
        // The box grows around its centre, so each side moves out by 15 percent of the width or
        // height: a box 220 wide would reach 33 further to the left and to the right.
        const Rect swollen = Rect::around(box.center(), box.size * 1.3f);
        EXPECT_TRUE(window.contains(swollen));
        for (const char* button : {"button_skip_game", "button_speaker"}) {
            EXPECT_FALSE(swollen.intersects(app.find(button)->getWorldBox())) << button;
        }
    }
}

}  // namespace
