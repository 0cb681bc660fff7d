#pragma once

#include <optional>
#include <vector>

#include "games/choice/matching/MatchingSets.h"
#include "games/framework/Guidance.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class TWGameMatchingAnswer;
class TWGameMatchingFrame;

/// The child drags word or number cards onto the pictures that they belong to, one set of pictures after another.
class TWGameMatching final : public TWGameBase {
public:
    TWGameMatching(const commongames::GameSetup& setup, matching::Theme theme);

    void onEnter() override;

private:
    bool isFishTheme() const { return _theme == matching::Theme::Fish; }

    void open();
    void startSet();
    void loadFrames();
    /// Draws the rows of frames smaller where the top one would reach under the pause in its corner.
    void fitRowsBetweenCorners();
    void loadAnswers();
    void doAppear();
    void setUpGuide();

    TWGameMatchingAnswer* takeWaitingCard();
    TWGameMatchingFrame* findOpenFrame(engine::Vec2 world) const;
    /// Dims the open frames but the one under the finger. Without a finger none is dimmed.
    void highlightFrames(std::optional<engine::Vec2> finger);
    void onAnswerMoved(TWGameMatchingAnswer& card);
    void spawnAnswer(engine::Vec2 position);

    void swimAway();
    void popLamps();

    matching::Theme _theme;
    commongames::Rounds<matching::DataSet> _sets;
    /// The fish's or the lamp's; a right one is heard a moment after the card is taken.
    commongames::Answers _answers;
    std::vector<TWGameMatchingFrame*> _frames;
    /// Says the set's task again.
    /// The pairs whose cards have not come yet.
    std::vector<matching::Pair> _waiting;
    commongames::GuideCounter _guideCounter;
    /// Shows the first move to a newcomer, unless a card has found its picture first.
    engine::Timer _guide{*this};
};
