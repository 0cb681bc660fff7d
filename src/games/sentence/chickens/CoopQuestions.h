#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace chickens {

/// The most coops, and so words, of one question.
constexpr std::size_t mostWords = 4;
/// Lanes of the yard, each with a chicken while the pool lasts.
constexpr int lanes = 6;
/// The most chickens that a coop has places for.
constexpr int mostInCoop = 9;

/// A coop's word, and how many chickens carry it.
struct Word {
    commongames::DataAdapter word;
    int chickens = 0;
};

/// The words of one question, a coop each.
struct Question {
    std::vector<Word> words;

    int chickens() const;
};

/// The number that a coop's word names, a numeral ("7") or a number word in English or Vietnamese ("seven", "bảy"),
/// from zero to nine; none for any other word.
std::optional<int> numberOf(std::string_view word);

/// Reads "text_info", shuffles it and cuts it into questions of at most four words. A word that names a number is
/// carried by that many chickens, so that its coop holds its number at the end. Of the other words, two or three get
/// five chickens each; one or four, three each. Fails the set-up for fewer than two words, an unknown id, a word that
/// has no text, or a question whose words all name zero.
commongames::Rounds<Question> readQuestions(const commongames::GameSetup& setup);

}  // namespace chickens
