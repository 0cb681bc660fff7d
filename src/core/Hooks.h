#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core {

/// What the shared widgets need of the layers above them. app/Wiring.cpp sets these; any of them may be empty.
struct Hooks {
    using Properties = std::vector<std::pair<std::string, std::string>>;

    /// Plays an effect at the volume that the parent chose.
    std::function<void(const std::string& path)> playEffect;
    /// Records an engagement event.
    std::function<void(const std::string& name, const Properties& properties)> pushEvent;
};

Hooks& hooks();

}  // namespace core
