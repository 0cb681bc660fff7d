/*
 * Wraps a graph widget as a part of its quiz and keeps the counts it should show beside it. Both
 * ways of building go through build; buildToFill then turns the empty graph into one that takes
 * taps. From there check, hint and playMove compare the widget's values with `_wanted`, item by
 * item, so both lists must keep the same order and length. Building has to come before these
 * calls, and before fitInto and show, which use the widget without testing for it.
 */
#include "quiz/kit/Graph.h"

#include "quiz/content/generators/Numbers.h"
#include "quiz/framework/widgets/graphs/GraphHelper.h"
#include "quiz/framework/widgets/graphs/LinePlot.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace kit {
namespace {

std::string_view chartType(Chart chart) {
    switch (chart) {
        case Chart::bar: return "bar";
        case Chart::tally: return "tally";
        case Chart::table: return "table";
        case Chart::linePlot: return "lineplot";
        case Chart::picture: break;
    }
    // The picture graph leaves the switch to end here, so a value outside the enum would also give
    // a pictograph.
    return "pictograph";
}

int largest(const Numbers& numbers) {
    return numbers.empty() ? 0 : std::ranges::max(numbers);
}

}  // namespace

ChartWord ChartWord::read(const Json& options, const Path& path) {
    return readMode(options, ChartWord{Chart::picture, false}, path,
                    {{"bar", {Chart::bar, false}},
                     {"picto", {Chart::picture, false}},
                     {"pictograph", {Chart::picture, false}},
                     {"tally", {Chart::tally, false}},
                     {"table", {Chart::table, false}},
                     {"lineplot", {Chart::linePlot, false}},
                     {"line_plot", {Chart::linePlot, true}}});
}

bool picturesAreOwn(const Json& options) {
    return readText(options, "none", {"random", "common"}) == "none";
}

Numbers countByValue(const math::Images& items, std::string_view key, int n) {
    // A negative n gives an empty list instead of a huge size. With n = 3, items of values 1, 3, 3
    // and 5 give {1, 0, 2}.
    Numbers counts(std::max(n, 0), 0);
    for (const math::ImageRef& item : items) {
        const int value = item->getComparisonValue(key);
        if (value >= 1 && value <= n) ++counts[value - 1];
    }
    return counts;
}

math::Images numbersUpTo(int n) {
    math::Images numbers;
    for (int number = 1; number <= n; ++number) numbers.push_back(math::number::getNumber(number));
    return numbers;
}

// Each title needs its count at the same index, so lists of different lengths fail the set-up.
void Graph::build(const GraphLook& look, const Numbers& counts, const math::Images& titles) {
    math::requireSetup(!titles.empty() && titles.size() == counts.size(), "its graph has no items to show");
    _graph = math::GraphHelper::createGraph(chartType(look.chart), counts, titles, look.vertical, look.itemSize,
                                            look.caption, std::max(look.cap, largest(counts)));
    _wanted = counts;
    _fillable = false;
}

void Graph::buildToFill(const GraphLook& look, const Numbers& wanted, const math::Images& titles) {
    math::requireSetup(look.chart == Chart::bar || look.chart == Chart::picture || look.chart == Chart::linePlot,
                       "only bar charts, picture graphs and line plots can be filled in");
    // Every count that is wanted has a cell to tap.
    build(look, Numbers(wanted.size(), 0), titles);
    // build saw only zeros, so the cap is raised here from the wanted counts: a cap of 5 with
    // counts of 2 and 7 wanted becomes 7. The reload follows the new cap, and the touches are
    // enabled after the reload, since a graph drawn afresh needs that again.
    _graph->setGraphCap(std::max(look.cap, largest(wanted)));
    if (auto* plot = dynamic_cast<math::LinePlot*>(_graph.get())) plot->setShowHintItem(true);
    _graph->reload();
    _graph->enableTouchAll();
    // Set after build, which stored the zeros as wanted and marked the graph as one to read.
    _wanted = wanted;
    _fillable = true;
}

bool Graph::check() {
    bool right = true;
    // Goes through all items without stopping at the first wrong one, so a single check empties
    // each of them. Wanted {3, 2, 4} against {3, 1, 4} leaves {3, 0, 4} and returns false.
    for (int index = 0; index < std::ssize(_wanted); ++index) {
        if (_graph->getValueOfItem(index) == _wanted[index]) continue;
        right = false;
        _graph->changeValueForItem(index, 0);
        _graph->updateItem(index);
    }
    return right;
}

void Graph::fitInto(Size room) {
    _graph->fitInto(room);
    // Drawn afresh, a graph to fill has its cells to tap again.
    if (_fillable) _graph->enableTouchAll();
}

void Graph::show(float delay) {
    _graph->show(delay, motion);
}

void Graph::hide() {
    // Nothing to take away when the graph was never built or never placed.
    if (!_graph || !_graph->getParent()) return;
    // Touches go off first, so that the cells take no taps while the graph leaves.
    _graph->disableTouchAll();
    _graph->destroy(0, motion);
}

bool Graph::isDone() const {
    return !_fillable || _quiz.getState() != Quiz::State::playing;
}

Math_Object* Graph::nextCell() const {
    for (int index = 0; index < std::ssize(_wanted); ++index) {
        const int wanted = _wanted[index];
        // An item that should stay empty is passed over, as no cell stands for 0; if it was
        // filled, check is what empties it.
        if (wanted <= 0 || _graph->getValueOfItem(index) == wanted) continue;
        const math::GraphBase::Objects cells = _graph->getIconListAtItemIndex(index);
        // The cell's place gives the count: for 4, the one at index 3. An item with too few cells
        // is passed over rather than read beyond its list.
        if (wanted <= std::ssize(cells)) return cells[wanted - 1];
    }
    return nullptr;
}

void Graph::hint() const {
    if (const Math_Object* cell = nextCell()) return Quiz::guide()->guideByTouch(cell->getGuidePoint());
    // Every count is right: the child has only to say so, and the hand shows nothing; the automatic player, which
    // plays by the hints, presses done.
    const Math_Answer* done = _quiz.doneButton();
    if (!done || !Quiz::guide()->isRequestedByPlayer()) return Quiz::guide()->guideNone();
    Quiz::guide()->guideByTouch(done->getWorldPosition());
}

// Takes its cell from nextCell just as hint does, so the move played is the move shown. Unlike
// hint, it goes on to the done button without asking who requested it.
void Graph::playMove() {
    if (Math_Object* cell = nextCell()) return cell->onTouched();
    if (Math_Answer* done = _quiz.doneButton()) done->onAutoClick();
}

}  // namespace kit
