#pragma once

#include <array>

#include "engine/widgets/Layout.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Turn.h"
#include "games/level/train/TrainWords.h"

namespace engine {
class Label;
}

/// The wagon of the word train: a word with its piece left out over a gap, and two boxes, one with the piece and one
/// with another. The right box dropped onto the word fills the gap, and the whole word is heard.
class TWGameWordTrain_Item final : public engine::Layout {
public:
    struct Delegate {
        engine::Callback onAnswerTrue;
        engine::Callback onFinishTurn;
    };

    /// A box dropped into the gap, or the wrong box dropped anywhere, is an answer of the game's.
    TWGameWordTrain_Item(train::Word word, const commongames::DataAdapter& piece,
                         const commongames::DataAdapter& distractor, commongames::Answers& answers, Delegate delegate);

    /// The boxes and the word fade in, and then the boxes can be dragged.
    void onShow(engine::Callback ready);
    bool isReady() const { return _ready; }
    /// In the world: the box with the piece, and the middle of the gap.
    engine::Vec2 getGuideStartingPoint() const;
    engine::Vec2 getGuideStoppingPoint() const;

private:
    void onDrop(int index);
    void complete();

    train::Word _word;
    commongames::Answers& _answers;
    Delegate _delegate;
    engine::Layout* _wordArea = nullptr;
    engine::Label* _label = nullptr;
    engine::Node* _underline = nullptr;
    /// The middle of the gap across the word, in the word's space.
    float _gapMiddle = 0;
    std::array<commongames::DraggablePiece*, 2> _options{};
    int _rightIndex = 0;
    bool _ready = false;
};
