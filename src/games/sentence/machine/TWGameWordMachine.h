#pragma once

#include <vector>

#include "games/framework/DraggablePiece.h"
#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/sentence/machine/MachineQuestions.h"

class GAFWrapper;
class TWGameWordMachinePipe;
namespace commongames {
class SpeakerButton;
}

/// A sentence with a word left out runs along a pipe out of a word machine, under a picture of what it says. The child
/// drags the right word of a row into the funnel or onto the machine; the machine runs, the word comes out of the spout
/// into the gap, and the sentence is read. A wrong word springs back, and a hand then shows the way.
class TWGameWordMachine final : public TWGameBase {
public:
    explicit TWGameWordMachine(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of the right word into the funnel, once the row has dropped in.
    std::optional<commongames::Move> nextMove() const override;

private:
    void loadQuestion();
    void loadAnimation();
    void onDrop(commongames::DraggablePiece& option);
    void runAnimationEndQuestion(commongames::DraggablePiece& option);
    void onReadSentence();
    commongames::DraggablePiece* rightOption() const;

    machine::Plan _plan;
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_count_guide_word_machine"};
    int _guideCount = 0;

    GAFWrapper* _filter = nullptr;
    GAFWrapper* _machine = nullptr;
    TWGameWordMachinePipe* _pipe = nullptr;
    engine::Node* _textHolder = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<commongames::DraggablePiece*> _options;
};
