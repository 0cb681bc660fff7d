#pragma once

#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/sentence/waterpipe/WaterPipeQuestions.h"

class GAFWrapper;
namespace commongames {
class SpeakerButton;
}
namespace waterpipe {
class Blank;
class Choice;
class Pipe;
}  // namespace waterpipe

/// A sentence runs along a water pipe, with a gap for each word left out, and pipe pieces with words lie below. The
/// child drags the right piece into each gap; when the sentence is whole, the water runs down to the baby in its tub,
/// and the next sentence comes.
class WaterPipe final : public TWGameBase {
public:
    explicit WaterPipe(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of a piece that fits the first open gap, to that gap, while the pieces take touches.
    std::optional<commongames::Move> nextMove() const override;

private:
    using Choice = waterpipe::Choice;
    using Blank = waterpipe::Blank;

    void triggerStart();
    void createLevel();
    void makeChoices();
    void showQuestion();
    void introduction();
    void makeChoiceMoves();
    void setTilesTouchable(bool touchable);
    void clickedd(Choice& tile);
    void cancled(Choice& tile);
    Blank* inRectt(const Choice& tile);
    void madeRight(Choice& tile, Blank& slot);
    void runRightAnimation(Choice& tile, Blank& slot);
    void runWrongAnimation(Choice& tile);
    void finishSentence();
    void changeRed(Blank& slot);
    void changeWhite(Blank& slot);

    commongames::Rounds<waterpipe::QuestionInfo> _questions;
    waterpipe::QuestionInfo _question;
    commongames::Answers _answers;
    /// Wrong drops on the sentence in play.
    int _wrongCount = 0;
    int _rightCount = 0;

    engine::Node* _sceneRoot = nullptr;
    engine::Node* _pipeRoot = nullptr;
    waterpipe::Pipe* _pipePanel = nullptr;
    engine::Vec2 _pipePanelOrigin;
    engine::Node* _long1 = nullptr;
    engine::Node* _choicePanel = nullptr;
    GAFWrapper* _baby = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<Choice*> _choices;
    std::vector<Blank*> _blanks;
};
