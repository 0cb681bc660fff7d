/*
 * Runs the turn, the hints and the picture of a quiz drawn with the finger, and leaves the judging
 * of touches to the type. The type calls makePicture before layPicture, which places the picture
 * and starts listening. Both set `_pictureArea` and `_pictureAt`, from which locate works out
 * every point of the trace.
 */
#include "quiz/kit/FingerQuiz.h"

#include "engine/Engine.h"

using namespace engine;

namespace kit {
namespace {}  // namespace

void FingerQuiz::onSpeakQuestionDone() {
    Quiz::onSpeakQuestionDone();
    beginTurnOnce();
}

// The flag is set before beginTurn runs, so a call from within beginTurn does not start the turn
// again.
void FingerQuiz::beginTurnOnce() {
    if (!std::exchange(_turnBegun, true)) beginTurn();
}

void FingerQuiz::onGuideStarted() {
    if (withholdsHint()) return;
    // Until the turn has begun the type is not asked for a move. A move that it gives needs at
    // least one point, as the first is read unchecked.
    const std::optional<HintGesture> move = _turnBegun ? nextMove() : std::nullopt;
    if (!move) return guide()->guideNone();
    const std::vector<Vec2>& points = move->points;
    switch (move->kind) {
        case HintGesture::Kind::tap: return guide()->guideByTouch(points.front());
        case HintGesture::Kind::drag: return guide()->guideByDragDrop(points.front(), points.back());
        case HintGesture::Kind::swipe: return guide()->guideBySwipe(points);
        case HintGesture::Kind::color: return guide()->guideByColor(points);
    }
}

Math_Object* FingerQuiz::makePicture(const math::ImageRef& picture, Size frame) {
    _picture = createObject(0, TouchPermission::none, picture, nullptr, frame);
    _pictureArea = _picture->fixObjectSize("height");
    _pictureAt = getContentSize().center();
    return _picture;
}

// layPicture may shrink and shift the picture, so a point located before it can be out of place
// afterwards.
Vec2 FingerQuiz::locate(const math::KQPoint& point) const {
    return math::KQTrace::getLocation(point, _pictureAt, _pictureArea);
}

void FingerQuiz::layPicture(std::optional<Span> clearOfQuestion) {
    const Vec2 middle = getContentSize().center();
    if (clearOfQuestion) {
        const Span span = *clearOfQuestion;
        constexpr float bottomEdge = 10;
        const float room = questionFoot() - bottomEdge - 2 * span.margin;
        const float share = span.high - span.low;
        // Shrinks before placing, because the limits below depend on the final height. With the
        // question's foot at 610, no margin and the whole box as span, the room is 600: a picture
        // 750 high is scaled by 0.8, and its middle then has just one place, at 310.
        if (share > 0 && share * _pictureArea.height > room) {
            _picture->setObjectSize(_pictureArea * (room / (share * _pictureArea.height)));
            _pictureArea = _picture->fixObjectSize("height");
        }
        const float height = _pictureArea.height;
        _pictureAt = {middle.x, keptWithin(middle.y, bottomEdge + span.margin - span.low * height,
                                           questionFoot() - span.margin - span.high * height)};
    }
    _picture->setPosition(_pictureAt);
    addChildNode(_picture, 1);
    // The listener does not look at the turn itself; a type can ask turnBegun() when a finger
    // comes down.
    addTouchListener({
        .began = [this](const Touch& touch) { return onFingerDown(touch.location); },
        .moved = [this](const Touch& touch) { onFingerMove(touch); },
        .ended = [this](const Touch& touch) { onFingerUp(touch.location); },
        .swallows = false,
    });
}

}  // namespace kit
