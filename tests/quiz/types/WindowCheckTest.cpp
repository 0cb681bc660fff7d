// The player's check that every piece of a quiz that the child must see lies inside the window and clear of the bar.
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/popups/KQAlert.h"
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

TEST_F(WindowCheck, ARowTurnedSoThatOnlyItsCornerIsPastTheEdgeIsNamed) {
    // How far the box of the turned row is moved past the left edge, and how far its corner is then drawn past it.
    for (const auto& [angle, out, drawn] : std::vector<std::tuple<float, float, const char*>>{
             {15, 40, "drawn 34 beyond the left"},
             {30, 60, "drawn 48 beyond the left"},
         }) {
        SCOPED_TRACE(angle);
        play::WindowCheck fresh;
        row->setRotation(angle);
        moveRow({-row->getWorldBox().minX() - out, 0});
        EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app),
                    testing::ElementsAre(
                        testing::AllOf(testing::HasSubstr("outside the window: group"), testing::HasSubstr(drawn))));
    }
}

TEST_F(WindowCheck, APieceReachingUnderTheQuestionBarIsNamed) {
    app.wait(quiz->getQuestion()->showQuestion());
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "below the bar";
    moveRow({0, quiztest::drawnBarFoot(*quiz) - row->getWorldBox().maxY() + 40});
    const auto found = lookTwice();
    ASSERT_FALSE(found.empty());
    EXPECT_THAT(found.front(), testing::HasSubstr("under the question bar: group"));
}

// The bar slides in past its place and back, over what stands just below it; what lies under it is judged by where it
// comes to rest.
TEST_F(WindowCheck, ABarSlidingInIsJudgedWhereItComesToRest) {
    Math_Question* bar = quiz->getQuestion();
    moveRow({0, bar->getFoot() - 4 - row->getWorldBox().maxY()});
    app.wait(bar->hideQuestion());
    bar->showQuestion();
    app.wait(0.25f);
    ASSERT_LT(quiztest::drawnBarFoot(*quiz), row->getWorldBox().maxY()) << "the bar swings past its foot";
    EXPECT_THAT(lookTwice(), testing::IsEmpty());
}

TEST_F(WindowCheck, APieceOnItsWayOrWhollyOutsideIsNotJudged) {
    moveRow({-row->getWorldBox().minX() - 100, 0});
    row->run(engine::moveBy(1, {100, 0}));
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "on its way in";
    app.wait(1);
    moveRow({-row->getWorldBox().maxX() - 10, 0});
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "wholly outside";
}

// What the child cannot see is not judged: the quiz paused under the lesson's menu, or covered by a popup. Once the
// quiz plays on in sight, the same piece is judged again.
TEST_F(WindowCheck, APieceOfAPausedOrCoveredQuizIsNotJudgedUntilItIsSeenAgain) {
    moveRow({-row->getWorldBox().minX() - 100, 0});
    const auto namesTheRow = testing::Contains(testing::HasSubstr("outside the window: group"));
    for (const auto& [hidden, hide, show] :
         std::vector<std::tuple<const char*, std::function<void()>, std::function<void()>>>{
             {"paused", [this] { quiz->pauseQuiz(); }, [this] { quiz->resumeQuiz(); }},
             {"under a popup", [] { KQAlert::show(KQAlert::Type::SkipGame); },
              [this] { app.find<KQAlert>()->removeFromParent(); }},
         }) {
        SCOPED_TRACE(hidden);
        play::WindowCheck fresh;
        hide();
        app.wait(1);
        EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app), testing::Not(namesTheRow));
        show();
        EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app), namesTheRow);
    }
}

// A popup keeps the quiz from being judged only where it covers it: one drawn under the quiz, one that the quiz holds,
// or one drawn after it but beside the window, hides nothing of it from the child, and what stands cut is named.
TEST_F(WindowCheck, APopupUnderTheQuizOrInsideItDoesNotKeepItsPiecesFromBeingJudged) {
    moveRow({-row->getWorldBox().minX() - 100, 0});
    engine::Node* scene = engine::stage::running();
    for (const auto& [where, parent, z, at] : std::vector<std::tuple<const char*, engine::Node*, int, engine::Vec2>>{
             {"drawn under it", quiz->getParent(), quiz->getZ() - 1, {}},
             {"inside it", quiz, 1000, {}},
             {"beside the window", scene, 1000, {engine::visibleSize().width, 0}},
         }) {
        SCOPED_TRACE(where);
        play::WindowCheck fresh;
        const engine::Ref<KQAlert> alert(KQAlert::show(KQAlert::Type::SkipGame));
        alert->removeFromParent();
        parent->addChild(alert.get(), z);
        alert->setPosition(alert->getPosition() + at);
        app.wait(1);
        EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app),
                    testing::Contains(testing::HasSubstr("outside the window: group")));
        alert->removeFromParent();
    }
}

TEST_F(WindowCheck, APieceThatABarDrawnOverItHidesIsNamedAndOneOnTheBarIsNot) {
    const auto namesTheRow = testing::Contains(testing::HasSubstr("under a layer: group \"Math_Group\""));
    quiz->onShowBottomBar(0, 0.3f);
    app.wait(1);
    moveRow({0, -row->getWorldBox().minY() + 20});
    EXPECT_THAT(lookTwice(), namesTheRow);

    // Laid on the bar itself, a piece is drawn over it.
    play::WindowCheck fresh;
    const engine::Vec2 at = row->getWorldPosition();
    quiz->addChildNodeToBottomPanel(row, 5);
    row->setPosition(row->getParent()->toLocal(at));
    EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app), testing::Not(namesTheRow));
}

using PiecesToTouch = Counting;

TEST_F(PiecesToTouch, APictureLyingOverAnotherIsNamedAndOneBesideItIsNot) {
    play::WindowCheck fresh;
    ASSERT_TRUE(start(*courseEntry("touch-the-red")));
    app.wait(1);
    const Objects pictures = shown<Math_Object>();
    ASSERT_GE(pictures.size(), 2U);
    EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app), testing::IsEmpty()) << "in their rows";
    const engine::Vec2 by = pictures[1]->getWorldPosition() - pictures[0]->getWorldPosition();
    // A width and a half away, two pictures stand apart; a quarter of a width away, one covers the other.
    pictures[0]->setPosition(pictures[0]->getPosition() + by - engine::Vec2{1.5f * pictures[0]->getWidth(), 0});
    EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app), testing::IsEmpty()) << "beside it";
    pictures[0]->setPosition(pictures[0]->getPosition() + engine::Vec2{1.25f * pictures[0]->getWidth(), 0});
    EXPECT_THAT(playtest::lookTwice(fresh, *quiz, app),
                testing::Contains(testing::HasSubstr("over another piece: object")));
}

/// A question bar of so many lines, in a language, as an activity of the course asks it.
struct Bar {
    const char* activity;
    kqhelper::language::LangId language;
    int lines;
};

void PrintTo(const Bar& each, std::ostream* out) {
    *out << each.activity << (each.language == kqhelper::language::Vietnamese ? " in Vietnamese" : "");
}

class BarsFoot : public Counting, public testing::WithParamInterface<Bar> {
protected:
    BarsFoot() : Counting({1024, 768}, GetParam().language) {}
};

// The foot that the window check and the layouts below the bar go by is where the bar is drawn, whatever its lines and
// its language. A bar of more than two lines stretches only the middle of its plate's picture, and its clear margin
// below the shadow stays as it is.
TEST_P(BarsFoot, IsWhereTheBarIsDrawn) {
    ASSERT_TRUE(start(*courseEntry(GetParam().activity)));
    const Math_Question* bar = quiz->getQuestion();
    app.wait(quiz->getQuestion()->showQuestion());
    int lines = 0;
    bar->find("background")->forEachShownInTree([&](engine::Node& part) {
        if (const auto* label = dynamic_cast<const engine::Label*>(&part))
            lines = std::max(lines, label->getLineCount());
    });
    EXPECT_EQ(lines, GetParam().lines);
    // Read off whole rows of pixels, the lowest that the bar draws is at its foot or less than two rows above it: never
    // below it, where a piece may stand, nor so high above it that the room below is lost.
    const float drawnAboveFoot = quiztest::drawnBarFoot(*quiz) - bar->getFoot();
    EXPECT_GE(drawnAboveFoot, 0) << "the bar is drawn below its foot";
    EXPECT_LE(drawnAboveFoot, 1.5f) << "the bar's foot lies below all that it draws";
}

INSTANTIATE_TEST_SUITE_P(Questions, BarsFoot,
                         testing::Values(Bar{"fives-number", kqhelper::language::English, 1},
                                         Bar{"fives-number", kqhelper::language::Vietnamese, 2},
                                         Bar{"trace-numbers-1-3", kqhelper::language::English, 2},
                                         Bar{"length-longer-feet", kqhelper::language::Vietnamese, 1},
                                         Bar{"kilo-word-problem", kqhelper::language::English, 3},
                                         Bar{"kilo-word-problem", kqhelper::language::Vietnamese, 3},
                                         Bar{"litres-poured-out", kqhelper::language::English, 3}),
                         [](const testing::TestParamInfo<Bar>& info) {
                             std::string name = fmt::format("{}_{}", info.param.activity, info.param.lines);
                             std::ranges::replace(name, '-', '_');
                             return info.param.language == kqhelper::language::Vietnamese ? name + "_vi" : name;
                         });

/// Plays of the course in which a piece once stood partly beyond the window, under the question bar or under a layer
/// drawn over it, each with the player who met it there, which the check now finds whole.
struct Play {
    const char* activity;
    play::Player player;
    std::uint32_t seeds;
    std::uint32_t firstSeed = 1;
    engine::Size window{1024, 768};
    kqhelper::language::LangId language = kqhelper::language::English;
};

void PrintTo(const Play& each, std::ostream* out) {
    *out << each.activity;
}

class CourseInTheWindow : public testing::TestWithParam<Play> {};

TEST_P(CourseInTheWindow, EveryPieceIsSeenWholeWhereItLies) {
    const Play& each = GetParam();
    play::Session app({.window = each.window, .language = each.language});
    app.skipFirstRun();
    const std::vector<play::CourseEntry> course = play::readCourse(app);
    const auto entry = std::ranges::find(course, std::string(each.activity), &play::CourseEntry::name);
    ASSERT_NE(entry, course.end());
    const play::FirstPlayState firstPlay(app);
    for (std::uint32_t seed = each.firstSeed; seed < each.firstSeed + each.seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        firstPlay.start(seed);
        EXPECT_EQ(play::playActivity(app, *entry, each.player).outcome, play::Outcome::Finished);
        EXPECT_THAT(missing::list(), testing::IsEmpty());
        missing::clear();
    }
}

constexpr auto right = play::Player::Right;
constexpr auto clumsy = play::Player::Clumsy;

INSTANTIATE_TEST_SUITE_P(
    Quizzes, CourseInTheWindow,
    testing::Values(
        // The tallest towers, from the base line, clear of the bar.
        Play{"length-longer-feet", right, 3}, Play{"length-shorter-feet", right, 3},
        // The ten-frames, risen to make room for the sums.
        Play{"make-ten-frames-13", clumsy, 3}, Play{"make-ten-frames-18", clumsy, 3},
        // A clumsy child drags the lying things past either edge and the towers up under the bar.
        Play{"choose-lined-up", clumsy, 50}, Play{"choose-tallest-tower", clumsy, 50},
        // At 1366x768 a clumsy child drags a lying ruler up under the question bar and lets it go there.
        Play{"length-longer-centimeters", clumsy, 1, 25, {1366, 768}},
        Play{"length-longer-inches", clumsy, 1, 25, {1366, 768}},
        Play{"length-shorter-inches", clumsy, 1, 25, {1366, 768}},
        // The colour pens, which come in from the right edge or the bottom one and stand out past it.
        Play{"colour-the-fish", clumsy, 1}, Play{"pattern-colour-end", clumsy, 1},
        // The pencil dropped into the box that stands on the bottom bar lies over the bar, in both languages.
        Play{"two-drag-the-longer", right, 3}, Play{"two-drag-the-longer", clumsy, 3},
        Play{"two-drag-the-longer", right, 3, 1, {2560, 1080}, kqhelper::language::Vietnamese}),
    [](const testing::TestParamInfo<Play>& info) {
        std::string name = fmt::format("{}_{}_{}", info.param.activity,
                                       info.param.player == play::Player::Right ? "right" : "clumsy", info.index);
        std::ranges::replace(name, '-', '_');
        return name;
    });

}  // namespace
