#pragma once

#include <ctime>
#include <optional>
#include <tuple>
#include <vector>

// Days and months of the Gregorian calendar, free of any time zone. Months count from 0 (January), weekdays from
// 0 (Sunday), and years are full years. A day or a month out of range is kept as given, and carries over in sums.
namespace math::calendar {

constexpr int daysInWeek = 7;
constexpr int sunday = 0;

/// One day.
class DateModel {
public:
    /// Today.
    DateModel();
    DateModel(int date, int month, int year) : _date(date), _month(month), _year(year) {}
    /// A day whose weekday is given as well, as a page that a calendar has already worked out. The weekday is kept
    /// as given, until the date changes.
    DateModel(int date, int month, int year, int dayOfWeek)
        : _date(date), _month(month), _year(year), _givenDayOfWeek(dayOfWeek) {}

    int getDate() const { return _date; }
    /// The day of the week is worked out from the date, so it follows the new one.
    void setDate(int date) {
        _date = date;
        _givenDayOfWeek.reset();
    }
    int getMonth() const { return _month; }
    void setMonth(int month) {
        _month = month;
        _givenDayOfWeek.reset();
    }
    int getYear() const { return _year; }
    void setYear(int year) {
        _year = year;
        _givenDayOfWeek.reset();
    }
    int getDayOfWeek() const;
    /// The day's midnight.
    std::tm toTimeStruct() const;

    bool operator==(const DateModel& other) const {
        return std::tuple(_date, _month, _year, getDayOfWeek()) ==
               std::tuple(other._date, other._month, other._year, other.getDayOfWeek());
    }
    DateModel operator+(int days) const;
    DateModel operator-(int days) const { return *this + -days; }
    /// In days.
    int operator-(const DateModel& other) const;

private:
    int _date;
    int _month;
    int _year;
    std::optional<int> _givenDayOfWeek;
};

/// One month, and the day on which its weeks begin.
class MonthModel {
public:
    /// This month, with weeks from Sunday.
    MonthModel();
    MonthModel(int month, int year, bool mondayStart) : _month(month), _year(year), _mondayStart(mondayStart) {}

    int getMonth() const { return _month; }
    void setMonth(int month) { _month = month; }
    int getYear() const { return _year; }
    void setYear(int year) { _year = year; }
    bool getMondayStart() const { return _mondayStart; }
    void setMondayStart(bool mondayStart) { _mondayStart = mondayStart; }
    int getNumberDays() const { return DateModel(1, _month + 1, _year) - DateModel(1, _month, _year); }
    /// Its day of the month is 0.
    std::tm toTimeStruct() const { return DateModel(0, _month, _year).toTimeStruct(); }

private:
    int _month;
    int _year;
    bool _mondayStart = false;
};

/// The Gregorian rule: every fourth year, but for the hundredth years that are not a four hundredth.
bool isLeapYear(int year);
/// The days of the month that fall on the weekday, in order.
std::vector<int> daysOnWeekday(const MonthModel& month, int weekday);
/// Which of the month's days on its weekday the day is: 1 for the first Monday, 2 for the second.
int placeAmongItsWeekday(const DateModel& day);

}  // namespace math::calendar
