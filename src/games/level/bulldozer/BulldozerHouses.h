#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace bulldozer {

/// One house of the block: its word, its voice and its picture.
struct House {
    std::string text;
    std::string audioPath;
    std::string imagePath;
};

struct Plan {
    /// In the order in which they stand on the plot.
    std::vector<House> houses;
    /// Each house's word is called in turn, in this order.
    commongames::Rounds<House> calls;
    std::string introAudioPath;
    std::string findAudioPath;
};

/// The blocks that the plot has room for.
constexpr int blockSizes[] = {4, 6, 9};

/// Reads the configuration, repeats or cuts the houses to "type_play", and shuffles them and their calls unless
/// "random" keeps either order. Fails the set-up for no house, an unknown id, a block size that the plot cannot hold,
/// or packaged sounds of a "type_game" that are not there.
Plan readPlan(const commongames::GameSetup& setup);

}  // namespace bulldozer
