#include "games/framework/ScrollingTiles.h"

#include "engine/Stage.h"
#include "engine/draw/Sprite.h"

using namespace engine;

namespace commongames {

namespace {

/// Hides the seam that filtering would leave between two tiles.
constexpr float overlap = 2;

}  // namespace

ScrollingTiles::ScrollingTiles(std::string_view picture, Node* leader, float sinkSpeed)
    : _leader(leader), _sinkSpeed(sinkSpeed) {
    const Size window = visibleSize();
    do {
        auto* tile = add<Sprite>(picture);
        if (tile->getHeight() <= overlap) return;
        tile->setAnchorPoint(anchor::bottomLeft);
        tile->setScale(window.width / tile->getWidth());
        _tileHeight = (tile->getHeight() - overlap) * tile->getScale();
    } while (static_cast<float>(getChildren().size() - 1) * _tileHeight < window.height);
    setTicking(true);
}

// The tiles are placed as they are drawn, so that they never lag a step behind their leader.
void ScrollingTiles::drawTree(DrawList& list, const DrawState& state) {
    if (_tileHeight <= 0) return;
    const float shift = (_leader ? _leader->getY() : 0) - _sunk;
    float y = shift - std::ceil(shift / _tileHeight) * _tileHeight;
    for (Node* tile : getChildren()) tile->setY(std::exchange(y, y + _tileHeight));
    Node::drawTree(list, state);
}

}  // namespace commongames
