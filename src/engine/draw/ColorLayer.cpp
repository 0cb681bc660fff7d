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

void ColorLayer::setGradient(Color from, Color to, Vec2 direction) {
    _from = from;
    _to = to;
    _direction = direction;
}

void ColorLayer::draw(DrawList& list, const DrawState& state) {
    const Size size = getContentSize();
    const float reach = std::abs(_direction.x) + std::abs(_direction.y);
    if (_from == _to || reach == 0) return list.addRect(state, {{}, size}, _from);

    const auto corner = [&](Vec2 place) {
        const float progress = 0.5f + (place - anchor::center).dot(_direction) / reach;
        return MeshVertex{size.at(place), {}, _from.lerp(_to, progress)};
    };
    const std::array corners{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    list.addMesh(state, nullptr, corners, std::array<std::uint16_t, 6>{0, 1, 2, 0, 2, 3});
}

}  // namespace engine
