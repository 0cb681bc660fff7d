#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/Layout.h"
#include "games/choice/birdie/BirdieSets.h"
#include "games/framework/Turn.h"

class TWGameBirdieAnswer;
class TWGameBirdieTree;

/// One set, as wide as the window: a row of trees over the cards that the child drags onto them.
class TWGameBirdieQuestion final : public engine::Layout {
public:
    /// Each card dropped on a tree is an answer of the game's.
    TWGameBirdieQuestion(const singbirdie::DataSet& set, bool audioOnTouch, commongames::Answers& answers);

    /// Hears each right card. After the last, isDone() holds and no card can be moved.
    engine::Callback onRightAnswer;
    bool isDone() const;

    /// A drag of a card that takes touches onto a tree of its word that has none yet; none while no card takes
    /// touches.
    std::optional<commongames::Move> nextMove() const;

private:
    void addTrees(const commongames::Items& items);
    void addCards(const commongames::Items& items, bool audioOnTouch);
    void onAnswerDropped(TWGameBirdieAnswer& card);
    bool isWanted(const std::string& word) const;

    commongames::Answers& _answers;
    std::vector<TWGameBirdieTree*> _trees;
};
