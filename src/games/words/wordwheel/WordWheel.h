#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class GAFWrapper;
class WordWheel_Item;
namespace commongames {
class SpeakerButton;
}

namespace wordwheel {

/// What a bubble of the wheel shows: a picture, or in a sum's stage (and wherever there is no picture) the text of
/// its phonic parts.
struct Word {
    std::string picture;
    /// The parts in reading order, each followed by a space.
    std::string phonicText;
    std::string audio;
};

struct Stage {
    std::string questionAudio;
    std::string questionPicture;
    bool isCalculation = false;
    Word answer;
    std::vector<Word> wrongWords;
};

/// The parts joined as the bubbles show them: each followed by one space.
std::string joinParts(const std::vector<std::string>& parts);
/// What tells a bubble from the others in its stage: its text in a sum's stage, its picture otherwise, and its text
/// where it has no picture.
const std::string& shownKey(const Word& word, bool isCalculation);
/// Where the bubbles of a wheel stand, in degrees counter-clockwise from the right: the first at 0, the others after
/// it at a whole number of degrees apart.
std::vector<int> wheelAngles(int count);
/// The direction from the origin to the point, in degrees counter-clockwise from the right, from 0 to 360.
float angleTowards(engine::Vec2 point, engine::Vec2 origin);

}  // namespace wordwheel

/// A TV stands in the middle of a slowly turning wheel of bubbles and shows a question's picture while the question is
/// spoken. The child drags the bubble that answers it into the TV: a right one ends the stage and fills the bar at the
/// side by a step, a wrong one springs back, and from the third wrong one of a stage the right bubble pulses.
class WordWheel final : public TWGameBase {
public:
    explicit WordWheel(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of the right bubble into the TV, while the wheel takes drags.
    std::optional<commongames::Move> nextMove() const override;

private:
    class Wheel;

    void loadFrames();
    void playIntro();
    void showGame();
    void reveal();
    void spin();
    void onPickUp(WordWheel_Item& bubble);
    void onMove(WordWheel_Item& bubble);
    void onDrop(WordWheel_Item& bubble);
    void onRight(WordWheel_Item& bubble);
    void onWrong(WordWheel_Item& bubble);
    void returnToWheel(WordWheel_Item& bubble, float seconds);
    void onNextStage();
    void nextGame();
    void onFinishGame() override;
    void armGuide(float delay);
    /// The hand's guide goes, and the right bubble, if it was gliding to the TV to show the way, is back in its place.
    void hideTapGuideGame() override;
    /// The right bubble glides into the TV and back to its place, beside the hand that shows the drag.
    void glideAnswer();
    void pointArmAt(engine::Vec2 world, float reach);
    void setBubblesEnabled(bool enabled);
    void onAutoPlay();
    bool isOnTv(engine::Vec2 world) const;
    engine::Vec2 tvCentre() const;

    commongames::Rounds<wordwheel::Stage> _stages;
    commongames::Answers _answers;
    int _wrongDrops = 0;
    bool _selfPlay;
    std::vector<WordWheel_Item*> _bubbles;
    WordWheel_Item* _answerBubble = nullptr;
    engine::Node* _mainPanel = nullptr;
    engine::Node* _lowerPanel = nullptr;
    engine::Node* _progressBar = nullptr;
    engine::Node* _pipe = nullptr;
    Wheel* _wheel = nullptr;
    GAFWrapper* _character = nullptr;
    GAFWrapper* _tv = nullptr;
    GAFWrapper* _arm = nullptr;
    engine::Node* _questionPicture = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    engine::Timer _autoPlay{*this};
    engine::Timer _bubblesBack{*this};
    engine::Timer _glide{*this};
};
