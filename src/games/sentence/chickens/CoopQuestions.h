#pragma once

#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace chickens {

/// The most coops, and so words, of one question.
constexpr std::size_t mostWords = 4;
/// Lanes of the yard, each with a chicken while the pool lasts.
constexpr int lanes = 6;

/// The words of one question, a coop each, and how many chickens carry each.
struct Question {
    commongames::Items words;
    int chickensPerWord = 5;
};

/// Reads "text_info", shuffles it and cuts it into questions of at most four words. Two or three words get five
/// chickens each; one or four, three each. Fails the set-up for fewer than two words, an unknown id or a word that
/// has no text.
commongames::Rounds<Question> readQuestions(const commongames::GameSetup& setup);

}  // namespace chickens
