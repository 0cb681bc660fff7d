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

/// The number mode that "math.number" names: the quiz's own names first, then those that all name alike; "ignore_zero",
/// the default, is a plain split, and so is any other word, which is named in a warning.
inline NumberMode readNumberMode(const Json& math, std::initializer_list<std::pair<std::string_view, NumberMode>> own) {
    using Mode = NumberMode;
    const ModeWords<Mode> common{{"ignore_zero", Mode::split},
                                 {"double", Mode::doubles},
                                 {"zero_sum", Mode::zeroFirst},
                                 {"same_length", Mode::sameLengths},
                                 {"diff_length", Mode::differentLengths},
                                 {"multiple_tens", Mode::tens}};
    const std::string name = readText(math, "ignore_zero", "number");
    if (const Mode* mode = detail::find<Mode>(name, own)) return *mode;
    if (const Mode* mode = detail::find<Mode>(name, common)) return *mode;
    std::vector<std::string_view> words = detail::wordsOf<Mode>(own);
    for (const std::string_view word : detail::wordsOf<Mode>(common)) words.push_back(word);
    detail::warnUnknownWord("number", name, words);
    return Mode::split;
}

}  // namespace kit::withPictures
