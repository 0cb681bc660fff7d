/*
 * Builds a finished graph in one call: it picks the class by its type name, fills it with
 * categories and counts, hands over the settings and draws. The items go in before the cap is set,
 * since the cap depends on the largest count, and reload() comes last because it draws from all of
 * these. An unknown type gives null before any object is taken from the pool.
 */
#include "quiz/framework/widgets/graphs/GraphHelper.h"

#include "quiz/framework/Math_Pool.h"
#include "quiz/framework/widgets/graphs/BarChart.h"
#include "quiz/framework/widgets/graphs/LinePlot.h"
#include "quiz/framework/widgets/graphs/PictoGraph.h"
#include "quiz/framework/widgets/graphs/Table.h"
#include "quiz/framework/widgets/graphs/TallyChart.h"

using namespace engine;

namespace math::GraphHelper {
namespace {

GraphBase* makeGraph(std::string_view type) {
    if (type == "bar") return make<BarChart>();
    if (type == "picto" || type == "pictograph") return make<PictoGraph>();
    if (type == "tally") return make<TallyChart>();
    if (type == "table") return make<Table>();
    if (type == "lineplot" || type == "line_plot") return make<LinePlot>();
    return nullptr;
}

}  // namespace

GraphBase* createGraph(std::string_view type, const std::vector<int>& values, const Images& icons, bool vertical,
                       Size itemSize, std::string caption, int cap) {
    GraphBase* graph = makeGraph(type);
    if (!graph) return nullptr;
    // The shorter list decides: counts 3, 5 and 2 with two pictures give two items, 3 and 5.
    for (int index = 0; index < std::min(std::ssize(values), std::ssize(icons)); ++index) {
        Math_Object* category = Math_Pool::getInstance()->getObject();
        category->setEnable(index, common::TouchPermission::none, icons[index]);
        graph->addItem(category, values[index]);
    }
    // No count may outgrow the graph: with a largest count of 5, a cap of 4 becomes 5.
    graph->setGraphCap(std::max(cap, graph->getMostItem().value));
    graph->setVertivalGraph(vertical);
    graph->setItemSize(itemSize);
    graph->setGraphCaption(std::move(caption));
    graph->reload();
    return graph;
}

}  // namespace math::GraphHelper
