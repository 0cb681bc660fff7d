#pragma once

#include <string>

#include "games/framework/DataAdapter.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"

/// A firefly with a word. The child drags it by its middle; the game flies it between resting points.
class Firefly_Item final : public commongames::DraggablePiece {
public:
    Firefly_Item(const commongames::DataAdapter& word, int slot, int wordIndex);

    const commongames::DataAdapter& getWord() const { return _word; }
    int getSlot() const { return _slot; }
    int getWordIndex() const { return _wordIndex; }
    bool isFacingLeft() const { return _facingLeft; }
    /// It is in play: not caught.
    bool isPlaying() const { return _playing; }
    /// The resting point that it holds, or -1.
    int point = -1;

    void flyTo(engine::Vec2 place, float seconds);
    void pulse();
    /// Shrinks into a basket at a point of its parent, and goes.
    void catchInto(engine::Vec2 place);
    void showWrong();

private:
    commongames::DataAdapter _word;
    int _slot;
    int _wordIndex;
    bool _facingLeft;
    bool _playing = true;
    GAFWrapper* _body;
};
