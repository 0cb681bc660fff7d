#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace machine {

/// The most options that lie out for one sentence.
constexpr std::size_t mostOptions = 3;

/// A sentence with one word left out, the picture of what it says, and the words on offer.
struct Question {
    /// The sentence in pieces; the empty one after the first is the gap.
    std::vector<std::string> pieces;
    std::string imagePath;
    std::string audioPath;
    std::vector<std::string> answers;
    std::string rightAnswer;
};

struct Plan {
    commongames::Rounds<Question> questions;
    std::string introPath;
};

/// The pieces of a text between its "#", as lines: two in a row give an empty piece, one at the very end none.
std::vector<std::string> splitPieces(const std::string& text);
/// The index of the gap, the first empty piece after the first; none when there is none.
std::optional<std::size_t> gapOf(const std::vector<std::string>& pieces);

/// Reads "audio_intro" and "question", in a random order. Fails the set-up for no question, an unknown id, a sentence
/// without exactly one gap, or one whose "right_ans" names none of its options.
Plan readPlan(const commongames::GameSetup& setup);

/// The options that lie out: the right one and at most two others, in a random order.
std::vector<std::string> chooseOptions(const Question& question);

}  // namespace machine
