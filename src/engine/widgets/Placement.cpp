/*
 * Sizes and places nodes inside their parents by rules for each axis. doLayout walks down the
 * tree: place settles a child's size and then its position, and only afterwards does the walk
 * enter that child, whose new size is the room for its own children. A Layout arranges its
 * children last, once they are sized. The Placement kept on each node remembers whether it has
 * been placed, which decides what a further pass applies again.
 */
#include "engine/widgets/Placement.h"

#include "engine/draw/Sprite.h"
#include "engine/media/AnimationObject.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

// A length with a share is applied on each pass, since the parent may have changed; one of plain
// points only on the first, so a size or position set later by other code stays.
bool applies(const std::optional<Length>& length, const Placement& placement) {
    return length && (length->share != 0 || !placement.isPlaced);
}

bool stretches(const AxisRules& rules) {
    return rules.lowGap && rules.highGap;
}

/// None when the rules leave the size as it is.
std::optional<float> sizeAlong(const AxisRules& rules, const Placement& placement, float parent, float scale) {
    if (stretches(rules)) {
        // The gaps bound the node as it is seen, so its scale is divided out: a parent of 400 with
        // gaps of 20 and 30 leaves 350, which at scale 2 is a size of 175. A scale of 0 cannot be
        // divided by.
        const float room = parent - rules.lowGap->of(parent) - rules.highGap->of(parent);
        return std::max(0.f, scale == 0 ? room : room / std::abs(scale));
    }
    return applies(rules.size, placement) ? std::optional(std::max(0.f, rules.size->of(parent))) : std::nullopt;
}

/// Gives the node the sides that are known. A side that has no rule follows the text, or the picture's shape.
void resize(Node& node, std::optional<float> width, std::optional<float> height, const Placement& placement) {
    const bool freeWidth = !placement.x.size && !stretches(placement.x);
    const bool freeHeight = !placement.y.size && !stretches(placement.y);
    const Size old = node.getContentSize();
    Size size{width.value_or(old.width), height.value_or(old.height)};

    // An animation is scaled, not resized. A side without a known size is made so large that it
    // does not limit the scale.
    if (dynamic_cast<AnimationObject*>(&node)) {
        constexpr float unlimited = 1e9f;
        return node.setScale(old.scaleToFit({width.value_or(unlimited), height.value_or(unlimited)}));
    }
    if (auto* field = dynamic_cast<TextField*>(&node)) {
        if (freeHeight) size.height = field->getFontSize() * 2;
    } else if (auto* text = dynamic_cast<TextWidget*>(&node); text && (freeWidth || freeHeight)) {
        // A 0 leaves that side to the text.
        return text->setTextAreaSize({freeWidth ? 0 : size.width, freeHeight ? 0 : size.height});
    }
    const auto* pictured = dynamic_cast<PictureWidget*>(&node);
    const bool keepsShape =
        pictured ? !pictured->isSliced() && !dynamic_cast<Layout*>(&node) : dynamic_cast<Sprite*>(&node) != nullptr;
    // The shape comes from the old size, so an empty one is left out, which also avoids dividing
    // by 0. A picture of 200 by 100 that is given a width of 300 gets a height of 150.
    if (keepsShape && !old.isEmpty()) {
        if (freeWidth) size.width = size.height * old.width / old.height;
        if (freeHeight) size.height = size.width * old.height / old.width;
    }
    if (auto* widget = dynamic_cast<Widget*>(&node)) return widget->setFixedSize(size);
    node.setContentSize(size);
}

/// `low` and `high` are the edges of the node's box, from its position.
std::optional<float> positionAlong(const AxisRules& rules, const Placement& placement, float parent, float low,
                                   float high) {
    // A node 100 wide and anchored at its centre has its edges at -50 and 50. In a parent of 400,
    // a low gap of 20 puts it at 70 and a high gap of 20 at 330. With both gaps the low one
    // decides.
    if (rules.lowGap) return rules.lowGap->of(parent) - low;
    if (rules.highGap) return parent - rules.highGap->of(parent) - high;
    return applies(rules.position, placement) ? std::optional(rules.position->of(parent)) : std::nullopt;
}

// Shares here are of the view's own size, so the view must have been resized before. A side with
// no rule is passed on as 0.
void sizeInnerContainer(ScrollView& view, const Placement& placement) {
    Size inner = view.getInnerSize();
    const bool width = applies(placement.x.inner, placement);
    const bool height = applies(placement.y.inner, placement);
    if (width) inner.width = placement.x.inner->of(view.getWidth());
    if (height) inner.height = placement.y.inner->of(view.getHeight());
    if (width || height) view.setInnerSize({placement.x.inner ? inner.width : 0, placement.y.inner ? inner.height : 0});
}

}  // namespace

Placement& placementOf(Node& node) {
    if (!node.getPlacement()) node.setPlacement(std::make_shared<Placement>());
    return *node.getPlacement();
}

void place(Node& node, Size parent) {
    Placement& placement = placementOf(node);
    // The file's scale counts, not one that a running timeline gives.
    if (!placement.isPlaced) placement.scale = {node.getScaleX(), node.getScaleY()};
    const auto width = sizeAlong(placement.x, placement, parent.width, placement.scale.x);
    const auto height = sizeAlong(placement.y, placement, parent.height, placement.scale.y);
    if (width || height) {
        resize(node, width, height, placement);
        // resize has changed the animation's scale, and the box below has to be worked out with
        // the new one.
        if (dynamic_cast<AnimationObject*>(&node)) placement.scale = {node.getScaleX(), node.getScaleY()};
    }
    if (auto* view = dynamic_cast<ScrollView*>(&node)) sizeInnerContainer(*view, placement);

    const Size size = node.getContentSize();
    const Rect box =
        Transform::scaling(placement.scale.x, placement.scale.y).apply(Rect{-size.at(node.getAnchorPoint()), size});
    if (const auto x = positionAlong(placement.x, placement, parent.width, box.minX(), box.maxX())) {
        // Adding the offset keeps a timeline's movement when the layout runs again.
        node.setX(*x + placement.offset.x);
    }
    if (const auto y = positionAlong(placement.y, placement, parent.height, box.minY(), box.maxY())) {
        node.setY(*y + placement.offset.y);
    }
    placement.isPlaced = true;
}

void doLayout(Node& node) {
    const auto* view = dynamic_cast<ScrollView*>(&node);
    const Size room = view ? view->getInnerSize() : node.getContentSize();
    // Iterates over a copy, so a change to the child list during layout cannot invalidate the
    // loop.
    for (const Ref<Node>& child : std::vector(node.getChildren())) {
        if (child->getPlacement()) place(*child, room);
        doLayout(*child);
    }
    if (auto* layout = dynamic_cast<Layout*>(&node)) layout->arrangeChildren();
}

void doLayout(Node& node, Size size) {
    node.setContentSize(size);
    doLayout(node);
}

}  // namespace engine
