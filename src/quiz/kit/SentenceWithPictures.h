// What the quizzes of one sentence share, a sentence with pictures over it and its answers in a bar below.
#pragma once

#include "quiz/content/Options.h"
#include "quiz/kit/Additions.h"

namespace kit::withPictures {

/// A piece of the sentence, and a card, in points.
inline constexpr engine::Size pieceSize{150, 150};
inline constexpr engine::Size cardSize{150, 150};
/// The share of the screen's height that the bar of answers takes.
inline constexpr float barRatio = 0.3f;
/// As many pictures of one number as a row or a group can show.
inline constexpr int mostPictures = 20;

/// The number mode that "math.number" names: the quiz's own names first, then those that all name alike; any other
/// text, the default "ignore_zero" among them, is a plain split.
inline NumberMode readNumberMode(const Json& math, std::initializer_list<std::pair<std::string_view, NumberMode>> own) {
    using Mode = NumberMode;
    const std::string name = math.getString("ignore_zero", "number");
    for (const auto& [text, mode] : own) {
        if (text == name) return mode;
    }
    return uncheckedModeNamed(name,
                              {{"double", Mode::doubles},
                               {"zero_sum", Mode::zeroFirst},
                               {"same_length", Mode::sameLengths},
                               {"diff_length", Mode::differentLengths},
                               {"multiple_tens", Mode::tens}},
                              Mode::split);
}

}  // namespace kit::withPictures
