#pragma once

#include <vector>

#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "quiz/content/model/ImageRef.h"
#include "quiz/content/widgets/BlockTypes.h"
#include "quiz/content/widgets/CalendarModels.h"

namespace math::calendar {

/// One month as a wall calendar, with Sundays in red. Days are numbered from 1.
class Calendar final : public engine::Layout {
public:
    // The items of the constant tables whose "number" is the one given. A number past the last gives them all.
    static Images getMonthsOfYear(int month = 12);
    static Images getDatesOfWeek(int weekday = daysInWeek);
    static Images getSeasonsOfYear(int season = 4);

    /// Fails the set-up when the tables lack the month or a weekday.
    explicit Calendar(const MonthModel& month);

    /// The height follows from the width. However small the page, no text on it is drawn smaller than a child reads.
    void setCalendarSize(engine::Size size);
    void show(float delay, animation::ObjectShowType type);

    int numberDaysInFirstWeek() const;
    int numberWeeksOfMonth() const;
    /// A day outside the month gives its first or its last.
    DateModel getDateOfMonth(int day) const;
    DateModel getFirstDate() const { return getDateOfMonth(1); }
    MonthModel getMonthData() const { return _month; }

    /// Both ignore a day that the month does not have.
    void setHighlightDateOfMonth(int day, bool on);
    void setHighlightDateOfWeek(int weekday, bool on);

private:
    int firstWeekday() const { return _month.getMondayStart() ? sunday + 1 : sunday; }
    void addPaper();
    void addHeading();
    void addDays();
    /// A text of the page, at the size that the page is designed for.
    engine::Text* write(std::string words, std::string_view font, float fontSize, engine::Vec2 place);

    MonthModel _month;
    /// Holds all that is drawn, at the size that it is designed for.
    engine::Layout* _sheet;
    std::vector<engine::Node*> _highlights;
    /// Each text and its size on a page of full size.
    std::vector<std::pair<engine::Text*, float>> _texts;
};

}  // namespace math::calendar
