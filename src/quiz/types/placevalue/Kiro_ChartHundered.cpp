/*
 * Runs a quiz on a chart of one hundred numbers, where the child touches a number, swipes over a
 * line or a range, counts on in skips, or drags missing numbers home. The functions of
 * hundred_chart work on plain numbers: one of them makes the Plan for the task, and
 * isRightSelection and hintSwipe judge and show a swipe by that same Plan. initQuiz settles the
 * chart's first number and the Plan, and onStart builds the chart from them. The press, moves and
 * lift of a finger share _startCell, _endCell and _selected, which clearSelection empties
 * together.
 */
#include "quiz/types/placevalue/Kiro_ChartHundered.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;
using hundred_chart::Plan;
using hundred_chart::Rule;
using hundred_chart::Task;

namespace hundred_chart {
namespace {

constexpr int row = 10;
constexpr int fewestCards = 4;

int lastOf(int first) {
    return first + hundred - 1;
}

// Rule::random falls through to 2 as well, so countBySkips goes by twos when no skip is set.
int stepOf(Rule rule) {
    return rule == Rule::skip5 ? 5 : rule == Rule::skip10 ? 10 : 2;
}

}  // namespace

// Moving down by one before dividing keeps a full hundred on its own chart: 100 gives 1, 101 gives
// 101 and 250 gives 201. Anything below 1 counts as 1.
int chartStart(int number) {
    return (std::max(number, 1) - 1) / hundred * hundred + 1;
}

Numbers ruleNumbers(Rule rule, int first, bool odd) {
    Numbers numbers;
    if (rule == Rule::random) return kit::numbersIn({first, lastOf(first)});
    const int step = stepOf(rule);
    // Every second number after the first, without the one just past the chart.
    const int shift = rule == Rule::skip2 && odd ? 1 : 0;
    // On the chart from 1, fives give 5, 10 and so on to 100. Twos give 2 to 100, or 3 to 99 when
    // odd, where 101 falls to the limit.
    for (int number = first + step - 1 + shift; number <= lastOf(first); number += step) numbers.push_back(number);
    return numbers;
}

Plan findAway(int first, const Distances& distances, bool ends) {
    // Two ends need a number between them, and a start must leave room on the chart for its distance.
    Numbers valid;
    // Whole tens are drawn as their tenth and multiplied back below, so a range of 10 to 50
    // becomes 1 to 5 and gives 10, 20, 30, 40 or 50.
    const Range range =
        distances.free ? distances.range : Range{distances.range.minimum / 10, distances.range.maximum / 10};
    for (const int each : kit::numbersIn(range)) {
        const int distance = distances.free ? each : each * 10;
        if (distance >= (ends ? 2 : 1) && distance < hundred) valid.push_back(distance);
    }
    math::requireSetup(!valid.empty(), "no distance of its range fits on the chart");
    const int distance = pickOne(valid);
    const bool adds = ends || distances.adds;
    // The start is drawn from the part of the chart that leaves the other number on it. For a
    // distance of 30 on the chart from 1, adding starts from 1 to 70 and taking away from 31 to
    // 100.
    const int start = adds ? randomInt(first, lastOf(first) - distance) : randomInt(first + distance, lastOf(first));
    if (ends) return {.targets = {start, start + distance}};
    return {.targets = {start, distance}, .toFind = adds ? start + distance : start - distance};
}

Plan findLine(int first) {
    const int number = randomInt(first, lastOf(first));
    return {.targets = {number}};
}

Plan hideNumbers(int first, const Blanks& blanks) {
    // Drawn once and used twice, for the rule's numbers and for the shift of the starts below. Two
    // separate draws could set odd blanks among even cards.
    const bool odd = randomBool();
    const Numbers numbers = ruleNumbers(blanks.rule, first, odd);
    Plan plan{.step = stepOf(blanks.rule)};
    if (blanks.inSequence && blanks.rule != Rule::random) {
        // A skip count that leaves room for one more step, and whose every number is on the chart.
        const int step = stepOf(blanks.rule);
        // One step more than the blanks themselves cover: three blanks by fives span 10 but reach
        // 15. Going forward on the chart from 1, the pool is then 1 to 85; going back, it is 16 to
        // 100.
        const int reach = step * blanks.count;
        const int shift = blanks.rule == Rule::skip2 && odd ? 1 : 0;
        const Range pool = blanks.forward ? Range{first, lastOf(first) - reach} : Range{first + reach, lastOf(first)};
        const int way = blanks.forward ? step : -step;
        Numbers starts;
        for (const int each : kit::numbersIn(pool)) {
            const int start = each + shift;
            const int end = start + way * (blanks.count - 1);
            // The pool was made without the shift, so both ends are tested again. Going back by
            // odd twos, 100 in the pool becomes a start of 101, which is off the chart and dropped
            // here.
            if (std::max(start, end) <= lastOf(first) && std::min(start, end) >= first) starts.push_back(start);
        }
        math::requireSetup(!starts.empty(), "its skip count of blanks does not fit on the chart");
        plan.blanks = kit::countFrom(pickOne(starts), way, blanks.count);
    } else {
        // Tens leave only ten numbers on a chart, so a setup that asks for twelve blanks among
        // them stops here.
        math::requireSetup(std::ssize(numbers) >= blanks.count, "the chart has too few numbers for its blanks");
        plan.blanks = kit::withWrongAnswers({}, numbers, blanks.count);
    }
    plan.targets = plan.blanks;
    // Every blank has its card, and wrong ones only fill up to four: two blanks ask for four
    // cards, six blanks for six.
    plan.cards = kit::withWrongAnswers(plan.blanks, numbers, std::max(fewestCards, blanks.count));
    return plan;
}

Plan countBySkips(int first, const SkipCount& count) {
    const int step = stepOf(count.rule);
    const int low = first + count.places.minimum - 1;
    const int high = first + count.places.maximum - 1;
    const int span = (count.length - 1) * step;
    // By twos, five numbers span 8, so within places 1 to 100 of the first chart a count forward
    // starts from 1 to 92, and one back from 9 to 100. Where the span is longer than the places,
    // minmax turns the ends round instead of leaving the range empty: places 1 to 10 with a span
    // of 18 give -8 to 1, cut to just 1 below.
    const auto [from, to] = count.forward ? std::minmax({low, high - span}) : std::minmax({low + span, high});
    // Only starts among the places asked for that leave the child a number to count to.
    const auto isAsked = [low, high](int number) { return number >= low && number <= high; };
    Numbers starts;
    for (const int start : kit::numbersIn({std::max(from, first), std::min(to, lastOf(first))})) {
        if (isAsked(start) && isAsked(count.forward ? start + step : start - step)) starts.push_back(start);
    }
    math::requireSetup(!starts.empty(), "its skip count does not fit on the chart");
    Plan plan{.step = step};
    // The length only limits where the count may start; the count itself runs on to the edge of
    // the places, so 3 by twos within 1 to 100 goes up to 99. Each start was checked together with
    // its next number, so there are at least two targets, and the child has one to find after the
    // first.
    for (int number = pickOne(starts); isAsked(number); number += count.forward ? step : -step)
        plan.targets.push_back(number);
    return plan;
}

// Rows and columns are judged by the lowest and highest number selected, any other task by the
// cells where the finger started and ended. The selection comes in as a copy, so sorting it leaves
// the caller's order alone.
bool isRightSelection(Task task, int first, const Plan& plan, int start, int end, Numbers selected) {
    if (selected.empty() || plan.targets.empty()) return false;
    std::ranges::sort(selected);
    const auto place = [first](int number) { return number - first + 1; };
    const int low = selected.front();
    const int high = selected.back();
    const int target = plan.targets.front();
    switch (task) {
        case Task::findColumn:
            // For a target of 47 the selection must start at 7, in the top row and the target's
            // column, and end in the bottom row. Places instead of numbers make the test the same
            // on every chart.
            return place(low) <= row && place(high) > hundred - row && place(low) % row == place(target) % row;
        case Task::findRow: return low <= target && target <= high && place(low) % row == 1 && place(high) % row == 0;
        default: {
            if (plan.targets.size() < 2) return false;
            const auto [p, q] = std::minmax(plan.targets[0], plan.targets[1]);
            // Either direction is right, but the two targets themselves stay out: for 12 and 20
            // the finger goes from 13 to 19, or from 19 to 13.
            return (start == p + 1 && end == q - 1) || (start == q - 1 && end == p + 1);
        }
    }
}

std::pair<int, int> hintSwipe(Task task, const Plan& plan) {
    const int target = plan.targets.front();
    switch (task) {
        case Task::findRow: {
            const int tens = target / row * row;
            // A multiple of ten closes its row instead of opening the next one, so 47 and 50 both
            // give 41 to 50.
            return target == tens ? std::pair{target - row + 1, target} : std::pair{tens + 1, tens + row};
        }
        case Task::findColumn: {
            const int column = (target - 1) % row;
            // On the chart from 101, 147 lies 46 past the first number and in column 6, counted
            // from 0. The top is then 147 - 46 + 6 = 107, and the swipe ends at 197.
            const int top = target - (target - 1) % hundred + column;
            return {top, top + hundred - row};
        }
        default: {
            const auto [p, q] = std::minmax(plan.targets[0], plan.targets[1]);
            return {p + 1, q - 1};
        }
    }
}

}  // namespace hundred_chart

namespace {

constexpr Size cellSize{70, 70};
constexpr Size cardSize{140, 140};
constexpr float chartSide = 720;
/// Between the chart and the question above it, or the screen's edge below.
constexpr float chartMargin = 12;
constexpr float touchSeconds = 1;

Rule readRule(const Json& game) {
    return kit::readMode(
        game, Rule::random, "random_number",
        {{"random", Rule::random}, {"skip_2", Rule::skip2}, {"skip_5", Rule::skip5}, {"skip_10", Rule::skip10}});
}

/// Read once, with its defaults, and checked; each task reads only its own options.
struct HundredChartOptions {
    Task task;
    kit::Range hundreds;
    hundred_chart::Distances distances;
    hundred_chart::Blanks blanks;
    hundred_chart::SkipCount skips;

    static HundredChartOptions read(const Json& game) {
        // Any other task counts in skips with nothing highlighted.
        HundredChartOptions options{
            .task = kit::readModeOr(game, Task::findNumber, "option_game",
                                    {{"find_number", Task::findNumber},
                                     {"find_row", Task::findRow},
                                     {"find_column", Task::findColumn},
                                     {"find_range", Task::findRange},
                                     {"find_skipcount", Task::findSkipCount},
                                     {"drag_drop", Task::dragDrop},
                                     {"skip_count", Task::skipCount},
                                     {"skipped", Task::skipped}},
                                    Task::skipped),
            .hundreds = kit::readRange(game, {1, 100}, "random_range", {1, 11 * hundred_chart::hundred})};
        switch (options.task) {
            case Task::findRow:
            case Task::findColumn: break;
            case Task::findNumber:
            case Task::findRange:
                options.distances = {.range = kit::readRange(game, {1, 10}, "number_distance", {0, 1000}),
                                     // Any other distance is whole tens, and any other way takes away.
                                     .free = kit::readModeOr(game, true, {"number_distance", "random"},
                                                             {{"free", true}, {"tens", false}}, false),
                                     .adds = kit::readModeOr(game, true, {"number_distance", "type"},
                                                             {{"add", true}, {"sub", false}}, false)};
                break;
            case Task::dragDrop:
                // Twenty cards stand in rows of three on the bar at 1024x768 with their numbers still as large as the
                // smallest caption; more would be lettered smaller.
                options.blanks = {.count = kit::readInt(game, 2, "number_missing", {1, 20}),
                                  .rule = readRule(game),
                                  .inSequence = kit::readFlag(game, false, {"skip_count", "enable"}),
                                  .forward = kit::readFlag(game, true, {"skip_count", "foward"})};
                break;
            default:
                options.skips = {.rule = readRule(game),
                                 .forward = kit::readFlag(game, true, {"skip_count", "foward"}),
                                 .length = kit::readInt(game, 5, {"skip_count", "number", "minimum"}, {1, 50}),
                                 .places = kit::readRange(game, {1, 100}, {"skip_count", "range"}, {1, 100})};
                break;
        }
        return options;
    }
};

}  // namespace

void Kiro_ChartHundered::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const HundredChartOptions options = HundredChartOptions::read(readOptions()["game"]);
    _task = options.task;
    // The number drawn only selects its hundred: 150 gives the chart from 101 to 200.
    _first = hundred_chart::chartStart(randomInt(options.hundreds.minimum, options.hundreds.maximum));

    switch (_task) {
        case Task::findRow:
        case Task::findColumn: _plan = hundred_chart::findLine(_first); break;
        case Task::findNumber:
        case Task::findRange:
            _plan = hundred_chart::findAway(_first, options.distances, _task == Task::findRange);
            break;
        case Task::dragDrop: _plan = hundred_chart::hideNumbers(_first, options.blanks); break;
        default:
            _plan = hundred_chart::countBySkips(_first, options.skips);
            // The first number of the count is given to the child, so it is already found and the
            // touches begin with the second target.
            _found = {_plan.targets.front()};
            break;
    }

    if (_task == Task::dragDrop) {
        _cards.rules.takesSlotSize = true;
        _cards.rules.slotsLeave = kit::Motion{.type = kit::ObjectShowType::fade};
        for (const int number : _plan.cards) {
            Math_Object* card = _cards.addCard(createNumberCard(number, cardSize));
            card->setValueTextSize(cardSize.height * (_first > hundred_chart::hundred ? 0.45f : 0.5f));
        }
        _cards.shuffleCards();
        // onStart pairs slots and blanks by their index, so the slots must be added in the order
        // of _plan.blanks.
        for (const int number : _plan.blanks) _cards.addNumberSlot(cellSize, number);
    }

    // 0 stands for no mark, which is free to use because the charts begin at 1 or above.
    _marked = _task == Task::findNumber || _task == Task::findSkipCount || _task == Task::skipCount
                  ? _plan.targets.front()
                  : 0;
    askAbout(kit::numberItems(_plan.targets));
    _question->setOptionalTexts("number", kit::textsOf(kit::numberItems(_plan.targets), "name_1"));
    _question->setOptionalTexts("number_text", kit::textsOf(kit::numberItems(_plan.targets), "name_n"));
    // "[more|less]" for a distance, "[twos|fives|tens]" for a skip count.
    if (_task == Task::findNumber)
        _question->setKeywordValue(kit::keywordOf(_plan.toFind > _plan.targets[0], {true, false}));
    else
        _question->setKeywordValue(kit::keywordOf(_plan.step, {2, 5, 10}));
    requireOneQuestion();
}

// Holds for the tasks answered by one swipe; the others are answered by single touches or by
// cards.
bool Kiro_ChartHundered::isSelecting() const {
    return _task != Task::findNumber && _task != Task::findSkipCount && _task != Task::dragDrop;
}

void Kiro_ChartHundered::onStart() {
    quizBegan();
    _chart = make<math::HundredChart>(_first, _first + hundred_chart::hundred - 1);
    _chart->setType(math::HundredChartType::Whole, cellSize);
    _chart->setBMFont(_fontIndex);
    const bool dragging = _task == Task::dragDrop;
    // Clear of the bottom edge as of the banner above.
    Rect area = kit::belowQuestion(0, 10);
    area.origin.y += chartMargin;
    area.size.height -= chartMargin;
    if (dragging) area.size.width *= 1 - kit::CardsAndSlots::rightBarRatio();
    // An area 600 high and wide enough gives (600 - 24) / 720 = 0.8. The chart is never drawn
    // above its own size.
    const float scale = std::min({1.0f, area.size.width / chartSide, (area.size.height - 2 * chartMargin) / chartSide});
    // The chart pops up to its own size, so a holder gives it the size of the screen.
    auto* holder = make<Node>();
    holder->setScale(scale);
    holder->setPosition(area.center() - Vec2{0, chartMargin / 2});
    holder->addChild(_chart);
    addChildNode(holder, 1);

    if (dragging) {
        _cards.showInRightBar();
        for (std::size_t i = 0; i < _plan.blanks.size(); ++i) {
            Math_Object* cell = _chart->getNumber(_plan.blanks[i]);
            cell->setValueText("");
            Math_Slot* slot = _cards.slots()[i];
            // The slots are added to the quiz and not to the holder, so the holder's scale does
            // not reach them and is applied by hand. Their position comes from the cell's place in
            // the world, which is why the holder must be scaled, placed and attached before this
            // loop.
            slot->setSlotSize(cellSize * scale);
            slot->setPosition(cell->getWorldPosition());
            addChildNode(slot, 5);
            slot->onShow(0.5f, ShowType::fade);
        }
        _chart->onShow();
        return;
    }
    _chart->onShow();
    if (_marked != 0) _chart->setHighlight(_marked, true);
    _listener = addTouchListener({
        .began = [this](const Touch& touch) { return onFingerDown(touch.location); },
        .moved = [this](const Touch& touch) { onFingerMove(touch.location); },
        .ended = [this](const Touch&) { onFingerUp(); },
        // A drag may start beside the chart; what lies below still hears it.
        .swallows = false,
    });
}

// The touch tasks are settled on the press and return false. A swipe returns true even when it
// begins beside the chart; _startCell is then null until onFingerMove meets the first cell.
bool Kiro_ChartHundered::onFingerDown(Vec2 point) {
    if (!isControlEnabled() || getState() != State::playing) return false;
    Math_Object* cell = _chart->getNumberAt(point);
    if (_task == Task::findNumber) {
        if (cell) touchNumber(cell);
        return false;
    }
    if (_task == Task::findSkipCount) {
        if (cell) touchSkipCount(cell);
        return false;
    }
    // Each drag is a selection of its own, which an earlier one leaves nothing of.
    clearSelection();
    _startCell = cell;
    if (cell) {
        _selected = {cell};
        _chart->setHighlight(_selected, true);
    }
    return true;
}

void Kiro_ChartHundered::touchNumber(Math_Object* cell) {
    if (cell->getComparisonValue().number != _plan.toFind) {
        cell->onTouchObject(false);
        return countWrongAnswer();
    }
    _chart->setHighlight(_plan.toFind, true);
    solve(touchSeconds);
}

void Kiro_ChartHundered::touchSkipCount(Math_Object* cell) {
    const int number = cell->getComparisonValue().number;
    // The numbers counted so far take no touch.
    if (std::ranges::count(_found, number) > 0) return;
    // The count of numbers found is also the index of the next target, so the order matters: with
    // 3, 5 and 7 as targets and 3 given, touching 7 before 5 is a wrong answer.
    if (number != _plan.targets[_found.size()]) {
        cell->onTouchObject(false);
        return countWrongAnswer();
    }
    interruptQuestion();
    _found.push_back(number);
    _chart->setHighlight(number, true);
    cell->onTouchObject(true);
    if (_found.size() == _plan.targets.size()) solve(touchSeconds);
}

void Kiro_ChartHundered::onFingerMove(Vec2 point) {
    if (!isSelecting() || getState() != State::playing) return;
    Math_Object* cell = _chart->getNumberAt(point);
    if (!_startCell) {
        _startCell = cell;
        if (cell) _selected = {cell};
        _chart->setHighlight(_selected, true);
        return;
    }
    if (!cell || cell == _endCell) return;
    _endCell = cell;
    // The selection is made anew from the start cell each time, so it shrinks when the finger
    // turns back. The old cells must go dark before _selected is replaced, or those left out would
    // stay lit.
    _chart->setHighlight(_selected, false);
    _selected = _task == Task::findColumn ? _chart->selectColumn(_startCell, cell)
                : _task == Task::findRow  ? _chart->selectRow(_startCell, cell)
                                          : _chart->selectRange(_startCell, cell);
    _chart->setHighlight(_selected, true);
}

void Kiro_ChartHundered::onFingerUp() {
    if (!isSelecting() || getState() != State::playing || !_startCell) return clearSelection();
    // A tap selects its one cell, which is all that lies between two numbers two apart.
    const Math_Object* end = _endCell ? _endCell : _startCell;
    hundred_chart::Numbers numbers;
    for (const Math_Object* cell : _selected) numbers.push_back(cell->getComparisonValue().number);
    if (hundred_chart::isRightSelection(_task, _first, _plan, _startCell->getComparisonValue().number,
                                        end->getComparisonValue().number, numbers)) {
        return solve(0);
    }
    // A wrong swipe is only wiped, whereas a wrong touch in the other tasks goes through
    // countWrongAnswer. A right one stays lit until onComplete.
    clearSelection();
}

void Kiro_ChartHundered::clearSelection() {
    if (_chart) _chart->setHighlight(_selected, false);
    // The marked number may lie under the swipe and lose its light with it, so it is lit again
    // after the selection goes dark.
    if (_chart && _marked != 0) _chart->setHighlight(_marked, true);
    _selected.clear();
    _startCell = nullptr;
    _endCell = nullptr;
}

Vec2 Kiro_ChartHundered::pointOf(int number) const {
    const Math_Object* cell = _chart->getNumber(number);
    return cell ? cell->getGuidePoint() : Vec2{};
}

void Kiro_ChartHundered::onGuideStarted() {
    if (!_chart || getState() != State::playing) return guide()->guideNone();
    switch (_task) {
        case Task::dragDrop: return Quiz::onGuideStarted();
        case Task::findNumber: {
            if (!_chart->getNumber(_plan.toFind)) return guide()->guideNone();
            return guide()->guideByTouch(pointOf(_plan.toFind));
        }
        case Task::findSkipCount:
            if (_found.size() >= _plan.targets.size()) return guide()->guideNone();
            return guide()->guideByTouch(pointOf(_plan.targets[_found.size()]));
        default: {
            const auto [from, to] = hundred_chart::hintSwipe(_task, _plan);
            if (from == to) return guide()->guideByTouch(pointOf(from));
            // Through the cells between, so that the finger never leaves the line.
            std::vector<Vec2> points;
            const Vec2 start = pointOf(from);
            const Vec2 end = pointOf(to);
            for (int i = 0; i <= 10; ++i) points.push_back(start.lerp(end, static_cast<float>(i) / 10));
            return guide()->guideBySwipe(points);
        }
    }
}

void Kiro_ChartHundered::onComplete() {
    if (_chart) {
        for (const int number : _plan.blanks) {
            // The cells emptied in onStart get their numbers back, so the chart is whole as it
            // leaves. Only hideNumbers fills _plan.blanks, so in the other tasks this loop does
            // nothing.
            if (Math_Object* cell = _chart->getNumber(number)) cell->setValueTextByKey("name_1");
        }
        _chart->setHighlight(_selected, false);
        _chart->onHide();
    }
    if (_listener) removeListener(*_listener);
    Quiz::onComplete();
}
