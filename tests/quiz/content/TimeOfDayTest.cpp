// The rules of time against references that share no code with them: the C library's formatting of a time of day,
// and a calendar counted by hand from a known Monday.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <string>

#include "quiz/content/model/TimeOfDay.h"
#include "quiz/content/widgets/CalendarModels.h"

using namespace math::time;

namespace {

/// The C library's reading of a minute of the day, as "%H:%M" or "%I:%M %p".
std::string formatted(int minuteOfDay, const char* format) {
    std::tm tm{};
    tm.tm_hour = minuteOfDay / 60;
    tm.tm_min = minuteOfDay % 60;
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), format, &tm);
    return text.data();
}

/// "03:05 PM" as we write it: "3:05 p.m.".
std::string asWeWriteIt(std::string text) {
    if (text.front() == '0') text.erase(0, 1);
    return text.substr(0, text.size() - 2) + (text.ends_with("AM") ? "a.m." : "p.m.");
}

TEST(TimeOfDay, EveryMinuteOfTheDayIsWrittenAndNamedAsAClockShowsIt) {
    for (int minute = 0; minute < minutesInDay; ++minute) {
        const TimeOfDay time = TimeOfDay::wrapped(0, minute);
        SCOPED_TRACE(formatted(minute, "%H:%M"));
        ASSERT_EQ(time.sinceMidnight(), minute);
        EXPECT_EQ(inDigits24(time), formatted(minute, "%H:%M"));
        EXPECT_EQ(inDigits12(time), asWeWriteIt(formatted(minute, "%I:%M %p")));
        EXPECT_EQ(time.dialHour(), std::stoi(formatted(minute, "%I")));

        // A phrase names the hour on the dial: the coming one for "quarter to", which the C library reads a quarter
        // of an hour later.
        const int phraseMinute = time.minute() == 45 ? (minute + 15) % minutesInDay : minute;
        EXPECT_EQ(phraseHour(time), std::stoi(formatted(phraseMinute, "%I")));

        // The same face, twelve hours on, and nothing else.
        EXPECT_TRUE(looksAlikeOnDial(time, time.plusHours(12)));
        EXPECT_FALSE(looksAlikeOnDial(time, time.plusMinutes(1)));
        EXPECT_FALSE(looksAlikeOnDial(time, time.plusHours(1)));
    }
}

TEST(TimeOfDay, SumsAndDurationsWrapAtMidnight) {
    const struct {
        int hour, minute;
        int expectedHour, expectedMinute;
    } wraps[]{{9, 60, 10, 0}, {24, 5, 0, 5}, {-1, 0, 23, 0}, {23, 75, 0, 15}, {0, -1, 23, 59}, {35, 0, 11, 0}};
    for (const auto& each : wraps) {
        const TimeOfDay time = TimeOfDay::wrapped(each.hour, each.minute);
        EXPECT_EQ(time.hour(), each.expectedHour) << each.hour << ":" << each.minute;
        EXPECT_EQ(time.minute(), each.expectedMinute) << each.hour << ":" << each.minute;
    }
    // Every start and every length of up to a day less a minute, by the hour and the quarter.
    for (int start = 0; start < minutesInDay; start += 15) {
        for (int length = 0; length < minutesInDay; length += 15) {
            const TimeOfDay from = TimeOfDay::wrapped(0, start);
            ASSERT_EQ(minutesFrom(from, from.plusMinutes(length)), length) << start << " + " << length;
        }
    }
    EXPECT_EQ(minutesFrom(TimeOfDay::wrapped(22, 0), TimeOfDay::wrapped(1, 0)), 180);
}

/// A calendar counted day by day from Monday, 1 January 1900, with the Gregorian rule written out.
class HandCalendar {
public:
    static bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
    static int length(int month, int year) {
        constexpr int lengths[]{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 1 && leap(year) ? 29 : lengths[month];
    }

    int day = 1, month = 0, year = 1900;
    int weekday = 1;  // Monday

    void next() {
        weekday = (weekday + 1) % 7;
        if (++day <= length(month, year)) return;
        day = 1;
        if (++month < 12) return;
        month = 0;
        ++year;
    }
};

TEST(Calendar, EveryDayFrom1900To2100FallsOnItsWeekdayInAMonthOfItsLength) {
    using namespace math::calendar;
    HandCalendar reference;
    const DateModel first(1, 0, 1900);
    for (int count = 0; reference.year <= 2100; ++count, reference.next()) {
        const DateModel date = first + count;
        ASSERT_EQ(date, DateModel(reference.day, reference.month, reference.year)) << count;
        ASSERT_EQ(date.getDayOfWeek(), reference.weekday)
            << reference.day << "." << reference.month << "." << reference.year;
        ASSERT_EQ(date - first, count);
        if (reference.day == 1) {
            const MonthModel month(reference.month, reference.year, false);
            ASSERT_EQ(month.getNumberDays(), HandCalendar::length(reference.month, reference.year));
            ASSERT_EQ(isLeapYear(reference.year), HandCalendar::leap(reference.year));
            // Each weekday comes four or five times, a week apart, and each day knows its place among them.
            for (int weekday = 0; weekday < daysInWeek; ++weekday) {
                const std::vector<int> days = daysOnWeekday(month, weekday);
                ASSERT_GE(days.size(), 4u);
                ASSERT_LE(days.size(), 5u);
                for (std::size_t place = 0; place < days.size(); ++place) {
                    const DateModel day(days[place], reference.month, reference.year);
                    ASSERT_EQ(day.getDayOfWeek(), weekday);
                    ASSERT_EQ(placeAmongItsWeekday(day), static_cast<int>(place) + 1);
                }
                ASSERT_GT(days.front() + 7 * static_cast<int>(days.size()), month.getNumberDays());
            }
        }
    }
}

TEST(Calendar, WeekdaysHoldOutsideTheYearsThatLocalTimeKnows) {
    using math::calendar::DateModel;
    // 1 January of the year 1 was a Monday, and so is 1 January 4001, 4000 years (a whole number of weeks) later.
    EXPECT_EQ(DateModel(1, 0, 1).getDayOfWeek(), 1);
    EXPECT_EQ(DateModel(1, 0, 4001).getDayOfWeek(), 1);
    EXPECT_EQ(DateModel(29, 1, 2000).getDayOfWeek(), 2);
    EXPECT_FALSE(math::calendar::isLeapYear(1900));
    EXPECT_TRUE(math::calendar::isLeapYear(2000));
}

TEST(Calendar, AGivenWeekdayIsKeptUntilTheDateChangesAndASumWorksItOutAgain) {
    using math::calendar::DateModel;
    DateModel given(29, 1, 2000, 5);
    EXPECT_EQ(given.getDayOfWeek(), 5);
    EXPECT_EQ((given + 1).getDayOfWeek(), 3);
    EXPECT_EQ(DateModel(29, 1, 2000, 2), DateModel(29, 1, 2000));
    given.setDate(28);
    EXPECT_EQ(given.getDayOfWeek(), 1);
}

}  // namespace
