#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Props.h"
#include "games/framework/Rounds.h"

namespace wall {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"build_wall"};

/// The most rows of one wall.
constexpr std::size_t mostRows = 4;

/// One row of the wall: a sentence with a word left out, and two word bricks, the right one and another.
struct Row {
    std::string sentence;
    std::string rightWord;
    std::string wrongWord;
    std::vector<std::string> sentenceAudios;
    std::string rightAudio;
    std::string wrongAudio;
    /// Where the right word stands in the sentence, in characters, whatever its case.
    int from = 0;
    int to = 0;
};

/// Reads "data", shuffled, and plays four rows at most. The sentence is the "name_p" parts of its item, read part by
/// part, or else its name. Fails the set-up for no row, an unknown id, a right word that the sentence does not hold
/// as a word of its own, or a wrong word that is the right one. The gap is where it first stands as a word of its own.
commongames::Rounds<Row> readRows(const commongames::GameSetup& setup);

/// The font size of a row's sentence, given its width at a size: 65 where that fits the room, or else 40, or else 35
/// and down a point at a time until it fits, never below `floor`. The row's word bricks are lettered at it too.
float sentenceFontSize(const std::function<float(float fontSize)>& widthAt, float room, float floor);

/// How high above the foot of its row a word brick lands.
constexpr float brickHeight = 350;

/// Where the middles of a row's two word bricks land across a window so wide, for a gap from `g`, `w` wide, with the
/// crocodile facing right (`flipped`) or left: one either side of the gap's middle, or, where the crocodile faces a gap
/// close to the edge ahead of it, both back from that edge. Not yet shuffled.
std::array<float, 2> brickTargets(bool flipped, float g, float w, float width);
/// Where a brick that lands at `target` flies in from: off the side of the window that the crocodile faces.
float brickLaunch(bool flipped, float g, float w, float width, float target);

/// Whether the gap of the row of this index counts as lying in the left half of a window so wide: a gap just in the
/// middle does for the first row, and does not for the others.
constexpr bool gapOnLeft(std::size_t row, float gapMiddle, float width) {
    return row == 0 ? gapMiddle <= width / 2 : gapMiddle < width / 2;
}

}  // namespace wall
