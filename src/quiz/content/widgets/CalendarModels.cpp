/*
 * Does calendar sums by turning a date into a count of days in std::chrono and back. Differences,
 * month lengths and weekdays that are worked out all go through dayOf, so they agree on how a day
 * or a month out of range carries over. A weekday given by the caller bypasses this and is
 * returned as it stands.
 */
#include "quiz/content/widgets/CalendarModels.h"

#include <chrono>

#include "core/RkDate.h"

namespace math::calendar {
namespace {

namespace chrono = std::chrono;

constexpr int firstTmYear = 1900;

chrono::sys_days dayOf(const DateModel& date) {
    // Adding the month as a span lets it carry into the year: month 12 of 2023 becomes January
    // 2024. The day is an offset from the 1st, so day 0 is the last day of the month before.
    const chrono::year_month month = chrono::year(date.getYear()) / chrono::January + chrono::months(date.getMonth());
    return chrono::sys_days(month / 1) + chrono::days(date.getDate() - 1);
}

}  // namespace

DateModel::DateModel() {
    const std::tm now = RkDate::getCurrentDate().toTimeStruct();
    *this = {now.tm_mday, now.tm_mon, now.tm_year + firstTmYear};
}

int DateModel::getDayOfWeek() const {
    if (_givenDayOfWeek) return *_givenDayOfWeek;
    return chrono::weekday(dayOf(*this)).c_encoding();
}

std::tm DateModel::toTimeStruct() const {
    // The -1 leaves it to mktime to find out whether summer time is in force.
    return {
        .tm_mday = _date, .tm_mon = _month, .tm_year = _year - firstTmYear, .tm_wday = getDayOfWeek(), .tm_isdst = -1};
}

DateModel DateModel::operator+(int days) const {
    const chrono::year_month_day day(dayOf(*this) + chrono::days(days));
    return DateModel(static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()) - 1,
                     static_cast<int>(day.year()));
}

int DateModel::operator-(const DateModel& other) const {
    return (dayOf(*this) - dayOf(other)).count();
}

MonthModel::MonthModel() {
    const DateModel today;
    _month = today.getMonth();
    _year = today.getYear();
}

bool isLeapYear(int year) {
    return chrono::year(year).is_leap();
}

std::vector<int> daysOnWeekday(const MonthModel& month, int weekday) {
    std::vector<int> days;
    const int first = DateModel(1, month.getMonth(), month.getYear()).getDayOfWeek();
    // Adding a week before the remainder keeps it from going negative. When the 1st is a Wednesday
    // (3), Mondays (1) start at 1 + (1 - 3 + 7) % 7 = 6.
    for (int day = 1 + (weekday - first + daysInWeek) % daysInWeek; day <= month.getNumberDays(); day += daysInWeek) {
        days.push_back(day);
    }
    return days;
}

int placeAmongItsWeekday(const DateModel& day) {
    return (day.getDate() - 1) / daysInWeek + 1;
}

}  // namespace math::calendar
