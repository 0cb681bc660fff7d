// Writing the time that a dial shows, digit by digit: the test reads the hands as a child does.
#include <set>

#include "CountingFixture.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/types/measurement/Tarn_FillTimeShowAtClockQuiz.h"

namespace {

using math::time::TimeOfDay;

// Each row of the table is one question to fits: may this digit go at this place, given what the
// row already holds and the pieces that remain? The dial is first turned into its readings, so
// 3:15 with 24 hours stands for both 03:15 and 15:15. With _5:15 written, a 1 at place 0 agrees
// with 15:15 and fits; on a 12-hour clock there is no 15:15, and the same 1 is refused. Agreeing
// is not enough: the places still empty must also be fillable from piecesLeft.
TEST(ClockDigitRule, ADigitFitsWhenSomeReadingOfTheDialAgreesAndCanBeFinished) {
    const auto at = [](int hour, int minute) { return TimeOfDay::wrapped(hour, minute); };
    struct Case {
        const char* what;
        TimeOfDay dial;
        bool hours24;
        fill_time::Row row;
        int place;
        int digit;
        // Where pieces run out, this list leaves out the digit being tried. That is why 11:11 with
        // {2, 3} left fails: the first 1 is spent and no second one remains for place 1. In the
        // endless row the tried digit stays in the list.
        std::vector<int> piecesLeft;
        bool endless;
        bool fits;
    };
    const std::vector<Case> cases{
        {"midnight on a 24-hour clock", at(12, 0), true, {0, std::nullopt, 0, 0}, 1, 0, {2, 3, 4}, false, true},
        {"noon on a 24-hour clock", at(0, 0), true, {1, std::nullopt, 0, 0}, 1, 2, {0, 3, 4}, false, true},
        {"morning on a 24-hour clock", at(15, 15), true, {std::nullopt, 3, 1, 5}, 0, 0, {1, 4, 5}, false, true},
        {"afternoon on a 24-hour clock", at(3, 15), true, {std::nullopt, 5, 1, 5}, 0, 1, {0, 4, 6}, false, true},
        {"a 12-hour clock has one reading", at(3, 15), false, {std::nullopt, 5, 1, 5}, 0, 1, {0, 4}, false, false},
        {"a time that the dial does not show", at(7, 30), true, {std::nullopt, 7, 3, 0}, 0, 2, {0, 1}, false, false},
        {"a digit at the wrong place", at(7, 30), false, {0, 7, std::nullopt, 0}, 2, 0, {3, 7}, false, false},
        // 03:15 would fit the dial, but no 3 is left to finish it.
        {"a reading that cannot be finished",
         at(15, 15),
         true,
         {std::nullopt, std::nullopt, 1, 5},
         0,
         0,
         {1, 5, 8},
         false,
         false},
        {"the same with a 3 left", at(15, 15), true, {std::nullopt, std::nullopt, 1, 5}, 0, 0, {3, 5}, false, true},
        // 11:11: one piece that never runs out fills both hour places.
        {"a piece that never runs out",
         at(11, 11),
         false,
         {std::nullopt, std::nullopt, 1, 1},
         0,
         1,
         {1, 2},
         true,
         true},
        {"a piece that runs out", at(11, 11), false, {std::nullopt, std::nullopt, 1, 1}, 0, 1, {2, 3}, false, false},
    };
    for (const Case& each : cases) {
        // The row's words are printed on failure, because all rows share this one expectation and
        // the values alone would not tell which of them broke.
        EXPECT_EQ(fill_time::fits(fill_time::readingsOf(each.dial, each.hours24), each.row, each.place, each.digit,
                                  each.piecesLeft, each.endless),
                  each.fits)
            << each.what;
    }
}

class ClockDigits : public Counting {
protected:
    // Reads the time back from the rotation of the hands, at 30 degrees an hour and 6 degrees a
    // minute. A turn below 360 degrees gives an hour from 0 to 11, so callers must turn 0 into 12
    // themselves and must add the afternoon. A dial has to be on the screen, since the clock is
    // used without a null check.
    TimeOfDay dial() {
        auto* clock = app.find<math::AnalogClock>();
        const float hourTurn = clock->getChildByName("hour")->getRotation();
        const float minuteTurn = clock->getChildByName("minute")->getRotation();
        // The hour is cut off and the minute is rounded. An hour hand at 97.5 degrees is 3.25
        // hours and must read 3, while a minute hand at 89.99 degrees is 14.998 minutes and must
        // read 15, not 14.
        return TimeOfDay::wrapped(static_cast<int>(hourTurn / 30), static_cast<int>(std::round(minuteTurn / 6)));
    }
    /// The four places from the left: a written digit, or an empty place.
    std::vector<Node*> places() {
        std::vector<Node*> found;
        for (Math_Slot* slot : shown<Math_Slot>()) found.push_back(slot);
        // Written digits and answer cards are both Math_Object, so cards have to be filtered out
        // here, and the colon below, or the row would have more than four entries.
        for (Math_Object* label : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
            if (label->getValueText() != ":") found.push_back(label);
        }
        // Slots and labels were collected in two groups. Sorting by x puts them in reading order,
        // which makes an index here mean the same place as an index into digitsOf.
        std::ranges::sort(found, {}, [](Node* node) { return node->getWorldPosition().x; });
        return found;
    }
    // An empty place is a Math_Slot, for which the cast yields null; that is how callers tell a
    // place to fill from a written digit.
    static std::optional<int> digitAt(Node* place) {
        auto* label = dynamic_cast<Math_Object*>(place);
        if (!label) return std::nullopt;
        return numberOn(label);
    }
    // Leading zeros are kept as digits: 9:05 becomes 0, 9, 0, 5.
    static fill_time::Digits digitsOf(TimeOfDay time) {
        return {time.hour() / 10, time.hour() % 10, time.minute() / 10, time.minute() % 10};
    }
    // Finds the joined time by its length, as "15:05" has five characters and a single digit or
    // colon has one. The result stays empty until such a label is shown, which lets the test below
    // wait for it.
    std::string wholeTime() {
        const Objects written = shown<Math_Object>([](Math_Object* o) { return o->getValueText().size() == 5; });
        return written.empty() ? "" : written.front()->getValueText();
    }
};

// Works out from the dial and the written digits which time is wanted, tries one wrong card, then
// fills the empty places from left to right and waits for the whole time to appear.
TEST_F(ClockDigits, TheMissingDigitsOfTheDialsTimeAreAcceptedAndTheWholeTimeIsWritten) {
    forEach(
        {"clock-digits-hour", "clock-digits-both-hours", "clock-digits-half", "clock-digits-quarter-past",
         "clock-digits-quarter-to", "clock-digits-five-minutes", "clock-digits-afternoon", "clock-digits-all"},
        [&](const std::string& name) {
            const bool hours24 = name == "clock-digits-afternoon";
            const TimeOfDay shown = dial();
            // The times the child may write for this dial: on a 24-hour clock, the morning and the afternoon.
            std::vector<TimeOfDay> readings{TimeOfDay::wrapped(shown.hour() == 0 ? 12 : shown.hour(), shown.minute())};
            if (hours24) {
                readings = {TimeOfDay::wrapped(shown.hour() % 12, shown.minute()),
                            TimeOfDay::wrapped(shown.hour() % 12 + 12, shown.minute())};
            }
            std::vector<Node*> row = places();
            ASSERT_EQ(row.size(), 4u);
            // This set and the row above are taken once, before the first drag. A slot in the row
            // goes on counting as empty after a card has landed on it, so agrees judges a reading
            // by the starting position throughout.
            std::set<int> onCards;
            for (Math_Object* card : freeCards()) onCards.insert(numberOn(card));
            EXPECT_EQ(freeCards().size(), 4u);
            // A reading that agrees with what is written, and whose missing digits are on the cards.
            const auto agrees = [&](TimeOfDay reading) {
                const fill_time::Digits digits = digitsOf(reading);
                for (std::size_t place = 0; place < row.size(); ++place) {
                    const std::optional<int> written = digitAt(row[place]);
                    // A written digit must match exactly; for an empty place it is enough that the
                    // digit was on a card at the start.
                    if (written ? *written != digits[place] : !onCards.contains(digits[place])) return false;
                }
                return true;
            };
            // Takes the first reading that agrees, so the morning wins if both would do. For a
            // dial at 3:15 with _5:15 written, 03:15 fails on its second digit and 15:15 is
            // chosen.
            const auto reading = std::ranges::find_if(readings, agrees);
            ASSERT_NE(reading, readings.end()) << "no time of the dial can be written";
            const fill_time::Digits right = digitsOf(*reading);

            bool refusedOne = false;
            for (std::size_t place = 0; place < row.size(); ++place) {
                if (digitAt(row[place])) continue;
                const Vec2 to = row[place]->getWorldPosition();
                // A digit that no reading of the dial has at this place.
                const Objects cards = freeCards();
                // Readings that do not agree are passed over, so a digit that belongs just to a
                // ruled-out reading still counts as wrong. The search may find nothing, in which
                // case the refusal is tried at a later empty place.
                const auto wrong = std::ranges::find_if(cards, [&](Math_Object* card) {
                    return std::ranges::none_of(readings, [&](TimeOfDay each) {
                        return agrees(each) && digitsOf(each)[place] == numberOn(card);
                    });
                });
                if (!refusedOne && wrong != cards.end()) {
                    refusedOne = true;
                    const WeakRef<Math_Object> card = *wrong;
                    const Vec2 from = card->getWorldPosition();
                    expectRefused([&] { app.drag(from, to); }, [&] { return isBack(card, from, to); });
                }
                // The cards are read again for each place, because earlier drags and the refused
                // one have changed which are free or where they lie.
                const Objects now = freeCards();
                const auto fits =
                    std::ranges::find_if(now, [&](Math_Object* c) { return numberOn(c) == right[place]; });
                ASSERT_NE(fits, now.end());
                const WeakRef<Math_Object> card = *fits;
                app.drag(card->getWorldPosition(), to);
                // The turn must finish before the position is checked and before the next card is
                // dragged.
                awaitTurn();
                ASSERT_TRUE(isAt(card, to)) << "the digit that fits does not stay";
                // A placed digit stays put.
                EXPECT_TRUE(card->isLocked());
            }
            // The whole time is written a second after the last digit.
            EXPECT_NEAR(secondsUntil([&] { return !wholeTime().empty(); }), 1, 0.1f);
            const TimeOfDay written = *reading;
            EXPECT_EQ(wholeTime(), math::time::inDigits24(written));
            expectAccepted();
        });
}

TEST_F(ClockDigits, AnAfternoonDialIsWrittenAsATimeOfTheDay) {
    // With every hour drawn, 13 to 23 stay as they are and no hour beyond the day is written.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("FillTimeShowAtClockQuiz", R"("fill": "minute", "level": true)"));
        // The hour is put together from the first two places: a 1 and a 5 give 10 + 5 = 15. An
        // empty place would add nothing.
        int hour = 0;
        for (Node* place : places()) {
            if (const std::optional<int> digit = digitAt(place); digit && place == places()[0]) hour += 10 * *digit;
            if (const std::optional<int> digit = digitAt(place); digit && place == places()[1]) hour += *digit;
        }
        EXPECT_TRUE(hour == 0 || (hour >= 12 && hour <= 23)) << hour;
        // The dial cannot tell 3 from 15, so both sides are compared modulo 12; this also makes a
        // written 0 or 12 match a dial hour of 0.
        EXPECT_EQ(hour % 12, dial().hour() % 12);
    }
}

// Derives the expected opening words from the written hour and compares them with the question,
// over 40 seeds so that different parts of the day come up.
TEST_F(ClockDigits, TheQuestionNamesThePartOfTheDayThatTheTimeIsIn) {
    std::set<std::string> named;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(
            startWith("FillTimeShowAtClockQuiz", R"("fill": "minute", "level": true)", "clock-digits-afternoon"));
        const std::vector<Node*> row = places();
        const int hour = 10 * digitAt(row[0]).value_or(0) + digitAt(row[1]).value_or(0);
        // As the day's table parts it: 22:15 is the night, and 12:30 noon.
        const std::string part = hour >= 22 || hour == 0 ? "At night"
                                 : hour >= 19            ? "In the evening"
                                 : hour >= 13            ? "After noon"
                                                         : "At noon";
        EXPECT_TRUE(question().starts_with(part)) << hour << ": " << question();
        named.insert(part);
    }
    // Requires all four parts to have been drawn. Without this the loop could pass while one part
    // of the day was never tested.
    EXPECT_EQ(named, (std::set<std::string>{"After noon", "In the evening", "At night", "At noon"}));
}

}  // namespace

namespace {

// Records at which index among the free cards the right digit lies, over 12 seeds, and asks for at
// least two different indexes. Fixed seeds keep the outcome repeatable.
TEST_F(ClockDigits, TheRightDigitIsNotAlwaysInOnePlaceOfTheColumn) {
    std::set<std::ptrdiff_t> columnPlaces;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("FillTimeShowAtClockQuiz", R"("fill": "minute", "round_minute": 5)"));
        const TimeOfDay shown = dial();
        const std::vector<Node*> row = places();
        const auto empty = std::ranges::find_if(row, [](Node* place) { return !digitAt(place); });
        ASSERT_NE(empty, row.end());
        // The distance from the start of the row is the place number. With a minute digit to fill,
        // it does not matter here that dial gives 0 where the row says 12.
        const int right = digitsOf(shown)[empty - row.begin()];
        const Objects cards = freeCards();
        const auto card = std::ranges::find_if(cards, [&](Math_Object* each) { return numberOn(each) == right; });
        ASSERT_NE(card, cards.end());
        columnPlaces.insert(card - cards.begin());
    }
    EXPECT_GT(columnPlaces.size(), 1u);
}

}  // namespace
