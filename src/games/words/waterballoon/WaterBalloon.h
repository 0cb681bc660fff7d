#pragma once

#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class GAFWrapper;
namespace engine {
class Label;
}
namespace commongames {
class SpeakerButton;
}

namespace waterballoon {

struct Question {
    std::string audio;
    bool isShowImage = false;
    bool isShowTrueAudio = false;
    commongames::Items words;
    std::string answer;
};

/// The letters of a side of the target, for the animations: left, middle or right.
std::string_view sideName(int position);

}  // namespace waterballoon

/// Three balloons with words float over the sea while a voice asks a question. The child taps the balloon with the
/// answer, and a boy on the shore throws a water balloon at the octopus on that side: a right answer hits, a wrong one
/// misses and the question comes again.
class WaterBalloon final : public TWGameBase {
public:
    explicit WaterBalloon(const commongames::GameSetup& setup);

    void onEnter() override;
    /// A tap on the balloon with the answer, while the balloons take taps.
    std::optional<commongames::Move> nextMove() const override;

private:
    class Balloon;

    void onStartedGame() override;
    void loadFrames();
    void showGame();
    void showQuestion();
    void onBalloonTapped(int index);
    /// The boy throws a water balloon at the octopus's side: a right answer hits it there, a wrong one misses.
    void throwBalloon(int position, bool right);
    void nextGame();
    void setBalloonsLocked(bool locked);
    /// Behind a shield that takes every touch, taps the balloon with the answer, every 1.5 s.
    void playItself();
    const waterballoon::Question& question() const { return _questions.current(); }

    commongames::Rounds<waterballoon::Question> _questions;
    commongames::Answers _answers;
    bool _selfPlay;
    int _rightIndex = 0;
    /// A tap is being answered: nothing unlocks the balloons until the next presentation.
    bool _reacting = false;
    std::vector<Balloon*> _balloons;
    engine::Node* _root = nullptr;
    GAFWrapper* _target = nullptr;
    GAFWrapper* _castle = nullptr;
    GAFWrapper* _thrower = nullptr;
    GAFWrapper* _balloonBack = nullptr;
    GAFWrapper* _balloonFront = nullptr;
    GAFWrapper* _stars = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    engine::Timer _pulse{*this};
    engine::Timer _throw{*this};
    engine::Timer _hit{*this};
    engine::Timer _cheer{*this};
};
