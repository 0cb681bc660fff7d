#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace diamond {

/// A word on a stone.
struct Stone {
    bool isTrue = false;
    std::string text;
};

/// A question, and the two stones of which one belongs to it.
struct Level {
    /// The question written out, and read one part after another.
    std::string text;
    std::string imagePath;
    std::vector<std::string> audios;
    bool showText = false;
    /// The right one, and then the wrong one.
    std::vector<Stone> stones;
};

struct Plan {
    /// As many are played as "number_level" asks, and one when it is left out or 0.
    commongames::Rounds<Level> levels;
};

/// Reads "data" and "number_level", and fails the set-up for an unknown id, a stone without a word, a question
/// without a picture to show, or more levels to play than are written.
Plan readPlan(const commongames::GameSetup& setup);

/// The "name_p" parts of the item, each followed by a space; empty without parts.
std::string phonicText(const math::resource::Image& item);

}  // namespace diamond
