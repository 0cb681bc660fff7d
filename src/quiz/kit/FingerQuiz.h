// The base of the quizzes in which the finger draws over a picture, through the points of its trace.
#pragma once

#include <optional>

#include "quiz/content/geometry/KQTrace.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "quiz/kit/Quiz.h"
#include "quiz/kit/Stroke.h"

namespace kit {

/// A quiz in which the child draws with the finger over a picture, through points that the picture's trace places:
/// dots to join, or paths to follow. Touches wait for the child's turn, which comes once, when the question has
/// first been heard or cut short. The quiz hears the finger anywhere on the screen, so that the type decides what
/// a touch reached among points whose boxes may overlap.
class FingerQuiz : public Quiz {
public:
    void onStartQuestion() override {}
    void onSpeakQuestionDone() override;
    /// The hand shows the type's next move, once the child's turn has come.
    void onGuideStarted() override;

protected:
    /// The picture, in a box of its height, which `_pictureArea` then holds.
    Math_Object* makePicture(const math::ImageRef& picture, engine::Size frame = {600, 600});
    /// Where a point of the trace stands over the picture.
    engine::Vec2 locate(const math::KQPoint& point) const;
    /// What of the picture must keep clear of the question bar: from `low` to `high` of its height about its middle
    /// (its whole box by default), and so far beyond them.
    struct Span {
        float low = -0.5f;
        float high = 0.5f;
        float margin = 0;
    };
    /// Puts the picture in the middle of the screen, under what the type shows over it, and lets the finger in. Where
    /// a span of it must keep clear of the question bar, it stands lower as far as that takes, and where the room
    /// below the bar is lower than the span, it shrinks until the span fills that room.
    void layPicture(std::optional<Span> clearOfQuestion = std::nullopt);

    /// The child's turn comes.
    virtual void beginTurn() = 0;
    /// Calls beginTurn, unless the turn has come already. A type whose turn may come before the question has been
    /// heard calls it then.
    void beginTurnOnce();
    /// What the hand shows next: a tap, a drag or a swipe, with its points in the world; none when nothing is left.
    virtual std::optional<HintGesture> nextMove() const = 0;
    bool turnBegun() const { return _turnBegun; }

    /// Returns false to leave the touch alone. A cancelled touch ends as a lifted one.
    virtual bool onFingerDown(engine::Vec2 point) = 0;
    virtual void onFingerMove(const engine::Touch& touch) = 0;
    virtual void onFingerUp(engine::Vec2 point) = 0;

    Math_Object* _picture = nullptr;
    engine::Size _pictureArea;
    engine::Vec2 _pictureAt;
    Stroke _stroke;

private:
    bool _turnBegun = false;
};

}  // namespace kit
