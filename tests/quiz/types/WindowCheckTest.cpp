// The player's check that every piece of a quiz that the child must see lies inside the window and clear of the bar.
#include "CountingFixture.h"
#include "tests/play/LookTwice.h"
#include "tools/play/WindowCheck.h"

namespace {

class WindowCheck : public Counting {
protected:
    /// Groups of five on their plate, which fit the window, below the question bar.
    void SetUp() override {
        ASSERT_TRUE(start(*courseEntry("fives-number")));
        app.wait(1);
        row = shown<Math_Group>().at(0);
    }
    std::vector<std::string> lookTwice() { return playtest::lookTwice(check, *quiz, app); }
    void moveRow(engine::Vec2 by) { row->setPosition(row->getPosition() + by); }

    play::WindowCheck check;
    Math_Group* row = nullptr;
};

TEST_F(WindowCheck, PiecesInsideTheWindowAndBelowTheBarPass) {
    EXPECT_THAT(lookTwice(), testing::IsEmpty());
}

TEST_F(WindowCheck, APieceAtRestPartlyOutsideTheWindowIsNamedWithHowFarItIsOut) {
    moveRow({-row->getWorldBox().minX() - 100, 0});
    const auto found = lookTwice();
    ASSERT_FALSE(found.empty());
    EXPECT_THAT(found.front(), testing::HasSubstr("outside the window: group"));
    EXPECT_THAT(found.front(), testing::HasSubstr("100 beyond the left of the window 1024x768 points"));
}

TEST_F(WindowCheck, APieceReachingUnderTheQuestionBarIsNamed) {
    app.wait(quiz->getQuestion()->showQuestion());
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "below the bar";
    moveRow({0, engine::visibleSize().height - quiz->getQuestion()->getReach() - row->getWorldBox().maxY() + 40});
    const auto found = lookTwice();
    ASSERT_FALSE(found.empty());
    EXPECT_THAT(found.front(), testing::HasSubstr("under the question bar: group"));
}

TEST_F(WindowCheck, APieceOnItsWayOrWhollyOutsideIsNotJudged) {
    moveRow({-row->getWorldBox().minX() - 100, 0});
    row->run(engine::moveBy(1, {100, 0}));
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "on its way in";
    app.wait(1);
    moveRow({-row->getWorldBox().maxX() - 10, 0});
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "wholly outside";
}

/// Activities of the course whose pieces once stood partly beyond the window or under the question bar, each with the
/// player who met it there, in plays whose pieces the check now finds whole.
using CourseInTheWindow = Counting;

TEST_F(CourseInTheWindow, TheTallestPiecesOfAQuizKeepClearOfTheBar) {
    for (const auto& [name, player] : std::vector<std::pair<std::string, play::Player>>{
             // The tallest towers, from the base line.
             {"length-longer-feet", play::Player::Right},
             {"length-shorter-feet", play::Player::Right},
             // The ten-frames, risen to make room for the sums.
             {"make-ten-frames-13", play::Player::Clumsy},
             {"make-ten-frames-18", play::Player::Clumsy},
         }) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(name + ", seed " + std::to_string(seed));
            app.clearStage();
            seedRandom(seed);
            EXPECT_EQ(play::playActivity(app, *courseEntry(name), player).outcome, play::Outcome::Finished);
            EXPECT_THAT(missing::list(), testing::IsEmpty());
            missing::clear();
        }
    }
}

TEST_F(CourseInTheWindow, ThingsDroppedOffTheLineRestWholeInTheWindow) {
    // A clumsy child drags the lying things past either edge and the towers up under the bar.
    for (const std::string name : {"choose-lined-up", "choose-tallest-tower"}) {
        for (std::uint32_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(name + ", seed " + std::to_string(seed));
            app.clearStage();
            seedRandom(seed);
            EXPECT_EQ(play::playActivity(app, *courseEntry(name), play::Player::Clumsy).outcome,
                      play::Outcome::Finished);
            EXPECT_THAT(missing::list(), testing::IsEmpty());
            missing::clear();
        }
    }
}

TEST(CourseInAWideWindow, ARulerDraggedUnderTheBarComesBackWholeBelowIt) {
    // At 1366x768 a clumsy child drags a lying ruler up under the question bar and lets it go there.
    play::Session app({.window = {1366, 768}});
    app.skipFirstRun();
    const std::vector<play::CourseEntry> course = play::readCourse(app);
    for (const std::string name : {"length-longer-centimeters", "length-longer-inches", "length-shorter-inches"}) {
        const auto entry = std::ranges::find(course, name, &play::CourseEntry::name);
        ASSERT_NE(entry, course.end()) << name;
        SCOPED_TRACE(name);
        app.clearStage();
        seedRandom(25);
        EXPECT_EQ(play::playActivity(app, *entry, play::Player::Clumsy).outcome, play::Outcome::Finished);
        EXPECT_THAT(missing::list(), testing::IsEmpty());
        missing::clear();
    }
}

}  // namespace
