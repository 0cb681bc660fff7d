// Reading a word part by part, each part's letters lighting up with its voice.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Label;
}

namespace commongames {

/// The time from one part's lighting to the next.
constexpr float partLightingStep = 0.65f;

/// A part of a word as it is read: its voice, the letters of the word that it fills, and the time until the next
/// part lights up.
struct LitPart {
    std::string audio;
    std::vector<int> positions;
    float seconds = partLightingStep;
};

/// Reads the word over its letters: from `start` on, one part after another, each part's voice plays while
/// its letters light up in the colour and pulse. Returns when, after the call, the last part's turn is over, which is
/// when the whole word may follow. The letters stay with the owner for as long as it reads; a position that names no
/// letter is passed over.
float lightPartByPart(engine::Node& owner, const std::vector<engine::Label*>& letters,
                      const std::vector<LitPart>& parts, engine::Color light, float start = 0.25f);

/// Gives the letter's text the colour and pulses it upwards, and then puts its colour back.
void pulseLetter(engine::Label& letter, engine::Color light);

}  // namespace commongames
