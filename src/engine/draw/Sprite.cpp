/*
 * Shows a texture, or a part of it, stretched over the node's content size. The part is kept as
 * fractions of the texture, and drawing and pixel lookup both go through the same flipped form of
 * it, so they agree. Setting a texture resets the part and the content size, so a rectangle has to
 * be set after the texture.
 */
#include "engine/draw/Sprite.h"

#include "engine/draw/Bitmap.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(anchor::center);
}

Sprite::Sprite(TextureRef texture) : Sprite() {
    setTexture(std::move(texture));
}

Sprite::Sprite(std::string_view picture) : Sprite(textures::get(picture)) {}

Sprite* Sprite::create(std::string_view picture) {
    TextureRef texture = textures::get(picture);
    return texture ? make<Sprite>(std::move(texture)) : nullptr;
}

void Sprite::setTexture(TextureRef texture) {
    _texture = std::move(texture);
    _part = wholeTexture;
    setContentSize(_texture ? _texture->getSize() : Size{});
}

void Sprite::setTexture(std::string_view picture) {
    setTexture(textures::get(picture));
}

void Sprite::setTextureRect(const Rect& rect) {
    setContentSize(rect.size);
    if (!_texture) return;
    const Size whole = _texture->getSize();
    // Points become fractions: in a picture of 100 by 50, a rectangle at (20, 10) of 50 by 25
    // gives (0.2, 0.2) and 0.5 by 0.5.
    _part = wholeTexture.intersectedWith(Transform::scaling(1 / whole.width, 1 / whole.height).apply(rect));
}

Rect Sprite::shownPart() const {
    // A flipped axis starts at the part's far edge and runs back: 0.2 to 0.7 becomes origin 0.7
    // and width -0.5.
    return {_part.at(isFlippedX(), isFlippedY()),
            {_part.size.width * (isFlippedX() ? -1 : 1), _part.size.height * (isFlippedY() ? -1 : 1)}};
}

Color Sprite::getPixelAt(Vec2 local) const {
    const Size size = getContentSize();
    if (!_texture || size.isEmpty() || !Rect({}, size).contains(local)) return colors::clear;
    // The sprite's y points up, while the picture's rows run down.
    const Vec2 uv = shownPart().at(local.x / size.width, 1 - local.y / size.height);
    const auto pixel = [](float fraction, int count) {
        // Fraction 1 of 64 pixels would give 64, one past the last, so it is held at 63.
        return std::min(static_cast<int>(fraction * count), count - 1);
    };
    return _texture->getBitmap()->getPixel(pixel(uv.x, _texture->getPixelWidth()),
                                           pixel(uv.y, _texture->getPixelHeight()));
}

void Sprite::draw(DrawList& list, const DrawState& state) {
    list.addPicture(state, _texture, {{}, getContentSize()}, shownPart(), _blend);
}

}  // namespace engine
