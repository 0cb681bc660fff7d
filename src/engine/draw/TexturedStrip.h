#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/draw/DrawList.h"

namespace engine {

/// A ribbon along which a texture repeats.
class TexturedStrip : public Node {
public:
    /// A line across the ribbon.
    struct Rib {
        /// Where the texture's top and bottom edges lie.
        Vec2 top;
        Vec2 bottom;
        /// How many widths of the texture lie before this rib. It never falls from one rib to the next.
        float along = 0;
    };

    explicit TexturedStrip(TextureRef texture = nullptr);

    const TextureRef& getTexture() const { return _texture; }
    virtual void setTexture(TextureRef texture);
    void setRibs(std::span<const Rib> ribs);

protected:
    void draw(DrawList& list, const DrawState& state) override;

private:
    TextureRef _texture;
    /// Four corners a piece; no piece crosses a seam of the texture.
    std::vector<MeshVertex> _corners;
};

}  // namespace engine
