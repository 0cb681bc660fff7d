#pragma once

#include "games/choice/birdie/BirdieSets.h"
#include "games/framework/Guidance.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class TWGameBirdieQuestion;

namespace commongames {
class SpeakerButton;
}

/// A walk through a wood, a set of trees at a time. The child drags each word onto the tree whose picture it names.
class TWGameBirdie final : public TWGameBase {
public:
    explicit TWGameBirdie(const commongames::GameSetup& setup);

    void onEnter() override;
    void hideTapGuideGame() override;
    /// The drag of a card onto its tree, while the set takes touches.
    std::optional<commongames::Move> nextMove() const override;

private:
    explicit TWGameBirdie(singbirdie::Plan plan);
    void showGameName() override;
    void loadQuestion();
    void startGuide();
    void onSetDone();

    /// The sets, in the order in which they are played.
    commongames::Rounds<singbirdie::DataSet> _sets;
    bool _audioOnTouch;
    /// The right sound comes after a tree's word, when its bird arrives.
    commongames::Answers _answers{"sounds/birdie/correct.mp3", "sounds/birdie/wrong.mp3"};
    commongames::GuideCounter _guideCounter{"key_count_guide_birdie"};
    bool _guideIsDue = _guideCounter.isGuideDue();
    /// What slides: the opening's glade, and then the sets.
    Node* _root = nullptr;
    TWGameBirdieQuestion* _question = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
};
