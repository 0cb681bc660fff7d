#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Value.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// What a node's members may ask of the loader.
struct MemberContext {
    std::function<WidgetHandler(const std::string& name)> findHandler;
    std::function<std::string(const std::string& key)> translate;
};

/// Gives a node those of a NodePlan's members that its class has a use for, its place and size apart.
void applyMembers(Node& node, const Value& members, const MemberContext& context);

}  // namespace engine
