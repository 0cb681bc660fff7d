#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"

namespace eggs {

/// One question of the hatching eggs game: its right answer and two others, one on each egg, judged by their words.
struct Stage {
    commongames::GateQuestion question;
    /// The lines of a calculation in columns. When empty, the board shows the right answer's picture.
    std::string calculation;
    /// The calculation said aloud, its numbers and its sign: "one", "plus", "two".
    std::vector<std::string> calculationVoices;
};

struct Plan {
    commongames::Rounds<Stage> stages;
    /// Spoken after the game's name; may be empty.
    std::string questionAudio;
};

/// Reads every stage and plays the first "number_egg" of them. Leaves out an answer that names no item, and fails the
/// set-up when a stage is then unplayable.
Plan readPlan(const commongames::GameSetup& setup);

/// Four lines that, centred, put the numbers under one another, the sign to their left and a line of dashes under them.
std::string inColumns(const std::string& first, const std::string& sign, const std::string& second);

}  // namespace eggs
