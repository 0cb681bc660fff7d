/*
 * Fills its content box with white, so that what shows comes from the node's colour and opacity,
 * both set on construction.
 */
#include "engine/draw/ColorLayer.h"

#include "engine/Stage.h"
#include "engine/draw/DrawList.h"

namespace engine {

ColorLayer::ColorLayer(Color color) : ColorLayer(color, visibleSize()) {}

ColorLayer::ColorLayer(Color color, Size size) {
    setColor(color);
    setOpacity(color.a);
    setContentSize(size);
}

void ColorLayer::draw(DrawList& list, const DrawState& state) {
    list.addRect(state, {{}, getContentSize()}, colors::white);
}

}  // namespace engine
