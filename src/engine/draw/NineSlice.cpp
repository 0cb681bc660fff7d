/*
 * Draws a picture as a mesh of nine patches, so that its corners keep their shape while the bands
 * between them stretch. slicesOf() turns cap insets and a box into cuts along both axes;
 * drawNineSlice() makes its vertices from them, and nineSliceSource() follows the same cuts back
 * from a point to the picture, so the two agree. Cuts count from the top left whereas the box's y
 * axis points up, hence the subtractions from maxY().
 */
#include "engine/draw/NineSlice.h"

#include <algorithm>

#include "engine/draw/DrawList.h"

namespace engine {
namespace {

constexpr int cutCount = 4;

/// The four cuts along one axis: in points of the box, and in fractions of the picture.
struct Cuts {
    std::array<float, cutCount> place;
    std::array<float, cutCount> source;

    // A picture 30 long with its middle from 10 to 20, in a box 100 long and without shrinking, is
    // cut at 0, 10, 90 and 100, which show the fractions 0, 1/3, 2/3 and 1 of the picture.
    Cuts(float pictureLength, float middleFrom, float middleTo, float length, float shrink)
        : place{0, middleFrom * shrink, length - (pictureLength - middleTo) * shrink, length},
          source{0, middleFrom / pictureLength, middleTo / pictureLength, 1} {}

    /// The fraction of the picture that is drawn so far along the box.
    float sourceAt(float along) const {
        // Bands of no length are passed over, which also keeps the division below from meeting a
        // zero. A point before the box clamps to the start of the first band that has a length,
        // and one past the box falls through to the picture's end.
        for (int cut = 1; cut < cutCount; ++cut) {
            const float span = place[cut] - place[cut - 1];
            if (along > place[cut] || span <= 0) continue;
            const float share = std::clamp((along - place[cut - 1]) / span, 0.f, 1.f);
            return source[cut - 1] + share * (source[cut] - source[cut - 1]);
        }
        return source.back();
    }
};

constexpr auto patchIndices = [] {
    std::array<std::uint16_t, 9 * 6> indices{};
    auto next = indices.begin();
    for (int patch = 0; patch < 9; ++patch) {
        // The vertex at the patch's top left, in rows of four: patch 4 starts at vertex 5 and
        // gives the triangles 5, 6, 10 and 5, 10, 9.
        const int corner = patch / 3 * cutCount + patch % 3;
        for (const int step : {0, 1, cutCount + 1, 0, cutCount + 1, cutCount}) *next++ = corner + step;
    }
    return indices;
}();

Rect middleOf(Size picture, const Rect& capInsets) {
    if (capInsets == Rect{}) return {picture.at(1.f / 3, 1.f / 3), picture / 3};
    const Vec2 from{std::clamp(capInsets.minX(), 0.f, picture.width),
                    std::clamp(capInsets.minY(), 0.f, picture.height)};
    // A middle that reaches beyond the picture is cut at its edge, or the caps on that side would
    // get a negative size.
    return Rect{from, capInsets.size}.intersectedWith({{}, picture});
}

/// The cuts across a box and down it, where the corners keep their size unless they do not fit, and then shrink
/// together. The rows count from the top.
struct Slices {
    Cuts columns;
    Cuts rows;
};

Slices slicesOf(Size picture, const Rect& capInsets, Size box) {
    const Rect middle = middleOf(picture, capInsets);
    const Size caps = picture - middle.size;
    const auto room = [](float length, float needed) { return needed > length ? length / needed : 1.f; };
    // The tighter axis decides for both, so corners keep their proportions. Caps that need 20 by
    // 20 in a box 10 wide and 100 high shrink by half: the columns are cut at 0, 5, 5 and 10, the
    // rows at 0, 5, 95 and 100.
    const float shrink = std::min(room(box.width, caps.width), room(box.height, caps.height));
    return {Cuts(picture.width, middle.minX(), middle.maxX(), box.width, shrink),
            Cuts(picture.height, middle.minY(), middle.maxY(), box.height, shrink)};
}

}  // namespace

Vec2 nineSliceSource(Size picture, const Rect& capInsets, const Rect& box, Vec2 point) {
    const auto [columns, rows] = slicesOf(picture, capInsets, box.size);
    return {columns.sourceAt(point.x - box.minX()), rows.sourceAt(box.maxY() - point.y)};
}

void drawNineSlice(DrawList& list, const DrawState& state, const TextureRef& texture, const Rect& box,
                   const Rect& capInsets) {
    if (!texture || box.size.isEmpty()) return;
    const auto [columns, rows] = slicesOf(texture->getSize(), capInsets, box.size);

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
