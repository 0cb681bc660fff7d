// Matching clocks, times and pictures: the test reads every clock and caption as a child does.
#include <map>

#include "ClockReading.h"
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"
#include "quiz/kit/Staging.h"
#include "quiz/types/measurement/MatchingTimeQuiz.h"

namespace {

using clocks::readTime;
using clocks::timeOn;
using math::time::TimeOfDay;

// Reads times from three sources, namely a clock above a slot, a clock inside a piece and a
// caption, and brings them all to TimeOfDay so that the tests can compare them.
class MatchingClocks : public Counting {
protected:
    // The window size is passed through so that a derived fixture can run the same helpers on
    // other screens.
    explicit MatchingClocks(engine::Size window = {1024, 768}) : Counting(window) {}
    /// The clock of a piece: the one it holds, or the time its caption names.
    static std::optional<TimeOfDay> timeOfPiece(Math_Object* piece) {
        std::optional<TimeOfDay> time;
        // The piece's whole tree is searched, since the clock may be nested. The first clock that
        // can be read wins, and the caption is consulted just when none gave a time. ClockBase
        // covers dials and digital clocks alike.
        piece->forEachInTree([&](Node& node) {
            if (auto* clock = dynamic_cast<math::ClockBase*>(&node); clock && !time) time = timeOn(clock);
        });
        return time ? time : readTime(piece->getValueText());
    }
    /// The clock in the card above the slot.
    math::ClockBase* clockAbove(const Math_Slot* slot) {
        // Three conditions single out the card's clock: it is not a direct child of a Math_Object,
        // as a clock held by a piece would be; its centre is within 5 points of the slot's column;
        // and it lies higher, y growing upward.
        const std::vector<math::ClockBase*> clocks = shown<math::ClockBase>([&](math::ClockBase* clock) {
            return !dynamic_cast<Math_Object*>(clock->getParent()) &&
                   std::abs(clock->getWorldPosition().x - slot->getWorldPosition().x) < 5 &&
                   clock->getWorldPosition().y > slot->getWorldPosition().y;
        });
        // A wrong count is reported without leaving the function, as it has to return a value.
        // With no clock the caller gets null and must check for it.
        EXPECT_EQ(clocks.size(), 1u);
        return clocks.empty() ? nullptr : clocks.front();
    }
};

TEST_F(MatchingClocks, EachTimeOrClockGoesUnderTheClockThatShowsTheSameTime) {
    forEach({"match-time-to-clock", "match-time-to-clock-half", "match-time-to-clock-minutes", "match-clock-to-clock",
             "match-clock-to-clock-quarters", "match-clock-to-clock-minutes"},
            [&](const std::string&) {
                const std::vector<Math_Slot*> slots = shown<Math_Slot>();
                ASSERT_FALSE(slots.empty());
                for (Math_Slot* slot : slots) {
                    math::ClockBase* clock = clockAbove(slot);
                    ASSERT_TRUE(clock);
                    const std::optional<TimeOfDay> time = timeOn(clock);
                    ASSERT_TRUE(time);
                    // A piece that names or shows another time is refused; the one that shows this time stays.
                    fill(slot->getWorldPosition(), [&](Math_Object* piece) {
                        const std::optional<TimeOfDay> shown = timeOfPiece(piece);
                        // A piece whose time cannot be read fails the test here; otherwise it
                        // would pass silently as one that simply does not match.
                        EXPECT_TRUE(shown) << piece->getValueText();
                        // Times are compared as a dial shows them, so 3:00 and 15:00 count as the
                        // same. Exact equality would reject a fitting piece that names the other
                        // half of the day.
                        return shown && math::time::looksAlikeOnDial(*shown, *time);
                    });
                }
                expectAccepted();
            });
}

// The pieces to drag lie in the bar, one under each card's column, nudged no more than 15 points toward the middle.
TEST_F(MatchingClocks, ThePiecesToDragLieUnderTheColumnsOfTheCards) {
    forEach(
        {"match-time-to-clock", "match-clock-to-clock-minutes", "match-name-to-picture", "match-picture-to-picture"},
        [&](const std::string&) {
            std::vector<Math_Slot*> slots = shown<Math_Slot>();
            Objects pieces = supply();
            ASSERT_EQ(pieces.size(), slots.size());
            const auto byX = [](const Node* node) { return node->getWorldPosition().x; };
            // Sorting both lists by x pairs piece j with slot j; the order in which they were
            // found need not match.
            std::ranges::sort(slots, {}, byX);
            std::ranges::sort(pieces, {}, byX);
            for (std::size_t j = 0; j < pieces.size(); ++j) {
                const float off = byX(pieces[j]) - byX(slots[j]);
                // Turns the offset so that a positive value means toward the middle. With four
                // pieces the limit is 2.5, so j = 0 and 1 are on the left, where moving right is
                // inward, and j = 2 and 3 have the sign reversed. With three pieces the limit is
                // 2, and the middle one is treated like the right side.
                const float toMiddle = j + 1 < (pieces.size() + 1) / 2.f ? off : -off;
                // The extra point here, and the -1 below, leave room for rounding in the layout.
                EXPECT_LE(std::abs(off), 16) << "piece " << j;
                EXPECT_GE(toMiddle, -1) << "piece " << j << " is nudged away from the middle";
                // The top edge of the piece must be below the bottom edge of its slot, so the two
                // do not overlap in height.
                EXPECT_LT(pieces[j]->getWorldBox().maxY(), slots[j]->getWorldBox().minY()) << "piece " << j;
            }
        });
}

/// On a 4:3, a 16:9 and a wide screen.
class MatchingClocksOnScreen : public MatchingClocks, public testing::WithParamInterface<engine::Size> {
protected:
    // GetParam is a static function in GoogleTest, so it can be called here although the
    // WithParamInterface base is constructed after MatchingClocks.
    MatchingClocksOnScreen() : MatchingClocks(GetParam()) {}
};

// The cards' feet once stood in the foam along the top of the bar of pieces; they stand clear of it, and below the
// question bar.
TEST_P(MatchingClocksOnScreen, TheCardsStandClearOfTheBarsFoamAndTheQuestionBar) {
    // The share of the screen height given to the bar differs between these quizzes. The names
    // must cover those in the list below, since at throws for a name that has no entry.
    const std::map<std::string, float> barShares{{"match-time-to-clock", 0.25f},
                                                 {"match-name-to-picture", 0.25f},
                                                 {"match-clock-to-clock", 0.3f},
                                                 {"match-picture-to-picture", 0.3f}};
    forEach({"match-time-to-clock", "match-name-to-picture", "match-clock-to-clock", "match-picture-to-picture"},
            [&](const std::string& name) {
                // Cards are recognised by the path of their frame picture. If that path changes,
                // the list comes back empty, and the assertion after it keeps the loop from
                // passing without having checked a card.
                const std::vector<ImageView*> cards = shown<ImageView>([](ImageView* view) {
                    return view->getPicture().find("common/frame/square1") != std::string::npos;
                });
                ASSERT_FALSE(cards.empty());
                for (const ImageView* card : cards) {
                    EXPECT_GE(card->getWorldBox().minY(), kit::aboveShore(barShares.at(name)).minY() - 1);
                    EXPECT_LE(card->getWorldBox().maxY(), quiztest::roomTop(*quiz) + 1);
                }
            });
}

// Runs the test once for each size. The widths relative to the height are about 1.33, 1.78 and
// 2.37, which changes how much room the cards have.
INSTANTIATE_TEST_SUITE_P(Screens, MatchingClocksOnScreen,
                         testing::Values(engine::Size{1024, 768}, engine::Size{1366, 768}, engine::Size{2560, 1080}));

TEST_F(MatchingClocks, OneOfTheTwoClocksShowsWhenThePicturedThingIsDone) {
    forEach({"match-clock-to-picture", "match-clock-to-picture-digital", "match-clock-to-picture-digits"},
            [&](const std::string&) {
                // Touch permission tells the two kinds apart: the picture cannot be touched, while
                // the clocks to choose from take a tap.
                const Objects pictures = shown<Math_Object>(
                    [](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::none; });
                ASSERT_EQ(pictures.size(), 1u);
                // The picture's time is a count of minutes from midnight, handed over as minutes
                // with hour 0: 450 becomes 7:30.
                const TimeOfDay when =
                    TimeOfDay::wrapped(0, pictures.front()->getImageSource()->getComparisonValue("time"));
                const Objects clocks =
                    shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
                ASSERT_EQ(clocks.size(), 2u);
                const bool dial = app.find<math::AnalogClock>() != nullptr;
                // A dial shows a morning and an evening time alike, so its wrong clock shows another hour.
                const auto showsWhen = [&](Math_Object* holder) {
                    const std::optional<TimeOfDay> shown = timeOfPiece(holder);
                    EXPECT_TRUE(shown);
                    return shown && (dial ? math::time::looksAlikeOnDial(*shown, when) : *shown == when);
                };
                // Checked before choosing, because with two fitting clocks the choice would
                // succeed and hide that the question has two answers.
                EXPECT_EQ(std::ranges::count_if(clocks, showsWhen), 1);
                choose<Math_Object>(clocks, showsWhen);
            });
}

// Goes through the day in steps of five minutes. For a dial, the other time must look different
// for any hour from 1 to 12 that is not the right one; without a dial it just has to be a
// different time of day, so 3:00 against 15:00 would do.
TEST(MatchingTimeRules, TheWrongClockNeverLooksLikeTheRightOne) {
    for (int minutes = 0; minutes < math::time::minutesInDay; minutes += 5) {
        const TimeOfDay right = TimeOfDay::wrapped(0, minutes);
        for (int hour = 1; hour <= 12; ++hour) {
            // The right time's own dial hour is not a valid input for a wrong clock, so it is
            // skipped.
            if (hour == right.dialHour()) continue;
            EXPECT_FALSE(math::time::looksAlikeOnDial(matching_time::otherTime(right, true, hour), right));
        }
        EXPECT_NE(matching_time::otherTime(right, false, 1), right);
    }
}

}  // namespace

namespace {

// Separates two kinds of bad options. Those in the first table keep the quiz from starting; those
// in the second hold an unknown word, and the quiz still starts but reports the word together with
// the option it stood in.
TEST_F(MatchingClocks, OptionsThatCannotBePlayedAreRefusedAndMisspeltWordsAreNamed) {
    const struct {
        // The options replace parts of a known quiz, and filesOf names the quiz that lends its
        // files, so a refusal comes from the options under test.
        std::string type, filesOf, options;
    } refused[]{
        {"MatchingTimeQuiz", "match-time-to-clock", R"("game": {"clock": {"select": ["analog"]}})"},
        {"MatchingTimeQuiz", "match-time-to-clock",
         R"("game": {"number_pair": {"minimum": 0, "maximum": 0}, "clock": {"select": ["analog"]}})"},
        {"MatchingTimeQuiz", "match-time-to-clock",
         R"("game": {"number_pair": {"minimum": 13, "maximum": 13}, "clock": {"select": ["analog"]}})"},
        {"MatchingTimeQuiz", "match-time-to-clock", R"("game": {"number_pair": {"minimum": 2, "maximum": 2}})"},
        {"MatchingTimeQuiz", "match-time-to-clock",
         R"("game": {"number_pair": {"minimum": 2, "maximum": 2}, "clock": {"select": ["analog"], "round_time": 0}})"},
        // Pictures without the time at which they are done.
        {"MatchingTimeQuiz", "match-name-to-picture",
         R"("game": {"game_type": "clock_picture", "number_pair": {"minimum": 1, "maximum": 1},
                     "clock": {"select": ["analog"]}})"},
        {"FillTimeShowAtClockQuiz", "clock-digits-hour", R"("round_minute": 0)"},
        {"FillTimeShowAtClockQuiz", "clock-digits-hour", R"("number_fill": 0)"},
        {"FillTimeShowAtClockQuiz", "clock-digits-hour", R"("level": "yes")"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith(each.type, each.options, each.filesOf)) << each.options;
    }
    const struct {
        std::string type, filesOf, options, named;
    } misspelt[]{
        {"MatchingTimeQuiz", "match-picture-to-picture",
         R"("game": {"game_type": "clock_clok", "number_pair": {"minimum": 2, "maximum": 2},
                     "clock": {"select": ["analog"]}})",
         "game_type: clock_clok"},
        {"MatchingTimeQuiz", "match-time-to-clock",
         R"("game": {"number_pair": {"minimum": 2, "maximum": 2}, "clock": {"select": ["analogue"]}})",
         "clock.select: analogue"},
        {"MatchingTimeQuiz", "match-clock-to-picture",
         R"("game": {"game_type": "clock_picture", "number_pair": {"minimum": 1, "maximum": 1},
                     "clock": {"select": ["digital"]}, "time": {"show": "semi-text"}})",
         "time.show: semi-text"},
        {"FillTimeShowAtClockQuiz", "clock-digits-hour", R"("fill": "hours")", "fill: hours"},
    };
    for (const auto& each : misspelt) {
        // The list of unknown words is kept outside the quiz and would otherwise carry over from
        // one row to the next, and ElementsAre accepts exactly one entry.
        kit::clearUnknownWords();
        EXPECT_TRUE(startWith(each.type, each.options, each.filesOf, "{}")) << each.options;
        EXPECT_THAT(kit::unknownWords(), testing::ElementsAre(each.named));
    }
    // Empties the shared list once more so that the last row's word is not left for later tests.
    kit::clearUnknownWords();
}

}  // namespace
