#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Texture.h"

namespace engine {

/// A picture, anchored at its centre. It takes its texture's size; another content size stretches it.
class Sprite : public Node {
public:
    /// Draws nothing until it has a texture.
    Sprite();
    explicit Sprite(TextureRef texture);
    /// From a sheet frame or a file. When that is missing the sprite is empty.
    explicit Sprite(std::string_view picture);
    /// Null when the picture is missing.
    static Sprite* create(std::string_view picture);

    const TextureRef& getTexture() const { return _texture; }
    /// Shows all of the texture, and takes its size.
    void setTexture(TextureRef texture);
    void setTexture(std::string_view picture);
    /// Shows only a part, given in points from the picture's top left corner, and takes its size.
    void setTextureRect(const Rect& rect);
    void setBlend(Blend blend) { _blend = blend; }

    /// The picture's pixel under a point of the sprite's own space; clear outside it.
    Color getPixelAt(Vec2 local) const;

protected:
    void draw(DrawList& list, const DrawState& state) override;
    bool flipsChildren() const override { return false; }

private:
    Rect shownPart() const;

    TextureRef _texture;
    Rect _part = wholeTexture;
    Blend _blend = Blend::Normal;
};

}  // namespace engine
