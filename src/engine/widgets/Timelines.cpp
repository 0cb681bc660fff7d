/*
 * Turns the timelines of a layout file into actions that move, turn, tint and swap the pictures of
 * the nodes below a root. A timeline is found by name, its targets are matched to nodes by path,
 * and each step then writes the track values of one frame to those nodes.
 */
#include <algorithm>

#include "engine/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/LayoutFile.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/PictureWidget.h"

namespace engine {
namespace {

constexpr float framesPerSecond = 60;

using FileRef = std::shared_ptr<const LayoutFile>;
using TimelineRef = std::shared_ptr<const TimelinePlan>;

// An empty name picks the file's first timeline. The result shares ownership of the whole file, so
// a plan held by a running action keeps the file alive. A name that is not found is reported,
// while a file without timelines gives null silently for an empty name.
TimelineRef findTimeline(const FileRef& file, std::string_view name) {
    if (!file) return nullptr;
    const auto& all = file->timelines;
    const auto found = name.empty() ? all.begin() : std::ranges::find(all, name, &TimelinePlan::name);
    if (found != all.end()) return {file, &*found};
    if (!name.empty()) missing::report("timeline", fmt::format("{}: {}", file->name, name));
    return nullptr;
}

TimelineRef findTimeline(const Node& root, std::string_view name) {
    return findTimeline(root.getPlacement() ? root.getPlacement()->file : nullptr, name);
}

// Tries the whole path as one name first, then splits at the first slash: "a/b/c" looks for "a",
// and from there for "b/c". Only the one branch that find returns is followed.
Node* findByPath(Node& root, std::string_view path) {
    if (path.empty()) return &root;
    if (Node* named = root.find(path)) return named;
    const std::size_t slash = path.find('/');
    Node* branch = slash == std::string_view::npos ? nullptr : root.find(path.substr(0, slash));
    return branch ? findByPath(*branch, path.substr(slash + 1)) : nullptr;
}

void showPicture(Node& node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setTexture(picture);
    auto* widget = dynamic_cast<PictureWidget*>(&node);
    if (widget && widget->getPicture() != picture) widget->setPicture(picture);
}

void pose(Node& node, const Tracks& tracks, float frame) {
    const Size parent = node.getParent() ? node.getParent()->getContentSize() : node.getContentSize();
    Placement& placement = placementOf(node);
    Vec2 offset = placement.offset;
    if (tracks.x) offset.x = tracks.x.at(frame).of(parent.width);
    if (tracks.y) offset.y = tracks.y.at(frame).of(parent.height);
    // The node moves by the difference to the offset applied last, so a shift made by other code
    // survives. With an old offset of 10 and a new one of 25, a node at 130 goes to 145.
    if (offset != placement.offset)
        node.setPosition(node.getPosition() + offset - std::exchange(placement.offset, offset));
    if (tracks.scaleX) node.setScaleX(tracks.scaleX.at(frame));
    if (tracks.scaleY) node.setScaleY(tracks.scaleY.at(frame));
    if (tracks.rotation) node.setRotation(tracks.rotation.at(frame));
    if (tracks.opacity) node.setOpacity(static_cast<int>(std::lround(tracks.opacity.at(frame))));
    if (tracks.color) node.setColor(tracks.color.at(frame));
    if (tracks.visible) node.setVisible(tracks.visible.at(frame));
    if (tracks.picture) showPicture(node, tracks.picture.at(frame));
}

/// Finds the timeline's nodes, and gives the function that poses them at a frame. Code may have removed some.
std::function<void(float)> poser(Node& root, const TimelineRef& plan) {
    std::vector<WeakRef<Node>> nodes;
    // A path without a node still takes its place as an empty reference, because nodes and targets
    // are matched by index.
    for (const auto& target : plan->targets) nodes.emplace_back(findByPath(root, target.path));
    return [plan, nodes = std::move(nodes)](float frame) {
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            if (Node* node = nodes[index]) pose(*node, plan->targets[index].tracks, frame);
        }
    };
}

Action actionFor(const TimelineRef& plan) {
    // A missing timeline becomes an empty wait, so a sequence around it goes on and playTimeline
    // still calls onEnd.
    if (!plan) return delayFor(0);
    // At 60 frames a second, 90 frames last 1.5 seconds, and t = 0.5 shows frame 45.
    return customAction(plan->frames / framesPerSecond, [plan](Node& root) {
        return Motion{[show = poser(root, plan), frames = plan->frames](float t) { show(t * frames); }};
    });
}

}  // namespace

Action timeline(std::string_view file, std::string_view name) {
    return actionFor(findTimeline(LayoutFile::load(file), name));
}

Action timeline(const Node& root, std::string_view name) {
    return actionFor(findTimeline(root, name));
}

void playTimeline(Node& root, std::string_view name, Callback onEnd, int tag) {
    poseTimeline(root, name);
    const Action show = timeline(root, name);
    root.run(onEnd ? sequence(show, call(std::move(onEnd))) : show, tag);
}

void poseTimeline(Node& root, std::string_view name, float frame) {
    if (const TimelineRef plan = findTimeline(root, name)) poser(root, plan)(frame);
}

}  // namespace engine
