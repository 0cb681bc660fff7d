#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "games/framework/GameSetup.h"
#include "games/framework/Props.h"
#include "games/framework/Rounds.h"

namespace plugs {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"plug_in_bulb2"};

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

struct Plan {
    /// As many are played as "number_level" asks.
    commongames::Rounds<Level> levels;
    std::string introAudio;
};

/// Where the items of one side of a level stand: in rows from the floor up, and in as many columns side by side as
/// lets them be drawn largest. Every item is drawn smaller by the same scale.
struct Arrangement {
    float scale = 1;
    std::size_t rows = 1;
    std::size_t columns = 1;
    /// Where the lowest row stands, so that the rows stand in the middle of the room that they have.
    float bottom = 0;

    /// The lower left corner of item i of the left side, in its panel; the right side's are mirrored from the
    /// window's right edge.
    engine::Vec2 place(std::size_t i, engine::Size item) const;
};

/// The smallest that an item may be drawn, so that its word can be read and its plug taken.
constexpr float smallestScale = 0.4f;

Arrangement arrange(std::size_t pairs, engine::Size item, engine::Size window);

/// Whether a side of the level shows the item's word, and its picture.
bool showsWord(Content content, bool plug);
bool showsPicture(Content content, bool plug);

/// Reads "data", "number_level" and "intro". Fails the set-up for an unknown id or "type", a level of no pair, a plug
/// with no bulb of its answer, or more levels asked for than are written.
Plan readPlan(const commongames::GameSetup& setup);

}  // namespace plugs
