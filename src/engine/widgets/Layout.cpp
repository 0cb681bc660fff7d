/*
 * Lines children up in a row or a column, and draws a gradient behind them, with optional
 * clipping. Coordinates grow upwards, so lining up starts at the top left inside the padding and
 * moves right for a row or down for a column. The length of such a line can be measured apart from
 * the placing, which lets a derived class size its box first.
 */
#include "engine/widgets/Layout.h"

#include <array>

#include "engine/draw/DrawList.h"

namespace engine {
namespace {

// The part of the free room across the line that lies before a child.
float shareOf(Gravity gravity) {
    return gravity == Gravity::Start ? 0 : gravity == Gravity::Center ? 0.5f : 1;
}

}  // namespace

Layout::Layout() {
    setAnchorPoint(anchor::bottomLeft);
    setAutoSize(false);
}

Layout::Layout(Size size) : Layout() {
    setContentSize(size);
}

void Layout::setBackgroundGradient(Color top, Color bottom) {
    _topColor = top;
    _bottomColor = bottom;
}

void Layout::arrangeChildren() {
    if (_arrange == Arrange::Absolute) return;
    lineUp({getChildren().begin(), getChildren().end()}, _arrange, getContentSize());
}

float Layout::measureLine(const std::vector<Node*>& nodes, Arrange arrange) const {
    const bool row = arrange == Arrange::Row;
    float length = row ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    // Each node brings a gap, one more than there are spaces between them, so the last is taken
    // off below. Widths 30 and 50 with a gap of 10 and a padding of 5 on both sides give 10 + 40 +
    // 60 - 10 = 100. With no nodes only the padding is left.
    for (const Node* node : nodes) length += (row ? node->getWidth() : node->getHeight()) + _gap;
    return nodes.empty() ? length : length - _gap;
}

void Layout::lineUp(const std::vector<Node*>& nodes, Arrange arrange, Size box) const {
    const Size room = box - Size{_padding.left + _padding.right, _padding.top + _padding.bottom};
    Vec2 pen{_padding.left, box.height - _padding.top};
    for (Node* node : nodes) {
        const Size size = node->getContentSize();
        Vec2 corner{pen.x, pen.y - size.height};
        if (arrange == Arrange::Row) {
            // In a room 100 high without padding, a centred child 20 high starts at 80 and drops
            // by 80 * 0.5, to lie from 40 to 60.
            corner.y -= (room.height - size.height) * shareOf(_gravity);
            pen.x += size.width + _gap;
        } else {
            corner.x += (room.width - size.width) * shareOf(_gravity);
            pen.y -= size.height + _gap;
        }
        // The corner is the bottom left one, while a position is that of the anchor point, hence
        // the offset.
        node->setPosition(corner + size.at(node->getAnchorPoint()));
    }
}

void Layout::draw(DrawList& list, const DrawState& state) {
    // Both ends must be clear to skip the mesh; a gradient that fades out to clear is still drawn.
    if (_topColor.a == 0 && _bottomColor.a == 0) return;
    const Size size = getContentSize();
    const std::array<MeshVertex, 4> corners{{{size.at(0, 0), {}, _bottomColor},
                                             {size.at(1, 0), {}, _bottomColor},
                                             {size.at(1, 1), {}, _topColor},
                                             {size.at(0, 1), {}, _topColor}}};
    // Two triangles that share the diagonal from the bottom left to the top right corner.
    constexpr std::array<std::uint16_t, 6> triangles{0, 1, 2, 0, 2, 3};
    list.addMesh(state, nullptr, corners, triangles);
}

void Layout::drawTree(DrawList& list, const DrawState& state) {
    if (!_clipping) return Node::drawTree(list, state);
    list.clipToRect(state, {{}, getContentSize()}, [&] { Node::drawTree(list, state); });
}

void Layout::copyLayoutProperties(const Layout& source) {
    setBackgroundGradient(source._topColor, source._bottomColor);
    _padding = source._padding;
    _arrange = source._arrange;
    _gravity = source._gravity;
    _gap = source._gap;
    _clipping = source._clipping;
}

Widget* Layout::makeCopy() const {
    auto* copy = makeCopyWithPicture<Layout>();
    copy->copyLayoutProperties(*this);
    return copy;
}

}  // namespace engine
