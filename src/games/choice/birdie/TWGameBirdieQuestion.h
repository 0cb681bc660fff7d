#pragma once

#include <vector>

#include "engine/widgets/Layout.h"
#include "games/choice/birdie/BirdieSets.h"

class TWGameBirdieAnswer;
class TWGameBirdieTree;

/// One set, as wide as the window: a row of trees over the cards that the child drags onto them.
class TWGameBirdieQuestion final : public engine::Layout {
public:
    TWGameBirdieQuestion(const singbirdie::DataSet& set, bool audioOnTouch);

    /// Hears each right card. After the last, isDone() holds and no card can be moved.
    engine::Callback onRightAnswer;
    bool isDone() const;

    /// The middles of the first tree and of its card, in the world.
    engine::Vec2 getFirstTreePosition() const;
    engine::Vec2 getFirstAnswerPosition() const;

private:
    void addTrees(const commongames::Items& items);
    void addCards(const commongames::Items& items, bool audioOnTouch);
    void onAnswerDropped(TWGameBirdieAnswer& card);
    bool isWanted(const std::string& word) const;

    std::vector<TWGameBirdieTree*> _trees;
    std::vector<TWGameBirdieAnswer*> _cards;
};
