#pragma once

#include "engine/Node.h"

namespace engine {

/// Shows its children only where its stencil draws. The stencil is placed like a child and runs actions, but is unseen.
class ClipNode : public Node {
public:
    /// Without a stencil nothing is clipped.
    explicit ClipNode(Node* stencil = nullptr);

    void setStencil(Node* stencil);
    /// Only the stencil's pixels with an alpha above this, from 0 to 1, count. At 1, the default, its whole shape does.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }

protected:
    void drawTree(DrawList& list, const DrawState& state) override;

private:
    /// A hidden part, which keeps the stencil on stage.
    Node* _holder;
    Ref<Node> _stencil;
    float _alphaThreshold = 1;
};

}  // namespace engine
