#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"

namespace plugs {

/// What a plug and a bulb show, by the level's "type".
enum class Content { bothBoth = 10, wordToPicture = 11, pictureToWord = 12, wordToWord = 13, pictureToPicture = 14 };

/// One end of a cable: a plug, or the bulb that it belongs to.
struct End {
    commongames::DataAdapter item;
    int idAnswer = 0;
};

struct Level {
    Content content = Content::bothBoth;
    std::vector<End> plugs;
    /// In the order of the plugs; the game shuffles them.
    std::vector<End> bulbs;
};

/// The most pairs that a level has room for.
constexpr std::size_t mostPairs = 2;

struct Plan {
    std::vector<Level> levels;
    std::size_t levelCount = 1;
    std::string introAudio;
};

/// Whether a side of the level shows the item's word, and its picture.
bool showsWord(Content content, bool plug);
bool showsPicture(Content content, bool plug);

/// Reads "data", "number_level" and "intro". Fails the set-up for an unknown id or "type", a level of no pair or more
/// than it has room for, a plug with no bulb of its answer, or more levels asked for than are written.
Plan readPlan(const commongames::GameSetup& setup);

}  // namespace plugs
