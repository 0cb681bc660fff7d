#pragma once

#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/sentence/chickens/CoopQuestions.h"

class TWChicken;
class TWCoop;
namespace commongames {
class LoopedSound;
class TouchShield;
}  // namespace commongames

/// Coops stand in a row, each with a word, and chickens with those words run to and fro in the yard. The child drags
/// each chicken into the coop of its word, and a new chicken runs in, until the yard is empty; then the next words
/// come.
class TWGameChickensToCoop final : public TWGameBase {
public:
    explicit TWGameChickensToCoop(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of the chicken in front into the coop of its word.
    std::optional<commongames::Move> nextMove() const override;

private:
    void loadQuestion();
    void loadCoop();
    void loadChicken();
    void spawnChicken(const commongames::DataAdapter& word, float lane);
    /// The size of the word lettered smallest on the question's chickens, which all of them share.
    static float chickenWordSize(const chickens::Question& question);
    void orderForDepth();
    /// Two chickens of neighbouring lanes that are about to meet turn back, each that runs towards the other, so that
    /// neither walks over the other.
    void keepApart();
    void showGuide();
    void onChickenDraggedTo(TWChicken& chicken, engine::Vec2 world);
    TWCoop* coopOf(const TWChicken& chicken) const;

    commongames::Rounds<chickens::Question> _questions;
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_count_guide_chicken_coops"};
    std::string _instructionPath;

    engine::Node* _coopsHolder = nullptr;
    engine::Node* _yard = nullptr;
    /// Over every chicken in the yard, the held one too: the chickens' words, which are the question.
    engine::Node* _words = nullptr;
    std::vector<TWCoop*> _coops;
    std::vector<TWChicken*> _chickens;
    commongames::Items _chickenPool;
    commongames::LoopedSound* _runSound = nullptr;
    commongames::TouchShield* _guideShield = nullptr;
    float _chickenWordSize = 0;
    engine::Timer _apart{*this};
    engine::Timer _runStart{*this};
};
