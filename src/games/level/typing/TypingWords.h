#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace typing {

/// The words that are offered on the wrong cards beside the right one.
constexpr int otherCards = 2;

/// A word that the mascot types, and the texts that may stand on its wrong cards.
struct Word {
    commongames::DataAdapter item;
    /// Each differs from the word and from the others, so that one card alone is right and no two look alike.
    std::vector<std::string> others;
};

struct Plan {
    /// Each is typed in turn, in a random order.
    commongames::Rounds<Word> words;
    /// Taps on the word before its cards come.
    int tapsNeeded = 3;
    /// Sets of cards for each word.
    int cardTurns = 1;
};

/// Reads "list_item", "list_distracting" and "number_read_word", and fails the set-up for an unknown id, a word
/// without a text, or a word with fewer than two other texts to offer.
Plan readPlan(const commongames::GameSetup& setup);

/// Fewer words are each matched more often.
int cardTurnsFor(std::size_t wordCount);

/// The word and two of its others, in a random order.
std::vector<std::string> dealCards(const Word& word);

}  // namespace typing
