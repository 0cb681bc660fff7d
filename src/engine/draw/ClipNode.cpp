/*
 * Draws its children through the list's shape clip, using the stencil's own drawing as the shape.
 */
#include "engine/draw/ClipNode.h"

#include "engine/draw/DrawList.h"

namespace engine {

ClipNode::ClipNode(Node* stencil) : _holder(make<Node>()) {
    _holder->setVisible(false);
    addPart(_holder);
    setStencil(stencil);
}

void ClipNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    _holder->removeAllChildren();
    _stencil = stencil;
    // A stencil that already has a parent stays there.
    if (stencil && !stencil->getParent()) _holder->addChild(stencil);
}

void ClipNode::drawTree(DrawList& list, const DrawState& state) {
    if (!_stencil) return Node::drawTree(list, state);
    // Visited directly, because its holder is hidden, and given only this node's transform.
    list.clipToShape([&] { _stencil->visit(list, {state.toWorld}); }, _alphaThreshold,
                     [&] { Node::drawTree(list, state); });
}

}  // namespace engine
