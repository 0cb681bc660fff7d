/*
 * Shows an analog clock and its time as four digits, some of them empty, into which the child
 * drags number pieces. initQuiz draws the time, splits it into written digits and slots, and adds
 * wrong digits to the pieces; onStart lays out the clock and the row. _row holds what is written
 * so far: each drop is tested against it and against every accepted reading of the dial, and then
 * recorded in it. Once the row is full and right, the digits give way to the whole time as one
 * text.
 */
#include "quiz/types/measurement/Tarn_FillTimeShowAtClockQuiz.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using math::time::TimeOfDay;

namespace fill_time {

// Places run from 0 to 3, tens before units, and a one-digit hour has a leading 0: 9:05 gives 0,
// 9, 0, 5.
Digits digitsOf(TimeOfDay time) {
    return {time.hour() / 10, time.hour() % 10, time.minute() / 10, time.minute() % 10};
}

// With 24 hours the dial cannot tell morning from afternoon, so 15:40 is read as 3:40 or 15:40,
// and 12:20 as 0:20 or 12:20. Otherwise only the time itself counts.
std::vector<TimeOfDay> readingsOf(TimeOfDay time, bool hours24) {
    if (!hours24) return {time};
    const int morning = time.hour() % math::time::hoursOnDial;
    return {TimeOfDay::wrapped(morning, time.minute()),
            TimeOfDay::wrapped(morning + math::time::hoursOnDial, time.minute())};
}

// The value serves as the number of the question's keyword, so the order of the enum matters.
// Words other than the three tested count as afternoon.
PartOfDay partOfDay(TimeOfDay time) {
    const std::string_view part = math::time::partOfDay(time);
    if (part == "at night") return PartOfDay::night;
    if (part == "in the evening") return PartOfDay::evening;
    if (part == "at noon") return PartOfDay::noon;
    return PartOfDay::afternoon;
}

// A digit fits if at least one reading has it at this place, agrees with the digits already
// written, and can still be finished with the remaining pieces. For 3:40 or 15:40 with both hour
// places empty, a 0 in front is refused when no 3 is left, because the child could not complete
// 03:40.
bool fits(const std::vector<TimeOfDay>& readings, const Row& row, int place, int digit,
          const std::vector<int>& piecesLeft, bool endless) {
    return std::ranges::any_of(readings, [&](TimeOfDay reading) {
        const Digits digits = digitsOf(reading);
        if (digits[place] != digit) return false;
        // Each reading uses up its own copy, so a failed attempt takes nothing from the next one.
        std::vector<int> pieces = piecesLeft;
        for (int other = 0; other < placeCount; ++other) {
            if (other == place) continue;
            if (row[other]) {
                if (*row[other] != digits[other]) return false;
                continue;
            }
            const auto piece = std::ranges::find(pieces, digits[other]);
            if (piece == pieces.end()) return false;
            // A piece serves one place only, so a reading that needs two more 1s needs two such
            // pieces, unless the pieces never run out.
            if (!endless) pieces.erase(piece);
        }
        return true;
    });
}

}  // namespace fill_time

namespace {

constexpr float side = 140;
constexpr int fillTimeClockSide = 400;

}  // namespace

Tarn_FillTimeShowAtClockQuiz::Options Tarn_FillTimeShowAtClockQuiz::Options::read(const Json& data) {
    // Every other word leaves places empty among all four digits.
    return {
        .fill = kit::readModeOr(data, Fill::hour, "fill",
                                {{"hour", Fill::hour}, {"minute", Fill::minute}, {"all", Fill::any}}, Fill::any),
        .count = kit::readInt(data, 1, "number_fill", {1, kit::anyNumber.maximum}),
        .hours24 = kit::readFlag(data, false, "level"),
        .minuteStep = kit::readInt(data, 60, "round_minute", {1, 60}),
    };
}

// Returns the places to leave empty, in rising order; 0 and 1 are the hour, 2 and 3 the minute. A
// single gap in the hour of 9:05 is at place 1, while two gaps also empty its leading 0.
std::vector<int> Tarn_FillTimeShowAtClockQuiz::emptyPlaces(const Options& options, TimeOfDay time) {
    const bool oneDigitHour = time.hour() < 10;
    switch (options.fill) {
        case Fill::hour:
            if (options.count >= 2) return {0, 1};
            return {oneDigitHour ? 1 : randomInt(0, 1)};
        case Fill::minute:
            if (options.count >= 2) return {2, 3};
            return {randomInt(2, 3)};
        case Fill::any: break;
    }
    const int count = std::min(options.count, fill_time::placeCount);
    // The tens of a one-digit hour, a 0, stays written unless every place is empty.
    std::vector<int> places{1, 2, 3};
    if (!oneDigitHour || count == fill_time::placeCount) places.insert(places.begin(), 0);
    if (count == 1 && oneDigitHour) return {randomInt(1, 3)};
    shuffleList(places);
    places.resize(std::min<std::size_t>(count, places.size()));
    std::ranges::sort(places);
    return places;
}

void Tarn_FillTimeShowAtClockQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _hours24 = options.hours24;

    int hour = drawNumber(_hours24 ? kit::Range{0, 23} : kit::Range{1, 12});
    // The draw keeps the minute below 60: a step of 20 gives 0, 20 or 40, 30 gives 0 or 30, and
    // the default of 60 gives 0. Steps of 15 and 45 are the minute itself.
    const int step = drawSecondNumber({0, 60 / options.minuteStep - 1});
    const int minute =
        options.minuteStep == 15 || options.minuteStep == 45 ? options.minuteStep : options.minuteStep * step;
    // An afternoon or evening hour; twelve on the dial is noon or midnight.
    if (_hours24 && hour == 12)
        hour = randomBool() ? 0 : 12;
    else if (_hours24 && hour < 12)
        hour += 12;
    // In the 24-hour game the hour has by now become 12 to 23, or 0 for midnight.
    math::requireSetup(hour >= 0 && hour < 24 && minute >= 0 && minute < 60, "the time must be one of the day");
    const TimeOfDay time = TimeOfDay::wrapped(hour, minute);
    _readings = fill_time::readingsOf(time, _hours24);

    _clock = make<math::AnalogClock>();
    _clock->setClockSize(fillTimeClockSide);
    _clock->setTime(time.hour(), time.minute());

    const fill_time::Digits digits = fill_time::digitsOf(time);
    const std::vector<int> empty = emptyPlaces(options, time);
    kit::Numbers missing;
    // Builds the row from left to right. _placeOfSlot is looked up by slot id, so it gains its
    // entry together with the slot: gaps at 1 and 3 make it {1, 3}. Only written digits enter
    // _row; a gap stays without a value until a piece lands there.
    for (int place = 0; place < fill_time::placeCount; ++place) {
        if (std::ranges::count(empty, place) > 0) {
            _timeRow.push_back(_cards.addNumberSlot({side, side}, digits[place]));
            _placeOfSlot.push_back(place);
            missing.push_back(digits[place]);
        } else {
            Math_Object* label = createNumberLabel(digits[place], {side, side});
            _labels.push_back(label);
            _timeRow.push_back(label);
            _row[place] = digits[place];
        }
        // The colon stands between hour and minute in the row but is no place, so it has no entry
        // in _row.
        if (place == 1) {
            const math::ImageRef colon = math::resource::ResHelper::createImage("");
            colon->addProperty("name_1", ":");
            Math_Object* label = kit::createText(*this, colon, {side / 2, side});
            _labels.push_back(label);
            _timeRow.push_back(label);
        }
    }

    // A digit that two places want is one piece that never runs out.
    kit::Numbers pieces = missing;
    // With gaps for 1, 1 and 5 the pieces become 1 and 5, and the 1 can be used again. When all
    // four places are empty, repeats are kept, and each gap has a piece of its own.
    if (missing.size() < fill_time::placeCount) {
        std::ranges::sort(pieces);
        pieces.erase(std::ranges::unique(pieces).begin(), pieces.end());
    }
    _cards.rules.endless = pieces.size() < missing.size();
    std::vector<int> others{0, 1, 2, 3, 4, 5, 6, 7, 8};
    shuffleList(others);
    // Wrong digits fill the pieces up to four, without repeating one that is there.
    for (const int other : others) {
        if (pieces.size() >= fill_time::placeCount) break;
        if (std::ranges::count(pieces, other) == 0) pieces.push_back(other);
    }
    _cards.addNumberCards(pieces, {side, side});
    // The pieces left at the end go out to the right a tenth of a second apart.
    _cards.rules.cardsLeave = {.type = kit::ObjectShowType::right, .gap = kit::stagger};

    // A dial on a 24-hour clock shows a morning and an afternoon time, and either is right.
    _cards.rules.fits = [this](const Math_Slot* slot, const Math_Object* card) {
        // The piece being tried is left out of those that remain, since it would be used up by
        // this very place.
        return fill_time::fits(_readings, _row, _placeOfSlot.at(slot->getId()), card->getComparisonValue().number,
                               piecesLeft(card), _cards.rules.endless);
    };
    _cards.rules.onPlaced = [this](Math_Slot* slot, Math_Object* card) {
        // Writing the digit down narrows the readings for the next drop: after a 1 in front, only
        // 15:40 is left of 3:40 and 15:40.
        _row[_placeOfSlot.at(slot->getId())] = card->getComparisonValue().number;
    };
    _cards.rules.onFilled = [this] { solve(1.0f); };
    // The praise comes a second after the whole time is written.
    flow.pause = 1.0f;
    askAbout();
    // "[After noon|In the evening|At night|At noon]": the part of the day that the time is in.
    if (_hours24) _question->setKeywordValue(static_cast<int>(fill_time::partOfDay(time)));
    requireOneQuestion();
}

// An endless piece still counts after use, so then even the one being tried stays in the list.
std::vector<int> Tarn_FillTimeShowAtClockQuiz::piecesLeft(const Math_Object* without) const {
    std::vector<int> digits;
    for (const Math_Object* card : _cards.cards()) {
        if (card != without || _cards.rules.endless) digits.push_back(card->getComparisonValue().number);
    }
    return digits;
}

void Tarn_FillTimeShowAtClockQuiz::onExplanation(bool correct) {
    // A second after the last digit, the whole time takes the place of the row.
    if (correct) writeWholeTime();
    Quiz::onExplanation(correct);
}

// Writes the digits the child placed, not the time drawn, so 03:40 stays 03:40 where 15:40 was
// drawn. It takes its position from the clock and the row, and so needs onStart to have placed
// both.
void Tarn_FillTimeShowAtClockQuiz::writeWholeTime() {
    const auto digit = [this](int place) { return _row[place].value_or(0); };
    const math::ImageRef time = math::resource::ResHelper::createImage("");
    time->addProperty("name_1", fmt::format("{}{}:{}{}", digit(0), digit(1), digit(2), digit(3)));
    for (Math_Object* label : _labels) label->onHide(0, kit::ObjectShowType::fade);
    for (Math_Slot* slot : _cards.slots()) slot->onHide(0, kit::ObjectShowType::fade);
    _wholeTime = kit::createText(*this, time, {4 * side, side});
    addScenery(_wholeTime, {_clock->getPosition().x, _timeRow.front()->getPosition().y});
    keepToTheEnd(_wholeTime);
    _wholeTime->onShow(0.25f, kit::ObjectShowType::scale);
}

void Tarn_FillTimeShowAtClockQuiz::onStart() {
    quizBegan();
    _cards.showInRightBar();
    const float width = getWidth() * (1 - kit::CardsAndSlots::rightBarRatio());
    constexpr float rowShare = 0.3f;
    // The places stand close together, under the clock.
    float rowWidth = 20;
    // Four digits of 140, a colon of 70 and the gaps of 20 come to 750, cut to the width beside
    // the bar.
    for (const Node* node : _timeRow) rowWidth += node->getWidth() + 20;
    rowWidth = std::min(rowWidth, width);
    const Rect row{{(width - rowWidth) / 2, 0}, {rowWidth, getHeight() * rowShare}};
    Rect area = kit::belowQuestion(rowShare, 20);
    // Narrowed to the part left of the bar, so that the clock is centred over the row and not on
    // the whole screen.
    area.size.width = width;
    area.origin.x = 0;
    _clock->setClockSize(static_cast<int>(std::min<float>(fillTimeClockSide, area.size.height - 20)));
    addScenery(_clock, area.center());
    keepToTheEnd(_clock);
    _clock->show(0, kit::ObjectShowType::scale);
    // The layout sets the positions that the next loop hands on, so it has to come first.
    kit::layOutInLine(_timeRow, row);
    for (Node* node : _timeRow) addScenery(node, node->getPosition());
    for (Math_Object* label : _labels) label->onShow(0, kit::ObjectShowType::scale);
    for (Math_Slot* slot : _cards.slots()) slot->onShow(0, kit::ObjectShowType::scale);
}
