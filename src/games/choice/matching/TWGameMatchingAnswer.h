#pragma once

#include "games/choice/matching/MatchingSets.h"
#include "games/framework/DraggablePiece.h"

/// The card that the child drags to a picture. It says its text when it is picked up.
class TWGameMatchingAnswer final : public commongames::DraggablePiece {
public:
    TWGameMatchingAnswer(const matching::Pair& pair, matching::Theme theme);

    const std::string& getAnswer() const { return _answer; }

private:
    std::string _answer;
};
