#pragma once

#include <vector>

#include "engine/widgets/Layout.h"
#include "games/sentence/machine/MachineQuestions.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine

/// The pipe from the word machine to a spout over the gap of a sentence. The right word comes out of the spout, flies
/// into the gap, and the sentence is read.
class TWGameWordMachinePipe final : public engine::Layout {
public:
    TWGameWordMachinePipe();

    /// Lays out the sentence with its gap, as large as the screen allows, and builds the pipe up to the gap.
    void loadSentence(const machine::Question& question);
    /// The pipe and the sentence come in; returns the seconds that it takes.
    float runAnimationEnter();
    /// The word comes out and fills the gap, and the sentence is read; `landing` is called as the word sets off for the
    /// gap, and `read` at the end.
    void runAnimation(engine::Callback landing, engine::Callback read);
    /// Everything goes; returns the seconds that it takes.
    float runAnimationReload();
    /// Where the word lands, in the world.
    engine::Vec2 getGapCenter() const;

private:
    void buildPipe();

    machine::Question _question;
    engine::Node* _spout = nullptr;
    engine::Node* _tank = nullptr;
    engine::Node* _pipes = nullptr;
    engine::Node* _holder = nullptr;
    engine::Node* _answer = nullptr;
    std::vector<engine::Label*> _pieces;
    std::vector<engine::ImageView*> _segments;
    float _fontSize = 0;
    /// Half of how much wider the word is than the gap's line: how far the words on either side of the gap stand in
    /// from the word's room, until it lands.
    float _gapShift = 0;
};
