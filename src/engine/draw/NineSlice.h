#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/draw/Texture.h"

namespace engine {

/// A picture whose middle stretches to the content size while its corners keep their shape.
/// It is anchored at its centre. Corners that do not fit shrink together.
class NineSlice : public Node {
public:
    NineSlice();
    /// Starts at the texture's size.
    explicit NineSlice(TextureRef texture, const Rect& capInsets = {});
    /// Null when the picture is missing.
    static NineSlice* create(std::string_view picture, const Rect& capInsets = {});

    const TextureRef& getTexture() const { return _texture; }
    /// Keeps the content size, unless that is zero.
    void setTexture(TextureRef texture);
    /// The middle rectangle, in points from the picture's top left corner. Its size may be empty;
    /// all zeros mean the middle third.
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }

protected:
    void draw(DrawList& list, const DrawState& state) override;

private:
    TextureRef _texture;
    Rect _capInsets;
};

/// Draws a nine-sliced picture into a box of a node, for a node that has no need of a NineSlice of its own.
void drawNineSlice(DrawList& list, const DrawState& state, const TextureRef& texture, const Rect& box,
                   const Rect& capInsets);
/// Where drawNineSlice() takes the colour of a point of the box from: fractions of the picture's width and height,
/// from its top left corner.
Vec2 nineSliceSource(Size picture, const Rect& capInsets, const Rect& box, Vec2 point);

}  // namespace engine
