/*
 * Draws one month as a paper sheet with a heading, a row of weekdays and numbered days, all placed
 * in fixed sheet coordinates that start at the bottom left. The constructor sets the sheet's
 * height from the number of weeks before anything is placed, as the parts are measured down from
 * the top edge. Resizing later scales the whole sheet and adjusts font sizes, without a new
 * layout. The highlights are created hidden, one a day, and are switched on and off by day number.
 */
#include "quiz/content/widgets/Calendar.h"

#include <fmt/format.h>

#include "core/Palette.h"
#include "core/kqhelper/String.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace math::calendar {
namespace {

constexpr float sheetWidth = 600;
constexpr float topHeight = 225;
constexpr float bottomHeight = 50;
constexpr Size cellSize{78, 57};
// The middle of the first column. The seventh lies at 68 + 6 * 78 = 536, still inside the sheet's
// 600.
constexpr float firstColumnX = 68;
/// The weekdays' names and the days' numbers, as shares of a cell's height.
constexpr float weekdayText = 0.55f;
constexpr float dayText = 0.75f;
// From the top edge down to the middle of each.
constexpr float titleDepth = 125;
constexpr float weekdaysDepth = 186;
constexpr float firstWeekDepth = 258;

constexpr std::string_view textFont = "calendar_text.ttf";
constexpr std::string_view numberFont = "calendar_number.ttf";
/// One red reads on the paper, and the other on the dark band of the weekdays.
constexpr Color sundayOnPaper = Color::hex(0xE03131);
constexpr Color sundayOnBand = Color::hex(0xFF8787);

std::string picture(std::string_view name) {
    return fmt::format("calendar/theme_1/{}.png", name);
}

// Numbers count from 0. A number of `count` or more keeps the whole table, so getMonthsOfYear(12)
// gives all the months; a smaller one keeps the items with that "number".
Images tableItems(std::string_view table, int number, int count) {
    Images items = resource::ResHelper::getImages(fmt::format("storaged_data/constants/{}.json", table));
    if (number < count)
        std::erase_if(items, [=](const ImageRef& item) { return item->getComparisonValue("number") != number; });
    return items;
}

std::string firstText(const Images& items, std::string_view key) {
    // The check has to come before front(), which needs a list that is not empty.
    requireSetup(!items.empty(), "the calendar has no name for a month or a weekday");
    return items.front()->getText(key);
}

}  // namespace

Images Calendar::getMonthsOfYear(int month) {
    return tableItems("months", month, 12);
}

Images Calendar::getDatesOfWeek(int weekday) {
    return tableItems("dates", weekday, daysInWeek);
}

Images Calendar::getSeasonsOfYear(int season) {
    return tableItems("seasons", season, 4);
}

Calendar::Calendar(const MonthModel& month) : _month(month), _sheet(add<Layout>()) {
    setAnchorPoint(anchor::center);
    // A month of five weeks is 225 + 5 * 57 + 50 = 560 high.
    _sheet->setContentSize({sheetWidth, topHeight + cellSize.height * numberWeeksOfMonth() + bottomHeight});
    setContentSize(_sheet->getContentSize());
    addPaper();
    addHeading();
    addDays();
}

void Calendar::addPaper() {
    // The lower edge of the top picture. At a height of 560 it is 335, and the middle runs from 48
    // to 337, two points under each neighbour.
    const float top = _sheet->getHeight() - topHeight;
    // The middle reaches under its neighbours, so that no seam shows at any scale.
    widget::addPicture(*_sheet, picture("mid"), {0, bottomHeight - 2, sheetWidth, top - bottomHeight + 4}, 0);
    widget::addPicture(*_sheet, picture("top"), {0, top, sheetWidth, topHeight}, 0);
    widget::addPicture(*_sheet, picture("bot"), {0, 0, sheetWidth, bottomHeight}, 0);
}

Text* Calendar::write(std::string words, std::string_view font, float fontSize, Vec2 place) {
    Text* text = widget::addText(*_sheet, std::move(words), fontSize, place, 2);
    text->setFont(font);
    // The size asked for is remembered with the text, so each resize starts from it and not from
    // an already enlarged size.
    _texts.emplace_back(text, fontSize);
    return text;
}

void Calendar::addHeading() {
    const float top = _sheet->getHeight();
    const DateModel first = getFirstDate() + 0;  // The sum carries a month out of range over.
    const std::string name = kqhelper::string::toUpper(firstText(getMonthsOfYear(first.getMonth()), "name_1"));
    write(fmt::format("{} {}", name, first.getYear()), textFont, 45, {sheetWidth / 2, top - titleDepth})
        ->setTextColor(colors::white);
    for (int column = 0; column < daysInWeek; ++column) {
        // The remainder wraps the week round: when it starts on weekday 1, the last column is (1 +
        // 6) % 7 = 0.
        const int weekday = (firstWeekday() + column) % daysInWeek;
        write(firstText(getDatesOfWeek(weekday), "name_n"), textFont, weekdayText * cellSize.height,
              {firstColumnX + column * cellSize.width, top - weekdaysDepth})
            ->setTextColor(weekday == sunday ? sundayOnBand : colors::white);
    }
}

void Calendar::addDays() {
    const int blankCells = daysInWeek - numberDaysInFirstWeek();
    const float side = 0.95f * cellSize.height;
    for (int day = 1; day <= _month.getNumberDays(); ++day) {
        // With 3 blank cells, day 1 falls in row 0, column 3, and day 5 in row 1, column 0.
        const auto [row, column] = std::div(blankCells + day - 1, daysInWeek);
        const Vec2 center{firstColumnX + column * cellSize.width,
                          _sheet->getHeight() - firstWeekDepth - row * cellSize.height};
        Node* highlight = widget::addPicture(*_sheet, picture("hightlight"), Rect::around(center, {side, side}), 1);
        highlight->setName("highlight");
        highlight->setVisible(false);
        // Pushed in the order of the days, so day n is found at n - 1.
        _highlights.push_back(highlight);

        Text* number = write(std::to_string(day), numberFont, dayText * cellSize.height, center);
        if (getDateOfMonth(day).getDayOfWeek() == sunday) number->setTextColor(sundayOnPaper);
    }
}

void Calendar::setCalendarSize(Size size) {
    // The width alone decides the scale; the height passed in is not used, and the sheet keeps its
    // proportions.
    const float scale = size.width / sheetWidth;
    _sheet->setScale(scale);
    for (const auto& [text, fontSize] : _texts) {
        // A text shows at its font size times the scale, so small sheets get larger fonts to stay
        // at the smallest readable size. A scale of 0 keeps the size and avoids the division.
        text->setFontSize(scale > 0 ? std::max(fontSize, palette::smallestTextSize / scale) : fontSize);
    }
    setContentSize(_sheet->getScaledSize());
}

void Calendar::show(float delay, animation::ObjectShowType type) {
    widget::playEntrance(*this, delay, type);
}

int Calendar::numberDaysInFirstWeek() const {
    // If the month starts three columns in, this gives 7 - 3 = 4. Adding a week before the
    // remainder keeps the difference from going negative; the result runs from 1 to 7.
    return daysInWeek - (getFirstDate().getDayOfWeek() - firstWeekday() + daysInWeek) % daysInWeek;
}

int Calendar::numberWeeksOfMonth() const {
    // The days after the first week are rounded up to whole weeks: 31 days with 4 in the first
    // leave 27, and (27 + 6) / 7 = 4 makes 5 rows.
    return 1 + (_month.getNumberDays() - numberDaysInFirstWeek() + daysInWeek - 1) / daysInWeek;
}

// A day outside the month is pulled to its nearest end: 0 becomes 1, and 31 becomes 30 in a month
// of 30 days.
DateModel Calendar::getDateOfMonth(int day) const {
    return {std::clamp(day, 1, _month.getNumberDays()), _month.getMonth(), _month.getYear()};
}

void Calendar::setHighlightDateOfMonth(int day, bool on) {
    // A day outside the month is ignored here, unlike in getDateOfMonth, which would move it to
    // another day.
    if (day >= 1 && day <= std::ssize(_highlights)) _highlights[day - 1]->setVisible(on);
}

void Calendar::setHighlightDateOfWeek(int weekday, bool on) {
    for (int day = 1; day <= _month.getNumberDays(); ++day) {
        if (getDateOfMonth(day).getDayOfWeek() == weekday) setHighlightDateOfMonth(day, on);
    }
}

}  // namespace math::calendar
