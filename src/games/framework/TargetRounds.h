// For games in which the child travels up the screen by finding one target among three, again and again.
#pragma once

#include <string>

#include "engine/Node.h"
#include "games/framework/GameSetup.h"

namespace engine {
class Label;
}

namespace commongames {

/// Every item is the target for five turns in a row, beside the two items that follow it.
class TargetRounds {
public:
    static constexpr int choicesPerTurn = 3;
    static constexpr int turnsPerTarget = 5;

    /// Takes the items of "text_info", shuffled. Fewer than three fail the set-up.
    explicit TargetRounds(const GameSetup& setup);

    const DataAdapter& getTarget() const { return _items[_turn / turnsPerTarget % _items.size()]; }
    bool isTarget(const DataAdapter& item) const { return item.text == getTarget().text; }
    /// The target and the two others, shuffled.
    Items drawChoices() const;

    /// The number of turns that are done.
    int getTurn() const { return _turn; }
    void advance() { ++_turn; }
    bool isNewTarget() const { return _turn % turnsPerTarget == 0; }
    bool isLastTurn() const { return _turn == getTurnCount() - 1; }
    bool isFinished() const { return _turn == getTurnCount(); }

private:
    int getTurnCount() const { return turnsPerTarget * static_cast<int>(_items.size()); }

    Items _items;
    int _turn = 0;
};

/// Where a turn's choice lies in a world that scrolls half a window with each turn. The height is a share of the
/// window's.
engine::Vec2 placeOfChoice(int turn, int column, float height);
/// The rotation with which something drawn facing up faces the goal.
float headingTo(engine::Vec2 from, engine::Vec2 goal);
/// Writes a choice's word or number in the middle of it, no wider than the width.
engine::Label* addChoiceLabel(engine::Node& choice, const std::string& text, float width);
/// Presents a new target: the node grows on a white veil that takes all touches, the voice names it, and both go;
/// then `gone` is called.
void presentTarget(engine::Node& game, engine::Node* shown, const std::string& voice, float holdSeconds,
                   engine::Callback gone = {});

}  // namespace commongames
