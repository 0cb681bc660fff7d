#pragma once

#include "quiz/kit/HiddenPicture.h"

/// The child draws the sides of a hidden shape, each with one stroke of the finger from a lettered dot to another;
/// when every side is drawn the shape appears and its name is said.
class ConnectThreeDotsQuiz final : public kit::DotsQuiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;

private:
    /// The side that joins the two dots, either way round, and is not drawn yet; none when there is no such side.
    std::optional<std::size_t> sideBetween(const Math_Object* from, const Math_Object* to) const;
    Math_Object* dotOfOrder(int order) const;
    Math_Object* dotAt(engine::Vec2 point, bool last) const;
    void drawSide(std::size_t side, Math_Object* from, Math_Object* to);

    /// Touches come a moment after the question.
    void beginTurn() override;
    /// A drag along a side that is not drawn yet.
    std::optional<HintGesture> nextMove() const override;
    bool onFingerDown(engine::Vec2 point) override;
    void onFingerMove(const engine::Touch& touch) override;
    void onFingerUp(engine::Vec2 point) override;

    math::KQTrace _trace;
    std::vector<bool> _drawn;
    std::size_t _drawnCount = 0;
    /// The dot where the touch in progress came down.
    Math_Object* _startDot = nullptr;
};
