#pragma once

#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace cactus {

/// One part of a word: a letter, a syllable, a number.
struct Part {
    commongames::DataAdapter item;
    /// The places of the word in which it stands right: its own, and those of parts with its text or its pair.
    std::vector<int> places;
};

struct Word {
    /// Its voice is the word's.
    commongames::DataAdapter question;
    bool showAsImage = false;
    std::vector<Part> parts;
};

/// Reads "data", and fails the set-up for an unknown id, or a word that no order of its parts could make wrong.
commongames::Rounds<Word> readWords(const commongames::GameSetup& setup);

/// Whether every part stands in a place that is right for it. `slots[i]` is the place of part i.
bool isRight(const Word& word, const std::vector<int>& slots);
/// The places of the parts in an order that is wrong.
std::vector<int> dealWrong(const Word& word);
/// The places after a part moves from one place into another, and the parts between close up.
std::vector<int> insert(std::vector<int> slots, int from, int to);

}  // namespace cactus
