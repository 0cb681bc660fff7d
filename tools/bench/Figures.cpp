/*
 * Picks nearest-rank percentiles from samples and turns a measured figure into a line of keyed
 * values, rounding only what is shown.
 */
#include "tools/bench/Figures.h"

#include <algorithm>
#include <cmath>

namespace bench {

engine::Value Figure::toLine() const {
    engine::ValueMap line = details;
    line["name"] = name;
    line["value"] = rounded(value);
    line["unit"] = unit;
    if (target) {
        line["target"] = target->bound;
        line["better"] = target->kind == Target::Kind::AtMost ? "lower" : "higher";
        // Tests the unrounded value: 100.4 misses an AtMost bound of 100, although the line shows
        // 100.
        line["ok"] = target->isMetBy(value);
    }
    return line;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // Ten values at 0.95 give rank ceil(9.5) = 10, the largest; the clamp lets a fraction of 0
    // pick the smallest instead of stepping before the beginning.
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
    std::ranges::nth_element(values, nth);
    return *nth;
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

double rounded(double value) {
    if (value == 0 || !std::isfinite(value)) return value;
    const double scale = std::pow(10, 2 - std::floor(std::log10(std::abs(value))));
    return std::round(value * scale) / scale;
}

}  // namespace bench
