#pragma once

#include "engine/Node.h"

namespace engine {

/// A rectangle of colour, anchored at its lower left corner. The colour is the node's own, and its alpha
/// the node's opacity, so that the layer can be faded and tinted.
class ColorLayer : public Node {
public:
    /// At the visible size.
    explicit ColorLayer(Color color = colors::clear);
    ColorLayer(Color color, Size size);

protected:
    void draw(DrawList& list, const DrawState& state) override;
};

}  // namespace engine
