// The sentences of the space station, and the rules by which its pipes float off and fit back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "games/framework/GameSetup.h"
#include "games/framework/Props.h"
#include "games/framework/Rounds.h"

namespace station {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"spacestation"};

/// How far apart the pipes stand along the station line.
constexpr float pipePitch = 190;

/// A word that a pipe carries. Its pair value travels with it from pipe to pipe.
struct Word {
    std::string text;
    /// Shown in place of the text when it names a picture.
    std::string picture;
    std::string audio;
    /// Words of one pair value fit each other's slots; -1 for a word that fits only its own.
    int pair = -1;

    /// The same text, picture and voice.
    bool sameAs(const Word& other) const {
        return text == other.text && picture == other.picture && audio == other.audio;
    }
};

struct Sentence {
    std::string text;
    std::string audio;
    std::vector<Word> words;
    /// The words whose pipes float off, by their place in the sentence, rising.
    std::vector<std::size_t> detached;
};

/// Reads "games", one sentence an entry. A sentence id that names no item leaves that sentence's own text and voice
/// empty, named in a logged warning. Fails the set-up for no sentence, a word id that names no item, a sentence or a
/// word without its id, or a sentence of which no word floats off (it could never be finished).
commongames::Rounds<Sentence> readSentences(const commongames::GameSetup& setup);

/// Whether the station is wider than the window, so that the screen pans to its far end and may be dragged.
bool pansScreen(std::size_t wordCount, float windowWidth);
/// How much the station is drawn smaller so that a sentence that would pan stands whole in the window, each of its
/// slots in sight; no smaller than `smallestScale`, and then the smaller station pans. 1 for one that does not pan.
float fitScale(std::size_t wordCount, float windowWidth);
constexpr float smallestScale = 0.65f;
/// Whether the station pans even at that smaller size.
bool pansWhenFitted(std::size_t wordCount, float windowWidth);

/// Where floating pipes may go, in station measures: pairs above and below the line, along the station.
std::vector<engine::Vec2> floatPoints(std::size_t pipeCount);

/// For each pipe, the first free point within reach of it, or else the nearest free one; none when no point is left.
std::vector<std::optional<engine::Vec2>> pickTargets(const std::vector<engine::Vec2>& pipes,
                                                     std::vector<engine::Vec2> points);

/// Whether a pipe carrying the word fits the slot of the other.
bool fitsSlot(const Word& slot, const Word& pipe);

}  // namespace station
