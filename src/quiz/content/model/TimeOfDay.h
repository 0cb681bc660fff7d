// The hours and minutes of a day, as a child checks them against the kitchen clock: sums that wrap at midnight, how
// long from one time to another, the 12-hour and the 24-hour forms, and the phrases "o'clock", "quarter past",
// "half past" and "quarter to".
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace math::time {

constexpr int minutesInHour = 60;
constexpr int hoursInDay = 24;
constexpr int hoursOnDial = 12;
constexpr int minutesInDay = hoursInDay * minutesInHour;

/// A time of day, from 00:00 to 23:59.
class TimeOfDay {
public:
    /// Midnight.
    constexpr TimeOfDay() = default;
    /// Any hour and minute, carried over and wrapped into one day: (9, 60) is ten o'clock, (24, 5) and (0, 5) are
    /// five past midnight, and (-1, 0) is eleven at night.
    static TimeOfDay wrapped(int hour, int minute);

    int hour() const { return _minutes / minutesInHour; }
    int minute() const { return _minutes % minutesInHour; }
    int sinceMidnight() const { return _minutes; }
    /// The hour as a 12-hour clock names it: 12, 1, 2, ..., 11. Midnight and noon are both 12.
    int dialHour() const;
    bool isMorning() const { return hour() < hoursOnDial; }

    TimeOfDay plusMinutes(int minutes) const { return wrapped(0, _minutes + minutes); }
    TimeOfDay plusHours(int hours) const { return plusMinutes(hours * minutesInHour); }

    auto operator<=>(const TimeOfDay&) const = default;

private:
    int _minutes = 0;
};

/// How long from the start to the next time that the clock shows the end: 0 to 23:59, in minutes. From 22:00 to
/// 01:00 is three hours.
int minutesFrom(TimeOfDay start, TimeOfDay end);
/// Whether a dial with hands shows both alike: the same minute, and the same hour but for twelve.
bool looksAlikeOnDial(TimeOfDay first, TimeOfDay second);

/// The first time, and then those of the candidates, in their order, whose hours differ on the dial from the hours of
/// all before them, up to `count` in all: 15:00 and 03:00 are never offered together, as a dial shows both alike.
std::vector<TimeOfDay> apartOnTheDial(TimeOfDay first, const std::vector<TimeOfDay>& candidates, std::size_t count = 3);

/// The words in which a time is said when it is not read out in numbers.
enum class Phrase { none, oClock, quarterPast, halfPast, quarterTo };
Phrase phraseOf(TimeOfDay time);
/// The hour that the phrase names, as a 12-hour clock names it: the coming hour for "quarter to", so that a quarter to
/// one is 12:45, and a quarter to twelve is 11:45 or 23:45.
int phraseHour(TimeOfDay time);
/// "o'clock", "quarter past", "half past", "quarter to", or nothing.
std::string_view wordsOf(Phrase phrase);

/// "a.m." up to 11:59, "p.m." from noon on.
std::string_view halfOfDay(TimeOfDay time);
/// The part of the day in which Vietnamese says a time of a 12-hour clock, in place of "a.m." and "p.m.", by the
/// hour as a teacher divides the day: "in the morning" (sáng) from 1:00 to 10:59, "at noon" (trưa) from 11:00 to
/// 12:59, "in the afternoon" (chiều) from 13:00 to 18:59, "in the evening" (tối) from 19:00 to 21:59, and "at night"
/// (đêm) from 22:00 to 0:59, so that 00:30 is "12 giờ rưỡi đêm" and 21:45 "9:45 tối".
std::string_view partOfDay(TimeOfDay time);
/// "07:05", "15:30".
std::string inDigits24(TimeOfDay time);
/// "7:05 a.m.", "3:30 p.m.", "12:05 a.m." just after midnight and "12:00 p.m." at noon.
std::string inDigits12(TimeOfDay time);

}  // namespace math::time
