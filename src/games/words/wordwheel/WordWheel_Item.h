#pragma once

#include "games/framework/DraggablePiece.h"
#include "games/words/wordwheel/WordWheel.h"

/// One bubble of the word wheel, with its picture or its text, which the child drags into the TV.
class WordWheel_Item final : public commongames::DraggablePiece {
public:
    WordWheel_Item(const wordwheel::Word& word, bool isCalculation);

    const wordwheel::Word& getWord() const { return _word; }
    /// The picture or the text, which fades in with the bubble.
    engine::Node& getContent() const { return *_content; }

    /// Its place on the wheel, where it goes back to however far it was taken.
    engine::Vec2 place;

private:
    wordwheel::Word _word;
    engine::Node* _content = nullptr;
};
