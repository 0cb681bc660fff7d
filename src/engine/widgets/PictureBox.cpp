/*
 * Draws one texture into the node's box, nine-sliced, stretched, contained or cropped, and limited
 * to a stretch of the width. For an unsliced picture, wholePicture says where it would lie uncut,
 * the span says what may show, and the overlap is drawn. getPixelAt follows the same geometry for
 * a single point, so a change to draw must be made there too.
 */
#include "engine/widgets/PictureBox.h"

#include <algorithm>

#include "engine/draw/Bitmap.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/NineSlice.h"

namespace engine {

constexpr int dimmedOpacity = 190;

void PictureBox::setPicture(std::string_view name) {
    _name = name;
    _texture = textures::get(_name);
}

void PictureBox::setShownSpan(float from, float to) {
    _from = from;
    _to = to;
}

void PictureBox::setDimmed(bool dimmed) {
    setGrey(dimmed);
    setOpacity(dimmed ? dimmedOpacity : 255);
}

// Gives the middle that stretches, measured from the top left. A picture of 100 by 60 with borders
// of 20, 10, 30 and 10 gives 20, 10, 50, 40. Without borders the result is an empty rectangle.
Rect PictureBox::capInsets() const {
    if (!_style.borders) return {};
    const auto [left, top, right, bottom] = *_style.borders;
    const Size size = getPictureSize();
    return {left, top, std::max(0.f, size.width - left - right), std::max(0.f, size.height - top - bottom)};
}

Rect PictureBox::wholePicture() const {
    const Size size = getContentSize();
    const Size natural = getPictureSize();
    if (_style.sliced) return {{}, size};
    if (_style.fit == Fit::Contain) return Rect::around(size.center(), natural * natural.scaleToFit(size));
    if (_style.fit == Fit::Cover) return Rect::around(size.center(), natural * natural.scaleToCover(size));
    return {{}, size};
}

Color PictureBox::getPixelAt(Vec2 local) const {
    const Size size = getContentSize();
    const Rect shown{size.width * _from, 0, size.width * (_to - _from), size.height};
    const Rect whole = wholePicture();
    if (!_texture || whole.size.isEmpty() || !shown.contains(local) || !whole.contains(local)) return colors::clear;
    // A sliced picture is drawn whole into the shown span, its corners kept; any other is cut by the span.
    const Vec2 source =
        _style.sliced ? nineSliceSource(getPictureSize(), capInsets(), shown, local)
                      : Vec2{(local.x - whole.minX()) / whole.size.width, (whole.maxY() - local.y) / whole.size.height};
    // A point on the far edge has the fraction 1, which would be one pixel too far: of 64 pixels
    // the last is 63.
    const auto pixel = [](float fraction, int count) {
        return std::clamp(static_cast<int>(fraction * count), 0, count - 1);
    };
    return _texture->getBitmap()->getPixel(pixel(source.x, _texture->getPixelWidth()),
                                           pixel(source.y, _texture->getPixelHeight()));
}

void PictureBox::draw(DrawList& list, const DrawState& state) {
    const Size size = getContentSize();
    const Rect shown{size.width * _from, 0, size.width * (_to - _from), size.height};
    if (!_texture || shown.size.isEmpty()) return;
    if (_style.sliced) return drawNineSlice(list, state, _texture, shown, capInsets());

    const Rect whole = wholePicture();
    const Rect box = whole.intersectedWith(shown);
    if (box.size.isEmpty()) return;
    // The source area is in fractions counted from the picture's top, while y in the box grows
    // upwards, hence maxY.
    list.addPicture(state, _texture, box,
                    {(box.minX() - whole.minX()) / whole.size.width, (whole.maxY() - box.maxY()) / whole.size.height,
                     box.size.width / whole.size.width, box.size.height / whole.size.height});
}

}  // namespace engine
