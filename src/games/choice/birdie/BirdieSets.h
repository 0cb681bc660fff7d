#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"

namespace singbirdie {

constexpr std::size_t mostCards = 4;

/// One scene of the birdie game. An item's `list` holds the voices of its card.
struct DataSet {
    /// A card for every tree, and wrong ones as far as there is room; shuffled.
    commongames::Items answers;
    commongames::Items trees;
    std::string questionAudio;
};

struct Plan {
    /// They are played from the back.
    std::vector<DataSet> sets;
    bool audioOnTouch = false;
};

/// Pairs the items of "text_info", or else reads the sets of "game_data". What cannot be played fails the set-up.
Plan readPlan(const commongames::GameSetup& setup);

}  // namespace singbirdie
