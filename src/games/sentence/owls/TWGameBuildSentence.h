#pragma once

#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/sentence/owls/OwlSentences.h"

class TWOwl;
namespace commongames {
class SpeakerButton;
}

/// A sentence stands on a branch as a row of owls, one a word, beside a picture of it. Some owls fly down, and the
/// child drags each back: by day onto its own place, at night onto the nest in the order of the sentence. Then the owls
/// read the sentence word by word, it is said whole, and the next one comes.
class TWGameBuildSentence final : public TWGameBase {
public:
    explicit TWGameBuildSentence(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of an owl in its slot back: by day the first to its place, at night the next onto the nest.
    std::optional<commongames::Move> nextMove() const override;

private:
    const owls::Sentence& sentence() const { return _plan.sentences.current(); }
    void setScene(bool night, float seconds);
    void loadQuestion();
    void doAppear();
    void onOwlFliedToStand(TWOwl& owl);
    void shuffle();
    /// The jumpers from the `next` on fly down to their slots in turn.
    void sendDown(std::vector<std::size_t> slots, std::size_t next);
    void onOwlDroppedOnPosition(TWOwl& owl, engine::Vec2 world);
    bool isRightDrop(const TWOwl& owl, engine::Vec2 world) const;
    void readSentence();
    void doDisappear();

    owls::Plan _plan;
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_count_guide_flying_owls"};
    bool _guideDone = false;
    bool _shuffled = false;
    std::size_t _standCount = 0;
    std::size_t _nightAnswerIndex = 0;
    engine::Timer _guide{*this};

    engine::Node* _dayBackground = nullptr;
    engine::Node* _nightBackground = nullptr;
    engine::Node* _stand = nullptr;
    engine::Node* _answerZone = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<TWOwl*> _owls;
};
