#pragma once

#include "quiz/framework/widgets/graphs/GraphBase.h"

namespace math::GraphHelper {

/// A finished graph of the type that an activity names: "bar", "picto" or "pictograph", "tally", "table", "lineplot" or
/// "line_plot". Null for any other. It has an item for each count that has a picture, and room for at least `cap`.
GraphBase* createGraph(std::string_view type, const std::vector<int>& values, const Images& icons, bool vertical,
                       engine::Size itemSize, std::string caption, int cap);

}  // namespace math::GraphHelper
