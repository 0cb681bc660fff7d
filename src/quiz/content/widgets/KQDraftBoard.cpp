/*
 * Slides a drawing board in and out of the screen and turns finger moves into line segments on it.
 * Opening adds a touch listener and closing removes it, so _listener also tells whether the board
 * is open. Each touch gets a DrawNode of its own under _drawing, and _strokes lists these nodes in
 * the same order, which lets one press of clear take off the latest. The list and the children
 * have to change together, or a stroke would be drawn on or removed through a stale pointer.
 */
#include "quiz/content/widgets/KQDraftBoard.h"

#include "core/kqhelper/Ui.h"
#include "engine/Stage.h"
#include "engine/draw/DrawNode.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;

namespace {

constexpr float slideSeconds = 0.5f;
constexpr float chalkRadius = 2;
constexpr float shortestSegment = 3;

Vec2 parkingPlace() {
    return visibleSize().at(0.5f, 1.5f);
}

void playTap() {
    math::AudioHelper::getInstance()->playEffect("common/tap.mp3");
}

}  // namespace

KQDraftBoard* KQDraftBoard::createView() {
    auto* view = make<KQDraftBoard>();
    return view->load() ? view : nullptr;
}

bool KQDraftBoard::load() {
    const LayoutBindings buttons{{"onClose", [this] { onClose(); }},
                                 {"onClear", [this] { onClear(); }},
                                 {"onClearAll", [this] { onClearAll(); }}};
    if (!kqhelper::ui::loadScreen(*this, "mathcore/math_draftboard.csb", buttons)) return false;
    _board = need("board");
    _drawing = need("drawing");
    _shield = need("shield");
    return true;
}

// Entering puts the board into its closed state, even if it was left open or in mid-slide: no
// listener, the view one screen height up and the board parked. doAppear brings the view back
// before it slides the board in.
void KQDraftBoard::onEnter() {
    removeEvents();
    setPosition({0, visibleSize().height});
    _board->stopAllActions();
    _board->setPosition(parkingPlace());
}

void KQDraftBoard::doAppear() {
    setPosition({});
    // A slide out may still be running, and would pull against the new one.
    _board->stopAllActions();
    _board->run(easeQuadOut(moveTo(slideSeconds, visibleSize().center())));
    addEvents();
}

void KQDraftBoard::doDisappear() {
    _board->stopAllActions();
    _board->run(easeQuadIn(moveTo(slideSeconds, parkingPlace())));
    removeEvents();
}

void KQDraftBoard::addEvents() {
    // A second listener would overwrite the id of the first, which could then no longer be
    // removed.
    if (_listener) return;
    _shield->setVisible(true);
    _listener = addTouchListener({.began = [this](const Touch& touch) { return onTouchBegan(touch); },
                                  .moved = [this](const Touch& touch) { onTouchMoved(touch); },
                                  .swallows = false});
}

void KQDraftBoard::removeEvents() {
    _shield->setVisible(false);
    // The id is set to 0 as it is handed over, so a repeated call removes nothing.
    if (_listener) removeListener(std::exchange(_listener, 0));
}

bool KQDraftBoard::onTouchBegan(const Touch& touch) {
    createDrawer();
    _lastPoint = _drawing->toLocal(touch.location);
    return true;
}

void KQDraftBoard::onTouchMoved(const Touch& touch) {
    const Vec2 point = _drawing->toLocal(touch.location);
    // The last point stays put while the finger is too near to it, so slow moves add up: of two
    // steps of 2 in a line, the first draws nothing and the second draws a segment of 4.
    if (point.distanceTo(_lastPoint) <= shortestSegment) return;
    drawLine(_lastPoint, point);
    _lastPoint = point;
}

void KQDraftBoard::createDrawer() {
    _strokes.push_back(_drawing->add<DrawNode>());
}

void KQDraftBoard::drawLine(Vec2 from, Vec2 to) {
    // Clearing everything in the middle of a touch leaves no stroke, and the rest of that touch
    // then draws nothing.
    if (!_strokes.empty()) _strokes.back()->drawSegment(from, to, chalkRadius, colors::white);
}

void KQDraftBoard::drawPoint(Vec2 point) {
    if (!_strokes.empty()) _strokes.back()->drawDot(point, chalkRadius, colors::white);
}

void KQDraftBoard::onClose() {
    // The button can still be hit while the board slides out.
    if (!_listener) return;
    playTap();
    doDisappear();
    if (_delegate) _delegate->onDraftClose();
}

void KQDraftBoard::onClear() {
    playTap();
    if (_strokes.empty()) return;
    _strokes.back()->removeFromParent();
    _strokes.pop_back();
}

void KQDraftBoard::onClearAll() {
    playTap();
    _drawing->removeAllChildren();
    _strokes.clear();
}
