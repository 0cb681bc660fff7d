#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace loadtrain {

/// A thing's picture stands 50 high, on its plate and on its wagon.
constexpr float pictureHeight = 50;

/// A group of wagons that the train brings at a time, each with its item of three pictures.
constexpr std::size_t groupSize = 4;
constexpr std::size_t choices = 3;

/// A wagon, the item that belongs on it, and the items that may be offered beside it.
struct Wagon {
    commongames::DataAdapter answer;
    commongames::Items others;
};

struct Level {
    std::string introAudio;
    std::string introImage;
    bool showIntroImage = false;
    bool showItemImage = false;
    std::vector<Wagon> wagons;
};

struct Plan {
    /// As many are played as "number_level" asks.
    commongames::Rounds<Level> levels;
    std::size_t mostWagons = 0;
};

/// Reads "data" and "number_level". Items are told apart by their names, and shown by them unless "show_item_image".
/// Fails the set-up for an unknown id, a level with no wagon, a wagon with fewer than two other items that differ from
/// its own, or more levels asked for than are written.
Plan readPlan(const commongames::GameSetup& setup);

/// The three items of a wagon, its own among two others drawn at random, in a random order.
commongames::Items dealItems(const Wagon& wagon);

}  // namespace loadtrain
