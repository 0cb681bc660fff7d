#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace owls {

/// A sentence of owls, one a word, of which some jump down to be brought back.
struct Sentence {
    bool isNight = false;
    commongames::Items words;
    /// The owls that jump down, by their place in the sentence, in the order of "jump_down": at night, the order in
    /// which they are brought back.
    std::vector<std::size_t> jumpers;
    std::string imagePath;
    std::string audioPath;
    /// When each word starts and ends, in seconds from the start of the reading, its clips played back to back.
    std::vector<std::pair<float, float>> timings;
};

struct Plan {
    commongames::Rounds<Sentence> sentences;
    /// Said after the owls jump down: by day, and at night.
    std::string dayInstruction;
    std::string nightInstruction;
};

/// The most owls that jump down in one sentence.
constexpr std::size_t mostJumpers = 6;

/// Reads "sentence" and "audio_intro". Each "jump_down" word sends down every owl of that word (the same text,
/// picture and voice), and a word named twice sends them once. A
/// sentence is of the night for the "category" 1, and of the day for any other, which is named in a logged warning.
/// Fails the set-up for no sentence, an unknown id, or a sentence with no owl to bring back or a "jump_down" word that
/// no owl of it carries.
Plan readPlan(const commongames::GameSetup& setup);

/// A slot below the row for each owl of the sentence, in a random order that is never the sentence's own when there
/// are two or more; a lone owl keeps its place.
std::vector<std::size_t> dealSlots(std::size_t count);

}  // namespace owls
