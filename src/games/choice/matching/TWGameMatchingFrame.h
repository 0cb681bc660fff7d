#pragma once

#include "engine/widgets/Layout.h"
#include "games/choice/matching/MatchingSets.h"

class TWGameMatchingAnswer;

/// A fish or a lamp that bears a picture, and reacts to the cards that are dropped on it.
class TWGameMatchingFrame final : public engine::Layout {
public:
    TWGameMatchingFrame(const matching::Pair& pair, matching::Theme theme);

    const std::string& getObjectName() const { return _objectName; }
    bool getAnswered() const { return _answered; }

    /// Takes the card out of its row, for good.
    void addRightAnswer(TWGameMatchingAnswer& card);
    void showWrongAnswer();
    /// A fish wags its tail; a lamp does nothing.
    void shake();

private:
    void takeNextFishColor();
    void react(std::string_view timeline, engine::Callback done = {});
    void closeEye();

    std::string _objectName;
    bool _isFish;
    bool _answered = false;
};
