#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"

namespace matching {

/// What holds the pictures: fish that wake up, or lamps that light up.
enum class Theme { Fish, Lamps };

/// A picture and the card that belongs to it.
struct Pair {
    /// A card fits any frame of the same name.
    std::string name;
    std::string picture;
    /// The name, or its phonic parts.
    std::string cardText;
    std::vector<std::string> voices;
};

/// The four to six pairs of one screen.
struct DataSet {
    std::string instructionVoice;
    std::vector<Pair> pairs;
};

/// Leaves out unknown ids and entries without items, and fills a short set up from the first one. Fails the set-up
/// when there is no first set of at least two items.
std::vector<DataSet> readSets(const commongames::GameSetup& setup);

}  // namespace matching
