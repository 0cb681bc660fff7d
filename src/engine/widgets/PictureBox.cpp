#include "engine/widgets/PictureBox.h"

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

Rect PictureBox::capInsets() const {
    if (!_style.borders) return {};
    const auto [left, top, right, bottom] = *_style.borders;
    const Size size = getPictureSize();
    return {left, top, std::max(0.f, size.width - left - right), std::max(0.f, size.height - top - bottom)};
}

void PictureBox::draw(DrawList& list, const DrawState& state) {
    const Size size = getContentSize();
    const Rect shown{size.width * _from, 0, size.width * (_to - _from), size.height};
    if (!_texture || shown.size.isEmpty()) return;
    if (_style.sliced) return drawNineSlice(list, state, _texture, shown, capInsets());

    const Size natural = getPictureSize();
    Rect whole{{}, size};
    if (_style.fit == Fit::Contain) whole = Rect::around(size.center(), natural * natural.scaleToFit(size));
    if (_style.fit == Fit::Cover) whole = Rect::around(size.center(), natural * natural.scaleToCover(size));
    const Rect box = whole.intersectedWith(shown);
    if (box.size.isEmpty()) return;
    list.addPicture(state, _texture, box,
                    {(box.minX() - whole.minX()) / whole.size.width, (whole.maxY() - box.maxY()) / whole.size.height,
                     box.size.width / whole.size.width, box.size.height / whole.size.height});
}

}  // namespace engine
