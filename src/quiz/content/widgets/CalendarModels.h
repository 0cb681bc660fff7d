#pragma once

#include <ctime>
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

    int getDate() const { return _date; }
    /// The day of the week is worked out from the date, so it follows the new one.
    void setDate(int date) { _date = date; }
    int getMonth() const { return _month; }
    void setMonth(int month) { _month = month; }
    int getYear() const { return _year; }
    void setYear(int year) { _year = year; }
    int getDayOfWeek() const;
    /// The day's midnight.
    std::tm toTimeStruct() const;

    bool operator==(const DateModel&) const = default;
    DateModel operator+(int days) const;
    DateModel operator-(int days) const { return *this + -days; }
    /// In days.
    int operator-(const DateModel& other) const;

private:
    int _date;
    int _month;
    int _year;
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
