/*
 * Places the dots from left to right at construction and later only tints them. The node's
 * children are the dots in order, so a child's place is its index.
 */
#include "core/widgets/PageDot.h"

#include "engine/widgets/ImageView.h"

using namespace engine;

namespace kq {

PageDot::PageDot(int count, float spacing, float dotSize, Color inactive, Color active)
    : _inactive(inactive), _active(active) {
    const float stride = dotSize + spacing;
    // No gap follows the last dot: 3 dots of 10 with spacing 5 take 3 * 15 - 5 = 40. The maximum
    // keeps a count of 0 from giving a negative width.
    setContentSize({std::max(0.f, static_cast<float>(count) * stride - spacing), dotSize});
    for (int index = 0; index < count; ++index) {
        auto* dot = add<ImageView>("ui/pagedot.png");
        dot->setFixedSize({dotSize, dotSize});
        dot->setAnchorPoint(anchor::bottomLeft);
        dot->setX(static_cast<float>(index) * stride);
        dot->setColor(index == 0 ? active : inactive);
    }
}

void PageDot::enableDot(int index) {
    const auto& dots = getChildren();
    if (index < 0 || index >= std::ssize(dots)) return;
    for (Node* dot : dots) {
        dot->stopAllActions();
        dot->run(tintTo(0.25f, dot == dots[index] ? _active : _inactive));
    }
}

}  // namespace kq
