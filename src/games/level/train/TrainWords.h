#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "games/framework/GameSetup.h"
#include "games/framework/Props.h"
#include "games/framework/Rounds.h"

namespace train {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"word_train"};

/// The most words that one game plays.
constexpr std::size_t mostTurns = 4;
/// Points a second, of the train and of the hills.
constexpr float speed = 1024;

/// How long the hills pass under the standing train as it comes in: from far to the left of the window, where the
/// strip starts, to where the window shows it.
float arrivalSeconds(float windowWidth);

/// The room on the board for a word's picture.
constexpr engine::Size pictureBox{450, 250};

/// The scale of a word's picture: one narrowed to the box's width, and then one still too tall lowered to its height.
/// A smaller picture keeps its own size.
float pictureScale(engine::Size picture);

/// A word with its piece left out: the characters from `from` up to `to`.
struct Word {
    commongames::DataAdapter item;
    int from = 0;
    int to = 0;
};

struct Plan {
    /// The piece that is missing from every word.
    commongames::DataAdapter piece;
    /// At most `mostTurns` are played.
    commongames::Rounds<Word> words;
    std::vector<commongames::DataAdapter> distractors;
};

/// Reads "character", "list_items" and "list_distracting"; an id that names no item is left out. Fails the set-up
/// without a piece, without a word, a word with a picture in which it stands, or a distractor that is not the piece
/// itself.
Plan readPlan(const commongames::GameSetup& setup);

/// The distractor of a turn: from a list of three or more each in turn, after the first; from a shorter one any.
commongames::DataAdapter distractorOf(std::vector<commongames::DataAdapter>& distractors);

}  // namespace train
