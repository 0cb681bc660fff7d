#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Value.h"
#include "engine/media/Keyframes.h"
#include "engine/widgets/Placement.h"

namespace engine {

enum class NodeType {
    Node,
    Sprite,
    Layout,
    Image,
    Text,
    RichText,
    Button,
    CheckBox,
    Slider,
    Bar,
    Field,
    Scroll,
    List,
    Animation,
    File
};

/// A node of a layout file, checked.
struct NodePlan {
    NodeType type = NodeType::Node;
    /// All but the children. A word that names a choice has become the value of its enumerator.
    Value members;
    AxisRules x;
    AxisRules y;
    std::vector<NodePlan> children;
};

struct TimelinePlan {
    struct Target {
        std::string path;
        Tracks tracks;
    };

    std::string name;
    float frames = 0;
    std::vector<Target> targets;
};

/// The contents of a `.csb` file (docs/formats.md).
struct LayoutFile {
    /// From the cache, or from the file. Null when that is missing or damaged, which is recorded.
    static std::shared_ptr<const LayoutFile> load(std::string_view name);

    std::string name;
    NodePlan root;
    std::vector<TimelinePlan> timelines;
};

}  // namespace engine
