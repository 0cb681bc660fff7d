// Blocks of the quiz's own, which enter together and leave when the quiz ends.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// One of the quiz's lists of blocks (pictures, groups, a row of tiles), or one block, which this part lays out, shows
/// and takes away when the quiz ends. The list stays the quiz's, and may change: the part reads it when it acts.
class Blocks final : public Part {
public:
    template <class List>
    Blocks(Quiz& quiz, const List& blocks, Motion exit = {})
        : Part(quiz), exit(exit), _blocks([&blocks] { return Nodes(blocks); }) {}
    /// One block of the quiz's, which may be made later: none while it is null.
    template <class Block>
    Blocks(Quiz& quiz, Block* const& block, Motion exit = {})
        : Part(quiz), exit(exit), _blocks([&block] { return block ? Nodes{block} : Nodes{}; }) {}
    template <class Block>
    Blocks(Quiz& quiz, const engine::Ref<Block>& block, Motion exit = {})
        : Part(quiz),
          exit(exit),
          _blocks([&block] { return block ? Nodes{static_cast<engine::Node*>(block.get())} : Nodes{}; }) {}

    /// How they leave.
    Motion exit;

    /// Lays them out in balanced rows in the area, adds them to the content layer, and lets them enter.
    void show(engine::Rect area, Motion entrance = {}, int z = 2);
    /// The same in one line.
    void showInLine(engine::Rect area, Motion entrance = {}, int z = 2);
    /// Spreads them at random over the area, apart from one another (`scatterApart`), and returns the scale at which
    /// they are drawn, smaller where the area holds them only so.
    float showScattered(engine::Rect area, Motion entrance = {}, int z = 2);
    /// Adds them where they stand, and lets them enter.
    void showWhereTheyAre(Motion entrance = {}, int z = 2);
    void hide() override;

private:
    std::function<Nodes()> _blocks;
};

}  // namespace kit
