#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tools/bench/Figures.h"

namespace bench {

/// The names of all figures, in the order in which they are measured.
std::vector<std::string> figureNames();

/// Measures the named figures, or all when none is named, and hands each over as soon as it is known.
/// Throws std::runtime_error when something could not be measured.
void measure(const std::vector<std::string>& names, const std::function<void(const Figure&)>& report);

/// The kinds of program that zumbo-bench starts of itself.
std::vector<std::string> childNames();
/// The work of a program that zumbo-bench starts, so that its memory and its processor time are its own: one of
/// childNames(). Prints one line of JSON.
void measureInChild(const std::string& kind, const std::string& dataFolder, engine::Size window,
                    const std::string& activity = {});

}  // namespace bench
