#pragma once

#include <array>
#include <utility>

#include "engine/widgets/Layout.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Turn.h"
#include "games/level/wall/WallRows.h"

namespace engine {
class Label;
}

/// One row of the wall, as wide as the window: a sentence with a word left out over a gap between two half bricks, and
/// two word bricks that fly in, the right one and another.
class TWGameBuildWall_Item final : public engine::Layout {
public:
    struct Delegate {
        engine::Callback onChooseAnswerFinish;
        engine::Callback onChooseWrongAnswer;
    };

    static constexpr float rowHeight = 108;

    /// The right brick dropped into the gap, or the wrong one dropped anywhere, is an answer of the game's.
    TWGameBuildWall_Item(wall::Row row, commongames::Answers& answers, Delegate delegate);

    /// The word bricks fly in from the side that the crocodile faces to their places over the gap, within `lane`, from
    /// its first to its second across the row, and may then be dragged; then `landed` is called.
    void onShow(bool flipped, std::pair<float, float> lane, engine::Callback landed);
    /// The gap, in this row's space.
    engine::Rect getGap() const { return _gap; }
    /// In the world: the right word's brick, and the middle of the gap.
    engine::Vec2 getGuideStartPosition() const;
    engine::Vec2 getGuideStopPosition() const;
    /// The placed word drops into the row.
    void setDoneAnswer();
    bool isReady() const { return _ready; }

private:
    void onDrop(std::size_t index);

    wall::Row _row;
    commongames::Answers& _answers;
    Delegate _delegate;
    engine::Label* _label = nullptr;
    engine::Rect _gap;
    engine::Node* _dropZone = nullptr;
    std::array<commongames::DraggablePiece*, 2> _bricks{};
    float _fontSize = 0;
    bool _ready = false;
};
