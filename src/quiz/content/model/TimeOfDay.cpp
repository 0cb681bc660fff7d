/*
 * Works on a time as a count of minutes since midnight, which wrapped brings into one day. Dial
 * hours, phrases and written forms are derived from that count when asked for.
 */
#include "quiz/content/model/TimeOfDay.h"

#include <algorithm>

#include <fmt/format.h>

namespace math::time {
namespace {

constexpr int quarterPast = 15;
constexpr int halfPast = 30;
constexpr int quarterTo = 45;

/// The remainder that is never negative.
int wrap(int value, int modulus) {
    // The remainder takes the sign of the value: -1 % 24 is -1, and adding 24 gives 23.
    const int remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}

}  // namespace

TimeOfDay TimeOfDay::wrapped(int hour, int minute) {
    TimeOfDay time;
    // Wrapping the hour first keeps the product small for any hour. (-1, 0) becomes 23 * 60 =
    // 1380, which is 23:00.
    time._minutes = wrap(wrap(hour, hoursInDay) * minutesInHour + minute, minutesInDay);
    return time;
}

int TimeOfDay::dialHour() const {
    const int hour = this->hour() % hoursOnDial;
    return hour == 0 ? hoursOnDial : hour;
}

int minutesFrom(TimeOfDay start, TimeOfDay end) {
    // From 22:00 to 01:00 is 60 - 1320 = -1260, which wraps to 180. Equal times give 0, not a
    // whole day.
    return wrap(end.sinceMidnight() - start.sinceMidnight(), minutesInDay);
}

bool looksAlikeOnDial(TimeOfDay first, TimeOfDay second) {
    return first.minute() == second.minute() && first.dialHour() == second.dialHour();
}

std::vector<TimeOfDay> apartOnTheDial(TimeOfDay first, const std::vector<TimeOfDay>& candidates, std::size_t count) {
    std::vector<TimeOfDay> times{first};
    for (const TimeOfDay candidate : candidates) {
        if (times.size() >= count) break;
        // The hours alone are compared, so 03:30 is dropped beside 15:00 although the minutes
        // differ.
        const bool alike =
            std::ranges::any_of(times, [&](TimeOfDay time) { return time.dialHour() == candidate.dialHour(); });
        if (!alike) times.push_back(candidate);
    }
    return times;
}

Phrase phraseOf(TimeOfDay time) {
    switch (time.minute()) {
        case 0: return Phrase::oClock;
        case quarterPast: return Phrase::quarterPast;
        case halfPast: return Phrase::halfPast;
        case quarterTo: return Phrase::quarterTo;
        default: return Phrase::none;
    }
}

int phraseHour(TimeOfDay time) {
    // 23:45 plus an hour wraps to 00:45, whose dial hour is 12.
    return phraseOf(time) == Phrase::quarterTo ? time.plusHours(1).dialHour() : time.dialHour();
}

std::string_view wordsOf(Phrase phrase) {
    switch (phrase) {
        case Phrase::oClock: return "o'clock";
        case Phrase::quarterPast: return "quarter past";
        case Phrase::halfPast: return "half past";
        case Phrase::quarterTo: return "quarter to";
        case Phrase::none: break;
    }
    return {};
}

std::string_view halfOfDay(TimeOfDay time) {
    return time.isMorning() ? "a.m." : "p.m.";
}

std::string_view partOfDay(TimeOfDay time) {
    // The first hour of each part, and its words.
    constexpr std::pair<int, std::string_view> parts[]{
        {22, "at night"}, {19, "in the evening"}, {13, "in the afternoon"}, {11, "at noon"}, {1, "in the morning"},
    };
    // The parts run from the latest to the earliest, so the first match is the right one. Hour 0
    // matches none and falls through to the night.
    for (const auto& [first, words] : parts) {
        if (time.hour() >= first) return words;
    }
    return "at night";
}

std::string inDigits24(TimeOfDay time) {
    return fmt::format("{:02}:{:02}", time.hour(), time.minute());
}

std::string inDigits12(TimeOfDay time) {
    return fmt::format("{}:{:02} {}", time.dialHour(), time.minute(), halfOfDay(time));
}

}  // namespace math::time
