// Each test reads the clock as a child does, from its hands or its digits, and never asks for a hint.
#include <regex>
#include <set>

#include "ClockReading.h"
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/kqhelper/Language.h"
#include "core/media/GAFAnimation.h"
#include "engine/widgets/Text.h"
#include "lesson/QuizFactory.h"
#include "quiz/content/model/LessonData.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/content/widgets/Calendar.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"
#include "quiz/framework/Feedback.h"
#include "quiz/kit/Staging.h"
#include "quiz/types/measurement/Kiro_ReadClockAndWriteTime.h"

namespace {

using clocks::readTime;
using math::time::TimeOfDay;

// The clock tests share this reading of the screen: clockTime gives the time the child sees, asks
// tells which kind of question stands above it, and each test works out the right answer from
// those two instead of taking it from the quiz. The quiz started last is the one read, so both are
// to be called anew after each start.
class Clocks : public Counting {
protected:
    // The result is empty for a clock whose time cannot be read, which the tests with a covered
    // clock use to find the one that is asked for.
    static std::optional<TimeOfDay> timeOn(math::ClockBase* clock) { return clocks::timeOn(clock); }
    /// The time on the one clock of the screen.
    TimeOfDay clockTime() {
        // A dial is looked for first, and the digital clock is read only where the screen has no
        // dial.
        if (auto* dial = app.find<math::AnalogClock>()) {
            // The hour hand turns 30 degrees an hour and creeps on between the hours, so its turn
            // is cut down and not rounded: at 5:30 it stands at 165 degrees, 165 / 30 is 5.5, and
            // the hour is 5. The minute hand turns 6 degrees a minute and is rounded, so that a
            // turn of 179.99 still reads as 30.
            const float hourTurn = dial->getChildByName("hour")->getRotation();
            const float minuteTurn = dial->getChildByName("minute")->getRotation();
            // The hands do not tell morning from evening, so a time read here is compared by
            // dialHour or looksAlikeOnDial and not by its hour of the day.
            return TimeOfDay::wrapped(static_cast<int>(hourTurn / 30), static_cast<int>(std::round(minuteTurn / 6)));
        }
        auto* digital = app.find<math::DigitalClock>();
        EXPECT_TRUE(digital);
        // The first text of the clock that reads as a time is kept. Texts that do not read as one
        // leave this empty, and the search goes on to the next.
        std::optional<TimeOfDay> time;
        digital->forEachInTree([&](Node& node) {
            if (auto* text = dynamic_cast<engine::Text*>(&node); text && !time) time = readTime(text->getText());
        });
        EXPECT_TRUE(time);
        // An ASSERT cannot be used in a function that returns a value, so a clock without a
        // readable time marks the test as failed above and hands back a default time.
        return time.value_or(TimeOfDay{});
    }
    // The match is a plain search for the words as they are written, capitals included, so it
    // follows the wording of the English questions and changes with it.
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
};

// No frame runs between showMissingNumber and the last check, so a mask that faded out over some
// frames would fail here. The turn of 90 degrees is the place of the 3 on the dial, 3 times 30.
TEST_F(Clocks, AMaskedNumberIsUncoveredAtOnce) {
    auto* clock = app.show(make<math::AnalogClock>());
    clock->setMissingNumber(3);
    app.step();
    Node* mask = clock->getChildByName("mask_number");
    ASSERT_TRUE(mask->isVisible());
    EXPECT_FLOAT_EQ(mask->getRotation(), 90);
    clock->showMissingNumber();
    EXPECT_FALSE(mask->isVisible());
}

// The right time starts as the one on the clock and is moved only if the question says "later" or
// "earlier". With 11:00 on the dial and 2 hours later it becomes 13:00, and the button for 1
// o'clock fits, since the two look alike on a dial.
TEST_F(Clocks, TheTimeIsReadOffTheClockAndCountedOnByTheHoursAsked) {
    forEach({"clock-read-oclock", "clock-read-oclock-digital", "clock-read-oclock-words", "clock-read-half",
             "clock-read-half-words", "clock-read-quarters", "clock-read-24-hours", "clock-hours-later",
             "clock-hours-earlier", "clock-hours-later-past-twelve", "clock-hours-later-24-hours"},
            [&](const std::string&) {
                TimeOfDay right = clockTime();
                if (asks("later")) right = right.plusHours(numberInQuestion());
                if (asks("earlier")) right = right.plusHours(-numberInQuestion());
                // Exactly one button names the time, as the dial shows it; a caption that names no time is a fault.
                choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                    const std::optional<TimeOfDay> time = readTime(button->getTextString());
                    EXPECT_TRUE(time) << button->getTextString();
                    return time && math::time::looksAlikeOnDial(*time, right);
                });
            });
}

// A lesson of halves or quarters shows each of its minutes, the hour itself too, also where the time shown is asked.
TEST_F(Clocks, ALessonOfHalvesOrQuartersShowsEachOfItsMinutesAndA24HourClockIsReadAsA12HourTime) {
    // Each lesson stands beside the exact set of minutes that its clocks have to show over the
    // seeds.
    for (const auto& [name, minutes] :
         std::initializer_list<std::pair<std::string, std::set<int>>>{{"clock-read-half", {0, 30}},
                                                                      {"clock-read-quarters", {0, 15, 30, 45}},
                                                                      {"clock-read-24-hours", {0, 15, 30, 45}}}) {
        // The minutes are gathered over all sixteen seeds of one lesson. The seeds are fixed, so
        // the same clocks come up in each run and the comparison below does not depend on luck.
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(name + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(start(*courseEntry(name)));
            seen.insert(clockTime().minute());
            // The captions are looked at only in the 24-hour lesson; the other two are here for
            // their minutes alone.
            if (name != "clock-read-24-hours") continue;
            // "19:15" on the clock, and "7:15 p.m." on a button: not the clock's own writing to match.
            for (Math_Answer* button : shown<Math_Answer>()) {
                const std::string caption = button->getTextString();
                EXPECT_TRUE(caption.ends_with("a.m.") || caption.ends_with("p.m.")) << caption;
            }
        }
        // Comparing whole sets catches both faults: a minute of the lesson that never comes up,
        // and a minute that is not the lesson's, such as 15 in the lesson of halves.
        EXPECT_EQ(seen, minutes) << name;
    }
}

// A lesson whose clocks show one minute offers no other: "2 o'clock" beside "5:30" would be found by its minutes.
TEST_F(Clocks, ALessonOfOneMinuteOffersOnlyThatMinute) {
    // The three lessons write their times in different ways, so each caption goes through
    // readTime, and the minute is compared instead of the text.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (const char* name : {"clock-read-oclock", "clock-read-oclock-digital", "clock-read-oclock-words"}) {
            SCOPED_TRACE(std::string(name) + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(start(*courseEntry(name)));
            ASSERT_EQ(shown<Math_Answer>().size(), 3u);
            for (Math_Answer* button : shown<Math_Answer>()) {
                const std::optional<TimeOfDay> time = readTime(button->getTextString());
                // This has to stop the test, since the next line reads the minute out of the
                // optional.
                ASSERT_TRUE(time) << button->getTextString();
                EXPECT_EQ(time->minute(), 0) << button->getTextString();
            }
        }
    }
}

// The wrong times are at hours of their own, each other than the right one's and than one another's on the dial, with
// the shown minute, or, where the lesson draws its minutes, with a minute drawn for each.
TEST_F(Clocks, EachWrongTimeIsAtAnHourOfItsOwn) {
    // The number beside a lesson is the step of its minutes. 0 means that a wrong time keeps the
    // minute of the right one; 15 or 30 means that a wrong time may have a minute of its own,
    // which has to be a multiple of the step.
    for (const auto& [name, step] :
         std::initializer_list<std::pair<std::string, int>>{{"clock-read-oclock", 0},
                                                            {"clock-hours-later", 0},
                                                            {"clock-read-quarters", 15},
                                                            {"clock-read-24-hours", 15},
                                                            {"clock-hours-later-past-twelve", 30}}) {
        // This is gathered over all the seeds, because a single play of a lesson with drawn
        // minutes may by chance give the wrong times the same minute as the right one.
        bool otherMinute = false;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(name + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(start(*courseEntry(name)));
            TimeOfDay right = clockTime();
            // Among these lessons the only questions that move the time ask for a later one, so
            // nothing is taken off for "earlier" here.
            if (asks("later")) right = right.plusHours(numberInQuestion());
            std::vector<TimeOfDay> times;
            for (Math_Answer* button : shown<Math_Answer>()) {
                const std::optional<TimeOfDay> time = readTime(button->getTextString());
                ASSERT_TRUE(time) << button->getTextString();
                times.push_back(*time);
            }
            ASSERT_EQ(times.size(), 3u);
            // The hours are taken as the dial shows them, so 3:00 and 15:00 fall together in the
            // set and leave it with fewer than three.
            std::set<int> hours;
            for (const TimeOfDay time : times) hours.insert(time.dialHour());
            EXPECT_EQ(hours.size(), 3u) << "two times share an hour";
            for (const TimeOfDay time : times) {
                // The right time is among the three buttons and is passed over, so that the checks
                // below judge the wrong ones only.
                if (math::time::looksAlikeOnDial(time, right)) continue;
                if (step == 0) {
                    EXPECT_EQ(time.minute(), right.minute()) << "a wrong time has a minute of its own";
                } else {
                    // With a step of 30, 4:00 and 4:30 pass and 4:15 fails, as 15 % 30 is 15.
                    EXPECT_EQ(time.minute() % step, 0) << "a wrong time's minute is none of the lesson's";
                }
                otherMinute = otherMinute || time.minute() != right.minute();
            }
        }
        // This checks both ways: a lesson of step 0 must never have shown another minute, and a
        // lesson with a step must have shown one at least once in its twenty plays.
        EXPECT_EQ(otherMinute, step > 0) << name << ": the wrong minutes are not drawn each";
    }
}

// A digital clock's time is offered in another way than its digits, in words ("02:00" as "2 o'clock") or as a 12-hour
// time ("19:15" as "7:15 p.m."), so that no button is found by matching the digits: in every activity that reads one.
TEST_F(Clocks, NoButtonWritesTheTimeOfADigitalClockInItsOwnDigits) {
    // Two ways of writing a time are brought to the same form by keeping the digits and dropping
    // the zeros in front. "02:00" and "2:00" both become "200" and would count as a match, while
    // "2 o'clock" becomes "2", and "7:15 p.m." becomes "715" beside the "1915" of "19:15".
    const auto digits = [](std::string text) {
        std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
        // With nothing but zeros, as in "00:00", the search finds no place and gives npos, on
        // which substr would throw. The smaller of it and the size gives an empty string instead.
        return text.substr(std::min(text.find_first_not_of('0'), text.size()));
    };
    // Counts the plays that were really compared, so that the test cannot pass by finding no
    // digital clock at all.
    int read = 0;
    for (const play::CourseEntry& entry : course()) {
        if (entry.type() != "Kiro_ReadClockAndWriteTime") continue;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(entry.name() + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(start(entry));
            auto* digital = app.find<math::DigitalClock>();
            // Whether an activity reads a digital clock is seen from its first play. If it does
            // not, its other seeds are left out, and the outer loop goes on to the next activity.
            if (!digital || !asks("clock show")) break;
            ++read;
            std::string onClock;
            digital->forEachInTree([&](Node& node) {
                // The first text on the clock that is not empty is taken as its digits; later ones
                // are left alone.
                if (auto* text = dynamic_cast<engine::Text*>(&node); text && onClock.empty()) onClock = text->getText();
            });
            for (Math_Answer* button : shown<Math_Answer>())
                EXPECT_NE(digits(button->getTextString()), digits(onClock))
                    << button->getTextString() << " for " << onClock;
        }
    }
    // Two activities of this type are expected to read a digital clock, with eight seeds each.
    // When the course gains or loses one, this number has to change with it.
    EXPECT_EQ(read, 2 * 8) << "the activities that read a digital clock";
}

/// The texts of the month's page, as a child sees them.
class CalendarPage : public Clocks {
protected:
    // The page is walked anew at each call, so the texts are those of the calendar on the screen
    // at that moment. Numbers, weekday headings and other writing come mixed, and the callers tell
    // them apart by the first character.
    std::vector<engine::Text*> texts() {
        std::vector<engine::Text*> found;
        app.find<math::calendar::Calendar>()->forEachInTree([&](Node& node) {
            if (auto* text = dynamic_cast<engine::Text*>(&node)) found.push_back(text);
        });
        return found;
    }
    /// The heading of the column, such as "Mon".
    engine::Text* headingOver(const engine::Text* day) {
        // Stays null when no text fits, which is what a caller gets for a text with no lettering
        // above it in its column.
        engine::Text* heading = nullptr;
        for (engine::Text* text : texts()) {
            // A heading begins with a letter, stands higher than the day (y grows upwards) and is
            // within 5 units of it sideways. Of several such texts the lowest one wins, so a title
            // that happens to stand over the same column does not hide the weekday below it.
            if (std::isalpha(text->getText()[0]) && text->getWorldPosition().y > day->getWorldPosition().y &&
                std::abs(text->getWorldPosition().x - day->getWorldPosition().x) < 5 &&
                (!heading || text->getWorldPosition().y < heading->getWorldPosition().y)) {
                heading = text;
            }
        }
        return heading;
    }
    /// The days under a heading, from the top.
    std::vector<int> daysUnder(const engine::Text* heading) {
        std::vector<engine::Text*> column;
        for (engine::Text* text : texts()) {
            // Headings are compared as pointers, so the one passed in has to come from the same
            // page that is on the screen now.
            if (std::isdigit(text->getText()[0]) && headingOver(text) == heading) column.push_back(text);
        }
        // The highest day comes first, since y grows upwards. The order in which the page holds
        // its texts therefore does not matter, and the first entry is the first such weekday of
        // the month.
        std::ranges::sort(column, std::greater{}, [](engine::Text* text) { return text->getWorldPosition().y; });
        std::vector<int> days;
        for (const engine::Text* text : column) days.push_back(std::stoi(text->getText()));
        return days;
    }
};

// The question is of one of two kinds. Either it names a date, whose column heading is looked up,
// or it names a weekday and its place, and the date is counted down that column.
TEST_F(CalendarPage, TheWeekdayOfADateAndTheDateOfAWeekdayAreReadOffThePage) {
    forEach({"calendar-weekday-first", "calendar-weekday-last", "calendar-weekday-any", "calendar-weekday-unmarked",
             "calendar-nth-weekday", "calendar-nth-weekday-sunday-first"},
            [&](const std::string& activity) {
                // The one number is the date in the first kind of question and the place in the
                // second: 3 for "the 3rd Sunday". A second number would leave open which of them
                // is meant.
                const std::vector<int> numbers = numbersIn(question());
                ASSERT_EQ(numbers.size(), 1u);
                // The first and the last date are the page's own first and last day.
                int lastDay = 0;
                // The last day is the largest number on the page, so it follows the length of the
                // month that was drawn.
                for (const engine::Text* text : texts()) {
                    if (std::isdigit(text->getText()[0])) lastDay = std::max(lastDay, std::stoi(text->getText()));
                }
                if (activity == "calendar-weekday-first") {
                    EXPECT_EQ(numbers.front(), 1);
                } else if (activity == "calendar-weekday-last") {
                    EXPECT_EQ(numbers.front(), lastDay);
                }
                if (asks("day of the week")) {
                    const std::vector<engine::Text*> page = texts();
                    // The date is matched as a whole text, so 1 does not find 10 or 21.
                    const auto day = std::ranges::find_if(
                        page, [&](engine::Text* text) { return text->getText() == std::to_string(numbers.front()); });
                    ASSERT_NE(day, page.end());
                    // The heading is a short form such as "Mon", and the right button is the one
                    // whose caption begins with it, which fits "Monday".
                    const std::string heading = headingOver(*day)->getText();
                    return choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                        return button->getTextString().starts_with(heading);
                    });
                }
                // "Which date is the 3rd Sunday?": the third day down the column of "Sun".
                engine::Text* heading = nullptr;
                for (engine::Text* text : texts()) {
                    // The headings are three letters long, and "Sun" is found inside "Sunday" in
                    // the question. The length keeps longer writing on the page, such as a title
                    // with a month and a year, from being taken for a heading.
                    if (std::isalpha(text->getText()[0]) && text->getText().size() == 3 && asks(text->getText())) {
                        heading = text;
                    }
                }
                ASSERT_TRUE(heading);
                const std::vector<int> days = daysUnder(heading);
                // A place beyond the end of the column, such as a 5th Sunday in a month with four,
                // has to stop here, as the next line would read past the vector.
                ASSERT_LE(numbers.front(), std::ssize(days));
                // Places count from 1 and the vector from 0, so the 3rd Sunday is days[2].
                const int right = days[numbers.front() - 1];
                choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                    return numbersIn(button->getTextString()) == std::vector{right};
                });
            });
}

// Three sizes are asked for: one bound by its width, one by its height, and one larger than the
// screen, which is bound by the room there is. In each the page keeps its shape, so only the
// tighter side is met exactly.
TEST_F(CalendarPage, AnAuthorsSizeIsFilledAsFarAsThePagesShapeAndTheRoomAboveTheAnswersLet) {
    // The month is drawn anew each time, and its weeks give the page its shape.
    const auto pageWith = [&](const std::string& size) {
        // This is an EXPECT because the lambda returns a size. An empty string gives a game
        // without a calendar_size, which plays at the size the quiz picks by itself.
        EXPECT_TRUE(startWith("Tarn_Calendar", R"("game": {)" + size + "}", "calendar-weekday-first"));
        return app.find<math::calendar::Calendar>()->getContentSize();
    };
    // The width is the tighter side: the page fills the 300 and stays lower than the 400 it was
    // allowed.
    const Size narrow = pageWith(R"("calendar_size": {"width": 300, "height": 400})");
    EXPECT_NEAR(narrow.width, 300, 0.5f);
    EXPECT_LT(narrow.height, 400);
    // Now the height binds: 150 is filled, and the page is narrower than 600.
    const Size low = pageWith(R"("calendar_size": {"width": 600, "height": 150})");
    EXPECT_NEAR(low.height, 150, 0.5f);
    EXPECT_LT(low.width, 600);
    // The page without an author's size is the measure for the huge one: it shows how much room
    // the quiz finds above the answers.
    const Size room = pageWith("");
    const Size huge = pageWith(R"("calendar_size": {"width": 5000, "height": 5000})");
    EXPECT_LE(huge.width, visibleSize().width);
    EXPECT_LE(huge.height, 0.7f * visibleSize().height);
    // The two pages may show months with different numbers of weeks and so differ in shape, which
    // is why a tenth is allowed between their heights.
    EXPECT_GT(huge.height, 0.9f * room.height);
}

TEST_F(CalendarPage, AWeekdaysPlaceIsSaidInWordsInVietnamese) {
    // "Chủ nhật thứ 3" would read as two weekdays.
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    // Several seeds are played so that different places and weekdays are asked for.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("calendar-nth-weekday")));
        const std::string asked = question();
        // No numeral may be left in the question, since the place has to be written as a word.
        EXPECT_TRUE(numbersIn(asked).empty()) << asked;
        EXPECT_TRUE(
            std::ranges::any_of(std::vector<std::string>{"thứ nhất", "thứ hai", "thứ ba", "thứ tư", "thứ năm"},
                                [&](const std::string& place) { return asked.find(place) != std::string::npos; }))
            << asked;
    }
    // The language is set by a free function and not on the quiz, so it is put back here for
    // whatever is played next.
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

// The right button is tapped and looked at twice: while the animal is tinted, and after its colour
// has come back. No tick may stand on the screen at either moment.
TEST_F(Clocks, TheRightAnswerTurnsGreenAndIsMarkedByNoTick) {
    // A tick beside the caption once covered the hours of "06:00" on the dolphin, or the button beside it.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("clock-hours-later")));
        const auto buttons = shown<Math_Answer>();
        const auto right = std::ranges::find_if(buttons, [](Math_Answer* each) { return each->isCorrect(); });
        ASSERT_NE(right, buttons.end());
        // The animal is the animation that hangs directly on the right button, so those of the
        // other buttons are left out.
        const auto animals = shown<GAFAnimation>([&](GAFAnimation* each) { return each->getParent() == *right; });
        ASSERT_EQ(animals.size(), 1u);
        app.tap(*right);
        // The two waits stand on either side of the end of the tint: it must still be there 0.4
        // seconds after the tap and be gone by 0.8. If the feedback is made longer or shorter,
        // both have to be looked at again.
        app.wait(0.4f);
        EXPECT_EQ(animals.front()->getColor(), math::feedback::rightTint);
        EXPECT_TRUE(ticks().empty());
        app.wait(0.4f);
        EXPECT_EQ(animals.front()->getColor(), engine::colors::white);
        EXPECT_TRUE(ticks().empty());
    }
}

// The test finds the named card in one of three rings of names, steps one place on or back, and
// drags the card with that name into the slot. It also listens to the sounds, to check that the
// card speaks before the praise.
TEST_F(Clocks, TheDayMonthOrSeasonJustBeforeOrAfterTheNamedOneGoesIntoThePlace) {
    // Each list is a ring, in which the last name is followed by the first. No name, whole or cut
    // to three letters, stands in two of them, so the name alone tells which ring is meant.
    const std::vector<std::vector<std::string>> orders{
        {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
         "December"},
        {"Spring", "Summer", "Fall", "Winter"}};
    forEach(
        {"day-comes-after", "day-comes-before", "day-comes-either", "month-comes-after", "month-comes-either",
         "season-comes-either"},
        [&](const std::string&) {
            // The named card stands to the right of the sentence, and cannot be dragged.
            const Objects named = shown<Math_Object>([](Math_Object* o) { return !isCard(o); });
            ASSERT_EQ(named.size(), 1u);
            const std::string name = named.front()->getValueText();
            // The sentence gives the direction, and the line below makes sure that a sentence
            // without "after" does say "before", so that -1 is never just a fallback.
            const int step = app.findText("comes just after") ? 1 : -1;
            ASSERT_TRUE(step == 1 || app.findText("comes just before"));
            // Short names are the first three letters of the whole ones, and every card has them.
            const bool shortNames =
                std::ranges::all_of(freeCards(), [](Math_Object* card) { return card->getValueText().size() == 3; });
            std::string right;
            for (const auto& order : orders) {
                for (std::size_t i = 0; i < order.size(); ++i) {
                    if ((shortNames ? order[i].substr(0, 3) : order[i]) == name) {
                        // The size is added before the step so that going back from the first name
                        // stays above zero in unsigned arithmetic. Before Monday is (0 + 7 - 1) %
                        // 7 = 6, Sunday; after Sunday is (6 + 7 + 1) % 7 = 0, Monday.
                        const std::string& whole = order[(i + order.size() + step) % order.size()];
                        right = shortNames ? whole.substr(0, 3) : whole;
                    }
                }
            }
            // A name that is in none of the rings leaves this empty and stops the test before it
            // looks for a card without a name.
            ASSERT_FALSE(right.empty()) << name;
            // The card placed says its name, and the praise comes after it.
            const Objects all = freeCards();
            const auto rightCard =
                std::ranges::find_if(all, [&](Math_Object* card) { return card->getValueText() == right; });
            ASSERT_NE(rightCard, all.end());
            const std::vector<std::string> voice = (*rightCard)->getImageSource()->getAudios("name_1");
            // The first of these sounds is looked for below, and front() needs at least one to be
            // there.
            ASSERT_FALSE(voice.empty());
            std::vector<std::string> heard;
            const Owner ear;
            // Listening begins before the card is moved, since its name may start as soon as it is
            // in its place. The files are kept in the order in which they started.
            events::on(ear, audio::startedEvent, [&](const Value& file) { heard.push_back(file.asString()); });
            fill(shown<Math_Slot>().front()->getWorldPosition(),
                 [&](Math_Object* card) { return card->getValueText() == right; });
            expectAccepted();
            const auto said = std::ranges::find_if(
                heard, [&](const std::string& file) { return file.find(voice.front()) != std::string::npos; });
            const auto praised = std::ranges::find_if(
                heard, [](const std::string& file) { return file.find("/celeb/Compliment_") != std::string::npos; });
            // Both searches give the first hit, so the order of the two places is the order of the
            // sounds. If no praise was heard, praised is the end of the list, and any place at
            // which the name was heard comes before it.
            EXPECT_TRUE(said != heard.end() && said < praised) << "the card does not say its name before the praise";
        });
}

/// Where the time types' rules place their pieces and how they write them, at 1024x768: a row for each figure.
TEST_F(Clocks, ThePiecesStandAndAreWrittenAsTheRulesSay) {
    // One row of the table: which activity to start, what is measured in it, and how far the
    // measure may lie from the rule.
    struct Case {
        std::string activity;
        std::string what;
        /// What is measured on the screen, and what the rules give.
        std::function<std::pair<float, float>()> measure;
        // The allowed distance, in the unit of the measure. It is 0 for rows that answer yes or no
        // or that must be met exactly.
        float within = 1;
    };
    const float height = engine::visibleSize().height;
    // Finds the first visible label that begins with "+", such as the hours written by a picture.
    // Without one the test is marked as failed and null is returned, and the rows that use it then
    // measure 0 instead of reading through the pointer.
    const auto hoursLabel = [&]() -> engine::Label* {
        for (engine::Label* label : app.findAll<engine::Label>()) {
            if (label->isVisible() && label->getText().starts_with("+")) return label;
        }
        ADD_FAILURE() << "no hours are written";
        return nullptr;
    };
    // The measures are functions and not numbers, because the pieces exist only after the row's
    // activity has been started in the loop below.
    const std::vector<Case> cases{
        {"day-comes-after", "the place for the day at 0.62 of the height",
         [&] { return std::pair(shown<Math_Slot>().front()->getWorldPosition().y, 0.62f * height); }},
        {"day-comes-after", "a day's name at a quarter of its card's height of 110",
         [&] { return std::pair(freeCards().front()->getValueTextSize(), 0.25f * 110); }},
        {"how-long-end", "the hours written red",
         [&] {
             // A colour has no distance to a rule, so it is turned into 1 for red and 0 for
             // anything else, and compared with 1.
             const engine::Label* label = hoursLabel();
             return std::pair(label && label->getTextColor() == Math_Quiz::getColor4B("red") ? 1.f : 0.f, 1.f);
         },
         0},
        {"how-long-end", "the hours in a white edge of 2",
         [&] {
             const engine::Label* label = hoursLabel();
             return std::pair(label ? label->getOutlineWidth() : 0.f, 2.f);
         },
         0},
    };
    for (const Case& each : cases) {
        // Each row starts its activity anew, also where two rows share one, so no row sees what
        // another has left behind.
        forEach({each.activity}, [&](auto) {
            const auto [measured, rule] = each.measure();
            EXPECT_NEAR(measured, rule, each.within) << each.what;
        });
    }
}

// A wrong button is tapped first and then the right one. The number has to stay covered through
// the first tap and to show after the second, while the quiz still stands at the answered
// question.
TEST_F(Clocks, TheHiddenNumberIsTheOneTheHourHandPointsAtAndShowsOnceFound) {
    forEach({"clock-missing-number", "clock-missing-number-small"}, [&](const std::string&) {
        const TimeOfDay time = clockTime();
        // On the full hour the hour hand points straight at a number, so the hour read from the
        // dial is the number that is hidden. At any other minute it would point between two.
        ASSERT_EQ(time.minute(), 0);
        const int hidden = time.dialHour();
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        std::set<std::string> numbers;
        for (Math_Answer* button : buttons) numbers.insert(button->getTextString());
        EXPECT_EQ(numbers.size(), buttons.size()) << "the numbers offered differ";
        // The cover is recognised by its "?" anywhere on the screen. Being visible in the tree
        // also counts parents that are hidden, so a mask hidden as a whole takes its "?" along.
        const auto covered = [&] {
            return !app.findAll([](Node& node) {
                           auto* text = dynamic_cast<engine::Text*>(&node);
                           return text && text->getText() == "?" && node.isVisibleInTree();
                       })
                        .empty();
        };
        ASSERT_TRUE(covered());
        const auto right = std::ranges::find(buttons, std::to_string(hidden), &Math_Answer::getTextString);
        ASSERT_NE(right, buttons.end());
        // If the right button is the first, the last is taken as the wrong one, and otherwise the
        // first. With two or more buttons, whose numbers were found to differ above, this is never
        // the right one.
        Math_Answer* wrong = buttons.front() == *right ? buttons.back() : buttons.front();
        expectRefused([&] { app.tap(wrong); }, [&] { return showsWrong(wrong); });
        EXPECT_TRUE(covered());
        app.tap(*right);
        // Found, the number shows again before the quiz moves on.
        EXPECT_TRUE(app.waitUntil([&] { return !covered(); }, 1));
        // The state shows that the number came back while the quiz was still on this question, and
        // not because a new one was drawn.
        EXPECT_EQ(quiz->getState(), State::answered);
        expectAccepted();
    });
}

TEST_F(Clocks, EveryOpenPartOfTheMissingNumbersQuestionNamesAnAnswer) {
    // "Which number is missing: <missing:0>, <name_1:1> or <number_text:2>?", keys that a number has and has not.
    const play::CourseEntry* entry = courseEntry("clock-missing-number");
    ASSERT_TRUE(entry);
    // The activity's files have to be in place before they are copied from its folder.
    play::installFiles(*entry);
    const TemporaryFolder folder;
    // The question is changed in a copy, so the course's own files stay as they are for the other
    // tests.
    std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
    // The template holds three open parts, at orders 1, 3 and 5, and each is filled by the entry
    // of "optional" with the same order. Their indexes 0, 1 and 2 pick the answer that each part
    // names. The stream is a temporary that closes at the end of the statement, so the file is
    // complete before the quiz is started.
    std::ofstream(folder.path() + "question.json") << R"({"question": [{"value": [{
        "template": [{"type": "template", "order": 0, "text": "Which number is missing:"},
                     {"type": "optional", "order": 1}, {"type": "template", "order": 2, "text": ","},
                     {"type": "optional", "order": 3}, {"type": "template", "order": 4, "text": "or"},
                     {"type": "optional", "order": 5}],
        "optional": [{"order": 1, "index": 0, "type": "missing"}, {"order": 3, "index": 1, "type": "name_1"},
                     {"order": 5, "index": 2, "type": "number_text"}], "ending": "?"}]}]})";
    ASSERT_TRUE(start(play::entryInFolder(folder.path(), "MissingInClockFaceQuiz")));
    const std::vector<int> asked = numbersIn(question());
    // Fewer than two numbers would mean that parts were not filled in. This also makes front()
    // below sound to call.
    ASSERT_GE(asked.size(), 2u) << question();
    EXPECT_EQ(asked.front(), clockTime().dialHour()) << "the right number comes first";
    std::set<int> offered;
    // The buttons are read as numbers, so that the comparison is with what the question says and
    // not with how a caption is written.
    for (Math_Answer* button : shown<Math_Answer>()) offered.insert(numbersIn(button->getTextString()).front());
    for (const int number : asked) EXPECT_TRUE(offered.contains(number)) << question();
    // An open part that was filled with nothing would leave the spaces on both of its sides next
    // to each other.
    EXPECT_THAT(question(), testing::Not(testing::HasSubstr("  "))) << "no part is left blank";
}

// The test first reads the screen into things, each a picture with its two clocks, and checks how
// they lie. It then answers by the kind of question: which picture takes longer or less time, how
// many hours one takes, or what time a covered clock hides.
TEST_F(Clocks, HowLongAThingTakesIsReadOffItsTwoClocks) {
    forEach({"how-long-longer", "how-long-shorter", "how-long-hours", "how-long-start", "how-long-end",
             "how-long-end-words"},
            [&](const std::string&) {
                // Each picture's clocks, its start and its end by the word under each; a covered one is what is
                // asked. Nothing of them covers the picture, another clock or a word, and a clock is as large as
                // the clock quizzes' own.
                struct Thing {
                    Math_Object* picture;
                    // Either stays empty when its clock is covered.
                    std::optional<TimeOfDay> start, end;
                    math::ClockBase* covered = nullptr;
                };
                std::vector<Thing> things;
                // The boxes of the pictures, their words and their clocks go into one list, so
                // that the check below compares them across pictures too.
                std::vector<Rect> drawn;
                for (Math_Object* picture : shown<Math_Object>()) {
                    std::vector<math::ClockBase*> clocks;
                    std::vector<Label*> words;
                    picture->forEachInTree([&](Node& node) {
                        if (auto* clock = dynamic_cast<math::ClockBase*>(&node)) clocks.push_back(clock);
                        // The walk must reach a clock before the parts inside it, so that its
                        // numbers and digits are known to belong to it and are not taken for the
                        // words "Start" and "End".
                        const bool onClock =
                            std::ranges::any_of(clocks, [&](math::ClockBase* c) { return node.isDescendantOf(c); });
                        // The picture's own label is empty.
                        if (auto* label = dynamic_cast<Label*>(&node); label && !onClock && !label->getText().empty())
                            words.push_back(label);
                    });
                    // Objects without exactly two clocks, such as other pieces on the screen, are
                    // not things to be timed and are passed over.
                    if (clocks.size() != 2) continue;
                    Thing thing{picture};
                    drawn.push_back(picture->getWorldBox());
                    for (Label* word : words) drawn.push_back(word->getWorldBox());
                    for (math::ClockBase* clock : clocks) {
                        const Rect face = clock->getWorldBox();
                        drawn.push_back(face);
                        EXPECT_GE(face.size.width, 175) << "a clock too small to read";
                        // A word belongs to the clock that it stands under: its position lies
                        // between the left and right edges of the face and at most 60 units below
                        // the lower edge. This ties the word to the clock by what is seen, and not
                        // by the order in which the picture holds them.
                        const auto under = std::ranges::find_if(words, [&](Label* word) {
                            const Vec2 at = word->getWorldPosition();
                            return at.x > face.minX() && at.x < face.maxX() && at.y < face.minY() &&
                                   at.y > face.minY() - 60;
                        });
                        ASSERT_NE(under, words.end()) << "a clock without its word";
                        const std::string mark = (*under)->getText();
                        ASSERT_TRUE(mark == "Start" || mark == "End") << mark;
                        (mark == "Start" ? thing.start : thing.end) = timeOn(clock);
                        // A clock that cannot be read is the covered one. It is kept so that its
                        // time can be looked at again once the answer is found.
                        if (!timeOn(clock)) thing.covered = clock;
                    }
                    things.push_back(thing);
                }
                ASSERT_FALSE(things.empty());
                const Rect screen = quiztest::roomBelowBar(*quiz, 0);
                for (std::size_t i = 0; i < drawn.size(); ++i) {
                    EXPECT_TRUE(screen.contains(drawn[i])) << "something is cut or under the question";
                    // The inner loop starts after i, so each pair is compared once and no box with
                    // itself.
                    for (std::size_t j = i + 1; j < drawn.size(); ++j)
                        EXPECT_FALSE(drawn[i].intersects(drawn[j])) << "two of the things drawn overlap";
                }
                // The hours a picture says it takes, read from its label with a "+": "+3" gives 3.
                // Without such a label the result is -1, which the check for more than 0 below
                // turns into a failure.
                const auto hoursLabel = [&](Math_Object* picture) {
                    for (Node* node : app.findAll([&](Node& each) {
                             auto* label = dynamic_cast<Label*>(&each);
                             return label && each.isDescendantOf(picture) && label->getText().starts_with("+");
                         })) {
                        return numbersIn(dynamic_cast<Label*>(node)->getText()).at(0);
                    }
                    return -1;
                };
                if (asks("longer") || asks("less time")) {
                    // This reads both times, so it is used only for the questions that compare
                    // pictures, where neither clock is covered.
                    const auto length = [](const Thing& t) { return math::time::minutesFrom(*t.start, *t.end); };
                    const auto chosen = asks("longer") ? std::ranges::max_element(things, {}, length)
                                                       : std::ranges::min_element(things, {}, length);
                    // The choice is made among the pictures that were timed above, and other
                    // objects on the screen are left out.
                    return choose<Math_Object>(shown<Math_Object>([&](Math_Object* o) {
                                                   return std::ranges::count(things, o, &Thing::picture) > 0;
                                               }),
                                               [&](Math_Object* o) { return o == chosen->picture; });
                }
                // The remaining questions are about a single picture.
                ASSERT_EQ(things.size(), 1u);
                const Thing& thing = things.front();
                if (asks("How many hours")) {
                    const int hours = math::time::minutesFrom(*thing.start, *thing.end) / 60;
                    // The caption follows the number: "1 hour", but "2 hours".
                    return answer(fmt::format("{} {}", hours, hours == 1 ? "hour" : "hours"));
                }
                const int hours = hoursLabel(thing.picture);
                ASSERT_GT(hours, 0) << "the picture says how many hours it takes";
                // The time that can be read is moved towards the covered one. From a start at 9:00
                // with "+2" the end is 11:00; from an end at 11:00 the start is 2 hours back,
                // 9:00.
                const TimeOfDay right = thing.start ? thing.start->plusHours(hours) : thing.end->plusHours(-hours);
                // The question has to ask for the very clock that is covered, the end where the
                // start can be read and the start otherwise.
                ASSERT_TRUE(asks(thing.start ? "end" : "start"));
                ASSERT_TRUE(thing.covered);
                // Found, the time shows on its clock before the quiz moves on.
                const auto uncovered = [&] {
                    EXPECT_TRUE(app.waitUntil([&] { return timeOn(thing.covered).has_value(); }, 1));
                    const std::optional<TimeOfDay> shownTime = timeOn(thing.covered);
                    EXPECT_TRUE(shownTime && math::time::looksAlikeOnDial(*shownTime, right));
                };
                // The last argument is run by choose after the right button is found, which is
                // when the covered clock has to show the time that was worked out here.
                choose<Math_Answer>(
                    shown<Math_Answer>(),
                    [&](Math_Answer* button) {
                        const std::optional<TimeOfDay> time = readTime(button->getTextString());
                        EXPECT_TRUE(time) << button->getTextString();
                        return time && math::time::looksAlikeOnDial(*time, right);
                    },
                    true, uncovered);
            });
}

// The kind of question decides what a clock must show, and this is put into fits, which is then
// asked of each clock in turn. The clocks themselves are read only once, before the first tap.
TEST_F(Clocks, TheClockWhoseHandsOrTimeTheQuestionNamesIsChosen) {
    forEach({"clock-hour-hand", "clock-minute-hand", "clock-written-time", "clock-written-time-digital",
             "clock-same-time", "clock-same-time-digital", "clock-one-wrong-time"},
            [&](const std::string&) {
                // The clocks to tap, each in its block; a clock beside them shows the time asked for.
                std::map<Math_Object*, TimeOfDay> choices;
                // This name hides the fixture's shown inside the lambda, which is why the clocks
                // are gathered with findAll here.
                std::optional<TimeOfDay> shown;
                for (math::ClockBase* clock : app.findAll<math::ClockBase>()) {
                    // A clock whose parent is an object can be tapped and is a choice. Any other
                    // clock is the one beside them, which is only there to be compared with.
                    auto* holder = dynamic_cast<Math_Object*>(clock->getParent());
                    if (holder) {
                        // Each choice has to show its time: value() throws for a clock that cannot
                        // be read, and the test fails.
                        choices[holder] = timeOn(clock).value();
                    } else {
                        shown = timeOn(clock);
                    }
                }
                ASSERT_GE(choices.size(), 3u);
                std::function<bool(TimeOfDay)> fits;
                const std::string asked = question();
                if (asks("hour hand")) {
                    // The number is read from the question once and kept in the function, not read
                    // again for each clock.
                    fits = [n = numberInQuestion()](TimeOfDay t) { return t.dialHour() == n; };
                } else if (asks("minute hand")) {
                    // The hand points at a number of the dial, each of which stands for five
                    // minutes: 3 gives 15, and 12 gives 60 % 60 = 0, the full hour.
                    fits = [n = numberInQuestion()](TimeOfDay t) { return t.minute() == 5 * n % 60; };
                } else {
                    // "The same time" refers to the clock beside the choices, and otherwise the
                    // time is read out of the question's own words. If neither gives one, the test
                    // stops before the time is used.
                    const std::optional<TimeOfDay> time = asks("same time") ? shown : readTime(asked);
                    ASSERT_TRUE(time) << asked;
                    fits = [time](TimeOfDay t) { return math::time::looksAlikeOnDial(t, *time); };
                }
                std::vector<Math_Object*> holders;
                for (const auto& [holder, time] : choices) holders.push_back(holder);
                choose<Math_Object>(holders, [&](Math_Object* holder) { return fits(choices.at(holder)); });
            });
}

TEST_F(Clocks, AnActivityPlayedAgainInItsLessonDrawsFromTheSamePoolsAndStillAsksWhatItCan) {
    // A lesson plays an activity twice with the number pools of its first play, so a pool filled for one way of
    // asking must not serve the other.
    const std::vector<play::CourseEntry> course = play::readCourse(app);
    for (const std::string name : {"day-comes-either", "month-comes-either", "season-comes-either", "clock-hours-later",
                                   "clock-hours-earlier"}) {
        const auto entry = std::ranges::find(course, name, &play::CourseEntry::name);
        ASSERT_NE(entry, course.end());
        play::installFiles(*entry);
        // The pools are emptied once for each activity and not for each play, so that the forty
        // plays below draw from what the earlier ones have left. Moved into the inner loop, it
        // would make each play a first one.
        kqdata::LessonData::getInstance()->reset();
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            seedRandom(seed);
            // The quiz is only created and not played, as it is the drawing of its question that
            // can run out of choices and give null.
            const Ref<Math_Quiz> again = createQuizForActivity(entry->activity);
            ASSERT_TRUE(again) << name << ", play " << seed;
        }
    }
}

// The right time is tried at each half hour of the day against a candidate for each of the 24
// hours, so each number of the dial is offered twice, once for the morning and once for the
// evening.
TEST(ClockChoices, AreThreeTimesThatLookApartOnTheDial) {
    for (int hour = 0; hour < 24; ++hour) {
        const TimeOfDay right = TimeOfDay::wrapped(hour, 30);
        std::vector<TimeOfDay> candidates;
        for (int other = 0; other < 24; ++other) candidates.push_back(TimeOfDay::wrapped(other, other * 15));
        const auto times = math::time::apartOnTheDial(right, candidates);
        ASSERT_EQ(times.size(), 3u);
        // The right time comes first in the result, and the wrong ones follow it.
        EXPECT_EQ(times.front(), right);
        for (std::size_t i = 0; i < times.size(); ++i) {
            for (std::size_t j = i + 1; j < times.size(); ++j) {
                EXPECT_NE(times[i].dialHour(), times[j].dialHour()) << "15:00 and 03:00 look alike on a dial";
            }
        }
    }
    // The only candidate, 15:00, looks like the right 3:00 on the dial and is left out. The result
    // is then shorter than three and holds the right time alone.
    EXPECT_EQ(math::time::apartOnTheDial(TimeOfDay::wrapped(3, 0), {TimeOfDay::wrapped(15, 0)}).size(), 1u);
}

// The first table holds options with which the quiz must not start. The second holds misspelt
// words with which it does start, but each of which has to be reported by its option and its word.
TEST_F(Clocks, OptionsThatCannotBePlayedAreRefusedAndMisspeltWordsAreNamed) {
    const struct {
        // The type that is played, the activity whose files it borrows, and the inside of the
        // "game" object, which is put between braces when the row is played.
        std::string type, filesOf, game;
    } refused[]{
        {"Kiro_ReadClockAndWriteTime", "clock-read-oclock", R"("round_minute": 0, "minute": -1)"},
        {"Kiro_ReadClockAndWriteTime", "clock-read-oclock",
         R"("game_option": "Before", "distance": {"minimum": 12, "maximum": 12}, "hour": false)"},
        {"Kiro_ReadClockAndWriteTime", "clock-read-oclock",
         R"("game_option": "After", "distance": {"minimum": 12, "maximum": 12}, "hour": false)"},
        {"Kiro_ReadClockAndWriteTime", "clock-read-oclock", R"("mode24": "yes")"},
        {"Tarn_Calendar", "calendar-weekday-first", R"("highlight": 1)"},
        {"Tarn_Calendar", "calendar-weekday-first", R"("year": {"minimum": 0, "maximum": 2000})"},
        {"ActivityDurationQuiz", "how-long-longer", R"("minute": 75)"},
        {"ChooseCorrectClockQuiz", "clock-hour-hand", R"("number_clock": {"minimum": 0, "maximum": 3})"},
        {"ChooseCorrectClockQuiz", "clock-hour-hand", R"("clock_size": 0)"},
        {"ActivityDurationQuiz", "clock-read-oclock", R"("game_option": "Duration")"},
        {"TimeComeNextQuiz", "day-comes-after", R"("time_type": "day_of_week", "game_play": ["come_next"])"},
        {"TimeComeNextQuiz", "day-comes-after", R"("time_type": "date_of_week")"},
        {"TimeComeNextQuiz", "day-comes-after",
         R"("game_play": ["come_next"], "number_answer": {"minimum": 0, "maximum": 3})"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith(each.type, R"("game": {)" + each.game + "}", each.filesOf)) << each.game;
    }
    // A misspelt word of an option that gives every other word a meaning plays so, and is named for the author.
    const struct {
        // In named stands the report as it is expected, the option and the word with a colon
        // between them.
        std::string type, filesOf, game, named;
    } misspelt[]{
        {"Kiro_ReadClockAndWriteTime", "clock-read-oclock", R"("game_option": "Curent")", "game_option: Curent"},
        {"Kiro_ReadClockAndWriteTime", "clock-read-oclock", R"("display": "semitext")", "display: semitext"},
        {"Tarn_Calendar", "calendar-weekday-first", R"("date_ask": "ends")", "date_ask: ends"},
        {"Tarn_Calendar", "calendar-weekday-first", R"("game_option": ["day_of_weak"])", "game_option: day_of_weak"},
        // Any other word asks when the thing ended, as this question does.
        {"ActivityDurationQuiz", "how-long-end", R"("game_option": "Longr")", "game_option: Longr"},
        {"ChooseCorrectClockQuiz", "clock-hour-hand", R"("game_type": "hour_hand")", "game_type: hour_hand"},
        {"ChooseCorrectClockQuiz", "clock-hour-hand", R"("time_style": "quarter")", "time_style: quarter"},
        {"ActivityDurationQuiz", "how-long-start", R"("game_option": "Start", "time_text": "semi_text")",
         "time_text: semi_text"},
        {"TimeComeNextQuiz", "day-comes-after", R"("game_play": ["come_nxt"])", "game_play: come_nxt"},
        {"TimeComeNextQuiz", "day-comes-after", R"("game_play": ["come_next"], "show": "full_name")",
         "show: full_name"},
    };
    for (const auto& each : misspelt) {
        // The words pile up in a list shared by all quizzes, so it is emptied before each row, and
        // what is found afterwards comes from this row alone.
        kit::clearUnknownWords();
        EXPECT_TRUE(startWith(each.type, R"("game": {)" + each.game + "}", each.filesOf, "{}")) << each.game;
        // Exactly one word may be reported: a missing report fails, and so does a second one for
        // an option that is spelt rightly.
        EXPECT_THAT(kit::unknownWords(), testing::ElementsAre(each.named));
    }
    // The words of the last row are cleared too, so that they are not found by whatever looks at
    // the list next.
    kit::clearUnknownWords();
}

}  // namespace
