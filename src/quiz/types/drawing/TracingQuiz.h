#pragma once

#include "core/media/GAFAnimation.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/DrawnLine.h"
#include "quiz/kit/FingerQuiz.h"

/// The child traces a picture, a number or a shape, path by path from dot to dot, dragging a boat along the arrows.
/// The line stays where the boat went, every dot reached becomes a sticker, and the last dot holds a chest that opens.
/// A finger that leaves the path starts that path again.
class TracingQuiz final : public kit::FingerQuiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// Where the quiz before asked the same, the child's turn comes as the question starts.
    void onStartQuestion() override;
    void onEndingDisplay(engine::Callback done, float delay) override;
    void onComplete() override;

private:
    void startPath(bool next);
    void reach(Math_Object* dot);
    /// The first dot of the path that is not reached yet, or null.
    Math_Object* nextDot() const;
    void goNextPath();
    /// The next piece to trace, from the last dot reached to the next one.
    kit::Segment segment() const;
    bool isOnPath(engine::Vec2 point) const;

    /// The first path comes a moment after the question has been heard, or sooner after one heard before.
    void beginTurn() override;
    /// A swipe from the boat through the dots of the path that are left.
    std::optional<HintGesture> nextMove() const override;
    bool onFingerDown(engine::Vec2 point) override;
    void onFingerMove(const engine::Touch& touch) override;
    /// One point of the path that the finger took. False when the finger left the path.
    bool follow(engine::Vec2 point);
    void onFingerUp(engine::Vec2 point) override;
    void rockBoat();
    void drawTo(engine::Vec2 point);
    void showChest(Math_Object* dot, float delay);
    void removeArrows();
    void removeLines();

    math::KQTrace _trace;
    engine::Color _lineColor;
    ImageRef _sticker;
    /// One a point of the trace, in its order.
    Objects _dots;
    /// In the path's order. A closed path holds its first dot at its end too.
    Objects _pathDots;
    /// How many of them have been reached.
    std::size_t _reached = 0;
    std::size_t _path = 0;
    /// The number of the last point of the path begun last, or -1.
    int _lastPathEnd = -1;
    bool _atPathStart = true;
    bool _pathDone = false;
    bool _allDone = false;
    /// The child's turn came with a question that the quiz before asked too, and was not waited for.
    bool _askedBefore = false;
    /// The finger is down and has not left the path since.
    bool _touching = false;
    /// The finger has taken the boat and draws.
    bool _tracing = false;
    engine::Vec2 _lastPoint;

    engine::Ref<engine::ImageView> _boat;
    engine::Ref<GAFAnimation> _chest;
    /// Sparkles over the chest, and on the first dot when tracing starts.
    engine::Ref<GAFAnimation> _chestEffect;
    engine::Ref<GAFAnimation> _startEffect;
    bool _boatRocks = true;
    std::vector<engine::Ref<GAFAnimation>> _arrows;
    /// Where the boat went, a line for each path.
    std::vector<kit::DrawnLine> _lines;
    engine::Timer _pathStart{*this};
    engine::Timer _nextPath{*this};
    engine::Timer _chestComing{*this};
};
