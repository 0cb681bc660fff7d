#pragma once

#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class SpaceShip_Item;
class BackgroundNode;
namespace commongames {
class SpeakerButton;
class TouchShield;
}  // namespace commongames

namespace spaceship {

/// The part of a word that a meteorite may carry instead of the right one: of the same length first, else of the
/// nearest lengths, one whole pass of lengths at a time, until there are two. Never the part itself.
commongames::Items pickDistractors(const std::string& part, const commongames::Items& candidates);

/// Runs of underscores become one.
std::string trimUnderline(std::string text);

struct Part {
    commongames::DataAdapter part;
    commongames::Items distractors;
};

struct Word {
    bool isImage = false;
    std::vector<Part> parts;
};

}  // namespace spaceship

/// A spaceship flies through space, and for each sound of a word three meteorites come in, one with what the child
/// hears. The child taps it; the ship shoots it down, and the next sound comes. After each word the ship jumps
/// through hyperspace to the next.
class SpaceShip final : public TWGameBase {
public:
    explicit SpaceShip(const commongames::GameSetup& setup);

    void onEnter() override;
    /// A tap on the meteorite with the sound, once the meteorites are in place and take taps.
    std::optional<commongames::Move> nextMove() const override;

private:
    void loadFrames();
    void showIntroGame();
    void createMeteorite();
    void onItemClicked(SpaceShip_Item& meteorite);
    void chooseRight(SpaceShip_Item& meteorite);
    void chooseWrong(SpaceShip_Item& meteorite);
    void onDestroyMeteorite();
    void onNextCharacter();
    void onNextWord();
    void runHyperspace(engine::Callback done);
    void setShielded(bool shielded);
    /// Taps the meteorites in turn, every 1.5 s, while they take taps.
    void playItself();
    const spaceship::Word& currentWord() const { return _words.current(); }
    const commongames::DataAdapter& currentPart() const { return currentWord().parts[_partIndex].part; }

    std::string _introAudio;
    commongames::Rounds<spaceship::Word> _words;
    commongames::Answers _answers;
    bool _selfPlay;
    std::size_t _selfPlayPick = 0;
    int _partIndex = 0;
    std::vector<SpaceShip_Item*> _meteorites;
    SpaceShip_Item* _ship = nullptr;
    engine::Node* _hyperspace = nullptr;
    commongames::TouchShield* _shield = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    engine::Timer _guide{*this};
};
