#pragma once

#include <vector>

#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;

namespace engine {
class Button;
class ImageView;
}  // namespace engine

namespace commongames {
class SpeakerButton;
}

/// Three footballs lie before a goal that a fox keeps. A question is heard, and the child kicks the ball with its
/// answer: the right one goes in and fills a slot of the score, a wrong one the fox catches, and the child tries again.
class FootballKick final : public TWGameBase {
public:
    explicit FootballKick(const commongames::GameSetup& setup);

    void onEnter() override;
    void onStartedGame() override;
    /// Ends without the common celebration: the last goal was the cheer.
    void onFinishGame() override;
    /// A tap on the ball with the right answer.
    std::optional<commongames::Move> nextMove() const override;

    /// Hides every ball. The turns hide and show the balls as they go, and call none of these four.
    void hideBall();
    /// Every ball takes no tap, or takes taps again.
    void disableTouchBall() { setBallsTouchable(false); }
    void enableTouchBall() { setBallsTouchable(true); }
    /// The balls show their words and pictures as they are laid out; this changes nothing.
    void showImage() {}

private:
    struct Question {
        commongames::GateQuestion gate;
        /// The speaker says the right answer, one and many, in place of the question, and the answer is heard when
        /// the balls are ready.
        bool sayAnswer = false;
    };

    static Question readQuestion(const commongames::GameSetup& setup, const Json& entry);
    void buildScene();
    void startTurn();
    void layOutBalls();
    void revealBalls();
    void openGate();
    void onBall(engine::Button& ball);
    void scoreGoal(engine::Button& ball, int side);
    void saveBall(engine::Button& ball, int side);
    /// The fox's own ball on that side flies from the net to the slot of the turn being played.
    void runScore(int side);
    void afterGoal();
    void patrol();
    void setBallsTouchable(bool touchable);

    commongames::Rounds<Question> _questions;
    commongames::QuestionGate _gate;

    Node* _ballLayer = nullptr;
    std::vector<engine::Button*> _balls;
    GAFWrapper* _background = nullptr;
    GAFWrapper* _goal = nullptr;
    GAFWrapper* _fox = nullptr;
    /// The balls that lie in the net after a goal on each side, the left ball's first; children of the fox.
    std::vector<engine::ImageView*> _foxBalls;
    std::vector<engine::ImageView*> _slots;
    std::vector<GAFWrapper*> _scores;
    engine::ImageView* _shootEffect = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
};
