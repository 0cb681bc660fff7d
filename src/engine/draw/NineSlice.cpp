#include "engine/draw/NineSlice.h"

#include "engine/draw/DrawList.h"

namespace engine {
namespace {

constexpr int cutCount = 4;

/// The four cuts along one axis: in points of the box, and in fractions of the picture.
struct Cuts {
    std::array<float, cutCount> place;
    std::array<float, cutCount> source;

    Cuts(float pictureLength, float middleFrom, float middleTo, float length, float shrink)
        : place{0, middleFrom * shrink, length - (pictureLength - middleTo) * shrink, length},
          source{0, middleFrom / pictureLength, middleTo / pictureLength, 1} {}
};

constexpr auto patchIndices = [] {
    std::array<std::uint16_t, 9 * 6> indices{};
    auto next = indices.begin();
    for (int patch = 0; patch < 9; ++patch) {
        const int corner = patch / 3 * cutCount + patch % 3;
        for (const int step : {0, 1, cutCount + 1, 0, cutCount + 1, cutCount}) *next++ = corner + step;
    }
    return indices;
}();

Rect middleOf(Size picture, const Rect& capInsets) {
    if (capInsets == Rect{}) return {picture.at(1.f / 3, 1.f / 3), picture / 3};
    const Vec2 from{std::clamp(capInsets.minX(), 0.f, picture.width),
                    std::clamp(capInsets.minY(), 0.f, picture.height)};
    return Rect{from, capInsets.size}.intersectedWith({{}, picture});
}

}  // namespace

void drawNineSlice(DrawList& list, const DrawState& state, const TextureRef& texture, const Rect& box,
                   const Rect& capInsets) {
    if (!texture || box.size.isEmpty()) return;
    const Size picture = texture->getSize();
    const Rect middle = middleOf(picture, capInsets);
    const Size caps = picture - middle.size;
    const auto room = [](float length, float needed) { return needed > length ? length / needed : 1.f; };
    const float shrink = std::min(room(box.size.width, caps.width), room(box.size.height, caps.height));
    const Cuts columns(picture.width, middle.minX(), middle.maxX(), box.size.width, shrink);
    const Cuts rows(picture.height, middle.minY(), middle.maxY(), box.size.height, shrink);

    std::array<MeshVertex, cutCount * cutCount> vertices;
    for (int row = 0; row < cutCount; ++row) {
        for (int column = 0; column < cutCount; ++column) {
            vertices[row * cutCount + column] = {{box.minX() + columns.place[column], box.maxY() - rows.place[row]},
                                                 {columns.source[column], rows.source[row]}};
        }
    }
    list.addMesh(state, texture, vertices, patchIndices);
}

NineSlice::NineSlice() {
    setAnchorPoint(anchor::center);
}

NineSlice::NineSlice(TextureRef texture, const Rect& capInsets) : NineSlice() {
    setTexture(std::move(texture));
    setCapInsets(capInsets);
}

NineSlice* NineSlice::create(std::string_view picture, const Rect& capInsets) {
    TextureRef texture = textures::get(picture);
    return texture ? make<NineSlice>(std::move(texture), capInsets) : nullptr;
}

void NineSlice::setTexture(TextureRef texture) {
    _texture = std::move(texture);
    if (_texture && getContentSize() == Size{}) setContentSize(_texture->getSize());
}

void NineSlice::draw(DrawList& list, const DrawState& state) {
    drawNineSlice(list, state, _texture, {{}, getContentSize()}, _capInsets);
}

}  // namespace engine
