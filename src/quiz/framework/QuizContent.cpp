/*
 * Builds the items that quizzes show, from JSON tables, number and calendar helpers, and pictures
 * of the current theme. The functions keep no state: each call loads or makes its list, then
 * filters, shuffles or sorts it. Lookups by index sort by the "number" value first, so the order
 * of entries in a table does not matter to them.
 */
#include "quiz/framework/QuizContent.h"

#include <fmt/format.h>

#include "core/Palette.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/String.h"
#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/Calendar.h"

using namespace engine;
using math::ImageRef;
using math::Images;
using math::resource::ResHelper;

namespace {

constexpr std::string_view storageFolder = "storage/";

// The folder is passed on to ResHelper with the table; the colours pass an empty one and get their
// theme path in getColors instead.
Images constantTable(std::string_view name, std::string_view folder = storageFolder) {
    return ResHelper::getImages(fmt::format("storaged_data/constants/{}.json", name), {}, std::string(folder));
}

// Takes the list by value, so the caller's order is kept. Items with equal numbers stay in the
// order they came in.
Images byNumber(Images items) {
    std::ranges::stable_sort(items, {}, [](const ImageRef& item) { return item->getComparisonValue("number"); });
    return items;
}

// With twelve items, -1 gives the first and 12 gives the last. The test for an empty list must
// come first, since the upper bound would otherwise be -1, below the lower one, which std::clamp
// does not allow.
ImageRef nearest(const Images& items, int index) {
    return items.empty() ? nullptr : items[std::clamp<int>(index, 0, std::ssize(items) - 1)];
}

}  // namespace

std::string QuizContent::getUIPath(std::string_view name) {
    return math::themed(name);
}

ImageRef QuizContent::themeImage(std::string_view name) {
    return ResHelper::createImage(getUIPath(name));
}

ImageRef QuizContent::answerSquareBG() {
    return themeImage(fmt::format("common/answer{}.png", randomInt(1, 4)));
}

Images QuizContent::getColors(bool withoutWhiteAndBlack) {
    Images items = constantTable("colors", "");
    for (const ImageRef& item : items) item->path = getUIPath(item->path);
    std::erase_if(items, [&](const ImageRef& item) {
        return withoutWhiteAndBlack && (math::isWhite(item) || math::colorOf(item) == "black");
    });
    return items;
}

// Compares with the English name exactly, capitals included, whatever language the app shows;
// getColor4B ignores case.
ImageRef QuizContent::getColor(std::string_view name) {
    for (const ImageRef& item : getColors()) {
        if (item->getText("name_1", math::MathLanguage::English) == name) return item;
    }
    return nullptr;
}

Color QuizContent::getColor4B(std::string_view name) {
    // The content's colours, and the app's own that code names beside them.
    static constexpr std::pair<std::string_view, Color> table[]{
        {"red", {255, 51, 0}},      {"grey", {169, 169, 169}}, {"gray", {169, 169, 169}},  {"blue", {86, 154, 239}},
        {"pink", {253, 106, 188}},  {"brown", {149, 75, 23}},  {"green", {107, 214, 95}},  {"black", {0, 0, 0}},
        {"yellow", {255, 221, 59}}, {"orange", {255, 102, 0}}, {"purple", {149, 89, 237}}, {"violet", palette::violet},
        {"leaf", palette::leaf},
    };
    // Only the name asked for is lowered, so a new entry in the table must be written in lower
    // case to be found.
    const std::string lowerName = kqhelper::string::toLower(name);
    for (const auto& [known, color] : table) {
        if (known == lowerName) return color;
    }
    return colors::white;
}

// From 3 to 5 gives three items; when from is greater than to, the list is empty.
Images QuizContent::getNumbers(int from, int to) {
    Images items;
    for (int number = from; number <= to; ++number) items.push_back(math::number::getNumber(number));
    return items;
}

Images QuizContent::getOrdinals(int from, int to) {
    Images items;
    for (int number = from; number <= to; ++number) items.push_back(math::ordinal::getOrdinal(number));
    return items;
}

ImageRef QuizContent::getOperator(std::string_view sign) {
    return math::mathsign::getOperator(sign);
}

Images QuizContent::getPeopleNames(int count) {
    // Shuffled before it is cut, so that the people who remain are a random choice and not the
    // first of the table. The clamp keeps resize from adding null items when more are asked for
    // than exist, and turns a negative count into none.
    Images people = constantTable("people");
    shuffleList(people);
    people.resize(std::clamp<int>(count, 0, std::ssize(people)));
    // Their voices lie in the storage folder, but their pictures in the theme.
    for (const ImageRef& person : people) {
        // "storage/a.png" loses its first eight characters and becomes the theme's path for
        // "a.png". A path without that prefix is left as it is.
        if (person->path.starts_with(storageFolder))
            person->path = getUIPath(person->path.substr(storageFolder.size()));
    }
    return people;
}

Images QuizContent::getDatesOfWeek() {
    return math::calendar::Calendar::getDatesOfWeek();
}

Images QuizContent::getMonthsOfYear() {
    return math::calendar::Calendar::getMonthsOfYear();
}

Images QuizContent::getSeasonsOfYear() {
    return math::calendar::Calendar::getSeasonsOfYear();
}

ImageRef QuizContent::getDateOfWeek(int index) {
    // The index is a position in the sorted list, not the item's own number: 0 gives the item with
    // the lowest number.
    return nearest(byNumber(getDatesOfWeek()), index);
}

ImageRef QuizContent::getMonthOfYear(int index) {
    return nearest(byNumber(getMonthsOfYear()), index);
}

ImageRef QuizContent::getSeasonOfYear(int index) {
    return nearest(byNumber(getSeasonsOfYear()), index);
}

Images QuizContent::getLocationsInGrid() {
    return byNumber(constantTable("location_in_grid"));
}

ImageRef QuizContent::getLocationInGrid(int index) {
    constexpr int places = 9;
    const Images locations = getLocationsInGrid();
    // An index outside the grid is moved to its nearest end, so 12 gives the ninth place. Null
    // comes only from a table that has too few entries for the place.
    const int place = std::clamp(index, 0, places - 1);
    return place < std::ssize(locations) ? locations[place] : nullptr;
}

ImageRef QuizContent::getTextByTextGroup(std::string_view name) {
    return ResHelper::getTextByTextGroup(name);
}

// Nothing is calculated here, so the caller must pass a, b and c with a + b = c. For 2, 3 and 5,
// addition gives "2+3=5" and subtraction "5-3=2".
ImageRef QuizContent::createMathSentence(int a, int b, int c, bool addition, bool questionMark) {
    using math::number::getNumber;
    // Only the result can be hidden: the question mark stands in for c in an addition and for a in
    // a subtraction.
    const ImageRef result = questionMark ? getTextByTextGroup("?") : getNumber(addition ? c : a);
    return ResHelper::mergeImages(
        Images{getNumber(addition ? a : c), getOperator(addition ? "+" : "-"), getNumber(b), getOperator("="), result},
        "");
}
