/*
 * Builds a tile from one body picture and up to twelve pips, laid out upright and then turned as a
 * whole. Each setDomino clears the children first, so a tile can be given new values.
 */
#include "quiz/content/widgets/Domino.h"

#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace {

/// In steps from the middle of a half.
std::vector<Vec2> pipsOf(int value) {
    if (value < 0 || value > 6) value = 6;
    constexpr Vec2 oppositePairs[]{{-1, 1}, {1, 1}, {1, 0}};
    std::vector<Vec2> pips;
    if (value % 2 == 1) pips.emplace_back();
    // An odd value has a middle pip, and the rest come in opposite pairs: 5 gives the middle and
    // both diagonals, 6 gives three pairs and no middle.
    for (int pair = 0; pair < value / 2; ++pair) pips.insert(pips.end(), {oppositePairs[pair], -oppositePairs[pair]});
    return pips;
}

}  // namespace

Domino::Domino() {
    setAnchorPoint(anchor::center);
}

void Domino::setDomino(int first, int second, int width, bool vertical) {
    removeAllChildren();
    setContentSize({width, 2 * width});
    setRotation(vertical ? 0 : 90);
    math::widget::addPicture(*this, "gameui/domino/domino.png", {{}, getContentSize()}, 1);
    // At a width of 100 the halves are centred at heights 50 and 150, with pips 25 apart.
    drawDots(first, width / 4, {width / 2, width / 2});
    drawDots(second, width / 4, {width / 2, 3 * width / 2});
}

void Domino::drawDots(int value, int offset, Vec2 center) {
    for (const Vec2 step : pipsOf(value)) {
        const Rect box = Rect::around(center + step * offset, {offset, offset});
        math::widget::addPicture(*this, "gameui/domino/domino_dot.png", box, 3)->setName("pip");
    }
}
