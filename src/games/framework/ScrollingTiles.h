#pragma once

#include <string_view>

#include "engine/Node.h"

namespace commongames {

/// Fills the window with an endless column of one picture, scaled to the window's width. For scenery that runs
/// sideways there is BackgroundNode.
class ScrollingTiles final : public engine::Node {
public:
    /// The tiles move up and down with the leader, if there is one, and sink by so many points a second besides.
    explicit ScrollingTiles(std::string_view picture, Node* leader = nullptr, float sinkSpeed = 0);

protected:
    void tick(float seconds) override { _sunk += _sinkSpeed * seconds; }
    void drawTree(engine::DrawList& list, const engine::DrawState& state) override;

private:
    engine::WeakRef<Node> _leader;
    float _sinkSpeed;
    float _sunk = 0;
    float _tileHeight = 0;
};

}  // namespace commongames
