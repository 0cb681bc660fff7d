#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/PictureStyle.h"

namespace engine {

/// One of a widget's pictures, drawn into the node's box in a style.
class PictureBox final : public Node {
public:
    const std::string& getPicture() const { return _name; }
    void setPicture(std::string_view name);
    Size getPictureSize() const { return _texture ? _texture->getSize() : Size{}; }
    void setStyle(const PictureStyle& style) { _style = style; }
    /// Shows only the stretch between two fractions of the width.
    void setShownSpan(float from, float to);
    /// Draws the picture in pale grey.
    void setDimmed(bool dimmed);
    /// The picture's pixel under a point of the box's own space, as it is drawn; clear where it draws nothing.
    Color getPixelAt(Vec2 local) const;

protected:
    void draw(DrawList& list, const DrawState& state) override;

private:
    Rect capInsets() const;
    /// Where the whole picture is drawn, before the span cuts it.
    Rect wholePicture() const;

    std::string _name;
    TextureRef _texture;
    PictureStyle _style;
    float _from = 0;
    float _to = 1;
};

}  // namespace engine
