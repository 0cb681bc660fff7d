#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace bench {

/// What a figure should come to.
struct Target {
    enum class Kind { AtMost, AtLeast };
    Kind kind = Kind::AtMost;
    double bound = 0;

    bool isMetBy(double value) const { return kind == Kind::AtMost ? value <= bound : value >= bound; }
};

/// One line of the output.
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    /// None for what is only measured to compare with, such as the floor.
    std::optional<Target> target;
    /// What else was measured on the way, such as the two sides of a ratio.
    engine::ValueMap details;

    /// {"name", "value", "unit"} with the details; and "target", "better" and "ok" when there is a target.
    engine::Value toLine() const;
};

/// The value that this fraction of the values does not exceed, by the nearest rank. Zero when there are none.
double percentile(std::vector<double> values, double fraction);
double median(std::vector<double> values);
/// Three significant figures are more than a noisy machine can tell apart.
double rounded(double value);

}  // namespace bench
