#pragma once

#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/words/spacestation/StationSentences.h"

class GAFWrapper;
class SentenceGroup;
class SpacePipe;
class SpacePipeSlot;
namespace commongames {
class LoopedSound;
class SpeakerButton;
}  // namespace commongames

/// A sentence slides into a space station as a row of word pipes. Some pipes break off and float away with their words
/// swapped about, and the child drags each back into the slot of the word that it now carries. When the last slot is
/// filled the station powers up, the sentence is read word by word, and the ship flies off; the next sentence follows.
class SpaceStationGame final : public TWGameBase {
public:
    explicit SpaceStationGame(const commongames::GameSetup& setup);

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    /// The drag of the floating pipe on top into a slot that it fits; where pipe and slot are not both in reach, a
    /// step towards that: the pipe to the edge, or the screen dragged along.
    std::optional<commongames::Move> nextMove() const override;

private:
    void initBackground();
    void initObjects();
    void startSentence();
    void initPipes();
    void playStartingScript();
    void detachAndReveal();
    void onDropPipe(SpacePipe& pipe);
    void playEndingScript();
    void onScreenTouched(engine::TouchPhase phase, engine::Vec2 touch);
    const station::Sentence& sentence() const { return _sentences.current(); }
    bool pans() const;
    float shipX() const;

    commongames::Rounds<station::Sentence> _sentences;
    bool _started = false;
    /// The station's size in the window: smaller for a sentence that would not stand whole in it.
    float _scale = 1;
    commongames::Answers _answers;

    engine::Node* _root = nullptr;
    engine::Node* _stars = nullptr;
    engine::Node* _far = nullptr;
    engine::Node* _station = nullptr;
    engine::Node* _leftStrip = nullptr;
    engine::Node* _rightStrip = nullptr;
    GAFWrapper* _smoke = nullptr;
    GAFWrapper* _astronaut = nullptr;
    GAFWrapper* _energy = nullptr;
    GAFWrapper* _ship = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    commongames::LoopedSound* _weld = nullptr;
    SentenceGroup* _bar = nullptr;
    std::vector<SpacePipe*> _pipes;
    std::vector<SpacePipeSlot*> _slots;
    bool _moveEnabled = false;
    engine::Vec2 _lastTouch;
};
