/*
 * Holds a date as the fields of std::tm and converts it to seconds whenever it has to calculate.
 * Adding or subtracting goes through toSeconds and the constructor from seconds, which brings the
 * fields back into range. toString and toInt use the raw fields, with years from 1900 and months
 * from 0, while the pretty texts shift them to calendar numbers.
 */
#include "core/RkDate.h"

#include <fmt/format.h>

#include <array>
#include <sstream>

#include "core/kqhelper/Device.h"

namespace {

constexpr int firstYear = 1900;
constexpr std::array monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

RkDate::RkDate(const std::tm& time) : _time(time) {}

RkDate::RkDate(std::int64_t seconds) {
    const std::time_t moment = seconds;
    // A moment that cannot be converted leaves all fields 0.
    if (!localtime_r(&moment, &_time)) _time = {};
}

RkDate::RkDate(std::string_view text) {
    if (text.empty()) {
        *this = RkDate(std::int64_t{0});
        return;
    }
    std::istringstream fields{std::string(text)};
    // Once a field fails to parse, the stream skips the rest, which keep their initial 0.
    fields >> _time.tm_year >> _time.tm_mon >> _time.tm_mday >> _time.tm_hour >> _time.tm_min >> _time.tm_sec;
}

RkDate RkDate::getCurrentDate() {
    return RkDate(kqhelper::device::getTime());
}

std::tm RkDate::toTimeStruct() const {
    std::tm time = _time;
    // Summer time follows the date itself, or arithmetic on a date of the other season would be an hour out.
    time.tm_isdst = -1;
    return time;
}

std::int64_t RkDate::toSeconds() const {
    std::tm time = toTimeStruct();
    // mktime rewrites its argument, hence the copy.
    return std::mktime(&time);
}

RkDate RkDate::operator+(int seconds) const {
    return RkDate(toSeconds() + seconds);
}

RkDate RkDate::operator-(int seconds) const {
    return RkDate(toSeconds() - seconds);
}

int RkDate::operator-(const RkDate& other) const {
    return static_cast<int>(toSeconds() - other.toSeconds());
}

std::string RkDate::toString() const {
    return fmt::format("{} {} {} {} {} {}", _time.tm_year, _time.tm_mon, _time.tm_mday, _time.tm_hour, _time.tm_min,
                       _time.tm_sec);
}

int RkDate::toInt() const {
    // 6 May 2020 gives 1200406: 120 years, month 4, day 6.
    return _time.tm_year * 10000 + _time.tm_mon * 100 + _time.tm_mday;
}

std::string RkDate::toPrettyString() const {
    return fmt::format("{:02}/{}/{}", _time.tm_mday, _time.tm_mon + 1, _time.tm_year + firstYear);
}

std::string RkDate::toPrettyStringFull() const {
    return fmt::format("{}:{}h{}m{}s", toPrettyString(), _time.tm_hour, _time.tm_min, _time.tm_sec);
}

std::string RkDate::toPrettyStringGlobal() const {
    // As an unsigned number a negative month becomes huge, so one comparison catches both ends.
    const auto month = static_cast<std::size_t>(_time.tm_mon);
    return fmt::format("{} {}, {}", month < monthNames.size() ? monthNames[month] : "?", _time.tm_mday,
                       _time.tm_year + firstYear);
}
