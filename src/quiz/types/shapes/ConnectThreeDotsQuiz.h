#pragma once

#include "engine/draw/DrawNode.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/kit/Quiz.h"

/// The child draws the sides of a hidden shape, each with one stroke of the finger from a lettered dot to another;
/// when every side is drawn the shape appears and its name is said.
class ConnectThreeDotsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// Touches wait for the end of the question.
    void onStartQuestion() override {}
    void onSpeakQuestionDone() override;
    void onExplanation(bool correct) override;
    void onEndingDisplay(engine::Callback done, float delay) override;
    void onComplete() override;
    /// The hand draws a side that is not drawn yet.
    void onGuideStarted() override;

private:
    /// The side that joins the two dots, either way round, and is not drawn yet; none when there is no such side.
    std::optional<std::size_t> sideBetween(const Math_Object* from, const Math_Object* to) const;
    Math_Object* dotOfOrder(int order) const;
    Math_Object* dotAt(engine::Vec2 point, bool last) const;
    void drawSide(std::size_t side, Math_Object* from, Math_Object* to);

    bool onFingerDown(engine::Vec2 point);
    void onFingerMove(engine::Vec2 point);
    void onFingerUp(engine::Vec2 point);

    Math_Object* _shape = nullptr;
    math::KQTrace _trace;
    std::vector<bool> _drawn;
    std::size_t _drawnCount = 0;
    bool _questionHeard = false;
    engine::Ref<engine::DrawNode> _sides;
    engine::Ref<engine::DrawNode> _rubberBand;
    /// The touch in progress.
    Math_Object* _startDot = nullptr;
    engine::Vec2 _lastPoint;
    bool _moved = false;
};
