#include "quiz/kit/FingerQuiz.h"

#include "engine/Engine.h"

using namespace engine;

namespace kit {
namespace {

constexpr Size pictureFrame{600, 600};

}  // namespace

void FingerQuiz::onSpeakQuestionDone() {
    Quiz::onSpeakQuestionDone();
    beginTurnOnce();
}

void FingerQuiz::beginTurnOnce() {
    if (!std::exchange(_turnBegun, true)) beginTurn();
}

void FingerQuiz::onGuideStarted() {
    if (withholdsHint()) return;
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

Math_Object* FingerQuiz::makePicture(const math::ImageRef& picture) {
    _picture = createObject(0, TouchPermission::none, picture, nullptr, pictureFrame);
    _pictureArea = _picture->fixObjectSize("height");
    return _picture;
}

Vec2 FingerQuiz::locate(const math::KQPoint& point) const {
    return math::KQTrace::getLocation(point, getContentSize().center(), _pictureArea);
}

void FingerQuiz::layPicture() {
    _picture->setPosition(getContentSize().center());
    addChildNode(_picture, 1);
    addTouchListener({
        .began = [this](const Touch& touch) { return onFingerDown(touch.location); },
        .moved = [this](const Touch& touch) { onFingerMove(touch); },
        .ended = [this](const Touch& touch) { onFingerUp(touch.location); },
        .swallows = false,
    });
}

}  // namespace kit
