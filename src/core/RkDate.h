#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

/// A date with its time of day, in the device's time zone.
class RkDate {
public:
    RkDate() = default;
    explicit RkDate(const std::tm& time);
    /// From seconds since 1970.
    explicit RkDate(std::int64_t seconds);
    /// From what toString wrote. The fields from the first that is no number on are 0; an empty text is 1970.
    explicit RkDate(std::string_view text);
    static RkDate getCurrentDate();

    std::tm toTimeStruct() const;
    RkDate operator+(int seconds) const;
    RkDate operator-(int seconds) const;
    /// In seconds.
    int operator-(const RkDate& other) const;

    /// "120 4 6 9 7 3": years since 1900, months since January, day, hour, minute and second.
    std::string toString() const;
    /// A key that grows with the day.
    int toInt() const;
    /// "06/5/2020"
    std::string toPrettyString() const;
    /// "06/5/2020:9h7m3s"
    std::string toPrettyStringFull() const;
    /// "May 6, 2020"
    std::string toPrettyStringGlobal() const;

private:
    std::int64_t toSeconds() const;

    std::tm _time{};
};
