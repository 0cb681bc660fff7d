// Layout files (docs/formats.md). A screen loads its file into itself, and binds the file's callback names as it does:
//
//     QuitPopup::QuitPopup() {
//         loadLayout(*this, "csb/Quit.csb", {{"onClose", [this] { close(); }},
//                                            {"onPick", [this](Widget* sender) { pick(sender->getTag()); }}});
//         need<Text>("title")->setText(...);
//         playTimeline(*this, "show");
//     }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/Widget.h"

namespace engine {

struct LayoutBinding {
    std::string name;
    WidgetHandler handler;
};
/// The first binding of a name counts. A name that a file uses and nothing binds is recorded as missing.
using LayoutBindings = std::vector<LayoutBinding>;

/// Gives the node the properties and the children of the file's root. False when the file is missing or damaged.
bool loadLayout(Node& root, std::string_view file, const LayoutBindings& bindings = {});

/// Makes the file's root, of its registered class if it has one. Null when the file is missing or damaged.
Node* loadLayout(std::string_view file, const LayoutBindings& bindings = {});
/// Null also when the root is no T.
template <std::derived_from<Node> T>
T* loadLayout(std::string_view file, const LayoutBindings& bindings = {}) {
    return dynamic_cast<T*>(loadLayout(file, bindings));
}

/// Works the shares and edges of the layout file out again for everything below the node, and lines up rows, columns
/// and lists. Call it after a change of size. Places and sizes that the file gives in plain points are left alone.
void doLayout(Node& node);
/// Sets the size, and then does the same.
void doLayout(Node& node, Size size);

void registerLayoutClass(std::string_view name, std::function<Node*()> factory);
/// Has a T made for each node whose `class` is the name. Registering a name again does no harm.
template <std::derived_from<Node> T>
void registerLayoutClass(std::string_view name) {
    registerLayoutClass(name, [] { return make<T>(); });
}

/// Sets what turns a file's `textKey` into the text to show.
void setLayoutTranslator(std::function<std::string(const std::string& key)> translate);

// Timelines. One that is missing is recorded, and ends on the first step.

/// A timeline of a file as an action, to run on the file's root: `run(forever(timeline(file, "idle")), tag)`.
Action timeline(std::string_view file, std::string_view name);
/// The same for the file that the node was loaded from.
Action timeline(const Node& root, std::string_view name);
/// Shows the first frame at once and plays the timeline once; `onEnd` is called after its last frame.
void playTimeline(Node& root, std::string_view name, Callback onEnd = {}, int tag = Node::noTag);
/// Shows one frame. An empty name means the file's first timeline.
void poseTimeline(Node& root, std::string_view name = {}, float frame = 0);

}  // namespace engine
