/*
 * Turns the points of a picture's trace into lettered dots and its paths into sides that strokes
 * must draw. A touch runs through onFingerDown, onFingerMove and onFingerUp, which share the
 * stroke and _startDot, and a stroke that joins the ends of an undrawn side reaches drawSide. That
 * method alone marks sides as drawn, and the last one leads to solve. nextMove reads the same
 * marks to choose the hint.
 */
#include "quiz/types/shapes/ConnectThreeDotsQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

constexpr float lineRadius = 6;
/// From the last side to the next question.
constexpr float celebration = 3.5f;
constexpr int letterCount = 26;
constexpr Color lineColor{255, 255, 0};

}  // namespace

void ConnectThreeDotsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.showsHint = false;
    // It has no options of its own, but the pictures' rules are read with them.
    readOptions();
    const ImageRef picture = _data->getImage();
    _trace = math::KQTrace::create(picture->tracing);
    const std::vector<math::KQPoint>& points = _trace.points;
    math::requireSetup(!_trace.paths.empty(), "its picture's trace has no sides to draw");
    math::requireSetup(std::ssize(points) <= letterCount, "its picture has more dots than there are letters");
    // The dots are lettered in the order of their points, a for 1, b for 2 and on: an order left out would leave a
    // letter out, or name no dot.
    for (std::size_t j = 0; j < points.size(); ++j) {
        // Orders 1, 2, 4 fail at j = 2, where 3 is expected.
        math::requireSetup(points[j].order == static_cast<int>(j) + 1,
                           "the points of its picture's trace are not numbered 1, 2, 3 and on without a gap");
    }
    // Each side joins two dots, which its first and last points name.
    for (const math::KQPart& side : _trace.paths) {
        // The order of the point found is compared with the order asked for, so a side that names
        // no existing dot is refused here. sideBetween and nextMove read the front and back of a
        // side without checking them again.
        const bool joins = side.points.size() >= 2 && side.points.front() != side.points.back() &&
                           _trace.getPoint(side.points.front()).order == side.points.front() &&
                           _trace.getPoint(side.points.back()).order == side.points.back();
        math::requireSetup(joins, "a side of its picture's trace does not join two of its dots");
    }
    // A flag has the same index as its side in _trace.paths.
    _drawn.assign(_trace.paths.size(), false);

    hidePicture(picture, {.radius = lineRadius, .color = lineColor});
    for (std::size_t j = 0; j < points.size(); ++j) {
        // The order counts from 1 and serves as the dot's id, while the letter's index counts from
        // 0: order 3 goes with index 2, a "c".
        addDot(points[j].order, math::character::getCharacter(static_cast<int>(j), true), points[j],
               "gameui/connectdot/dot2.png");
    }
    flow.pause = celebration;
    flow.endDelay = 0.75f;
    askAbout(Images{picture});
}

void ConnectThreeDotsQuiz::beginTurn() {
    disableControlQuiz(0.75f);
}

Math_Object* ConnectThreeDotsQuiz::dotOfOrder(int order) const {
    const auto dot =
        std::ranges::find_if(_objects, [order](const Math_Object* each) { return each->getID() == order; });
    return dot == _objects.end() ? nullptr : *dot;
}

// Where dots overlap, `last` picks the last one touched in the order of _objects, otherwise the
// first. Null when the point is on no dot.
Math_Object* ConnectThreeDotsQuiz::dotAt(Vec2 point, bool last) const {
    Math_Object* found = nullptr;
    for (Math_Object* dot : _objects) {
        if (!dot->isTouchedAt(point)) continue;
        found = dot;
        if (!last) break;
    }
    return found;
}

std::optional<std::size_t> ConnectThreeDotsQuiz::sideBetween(const Math_Object* from, const Math_Object* to) const {
    for (std::size_t i = 0; i < _trace.paths.size(); ++i) {
        const std::vector<int>& ends = _trace.paths[i].points;
        const bool joins = (ends.front() == from->getID() && ends.back() == to->getID()) ||
                           (ends.front() == to->getID() && ends.back() == from->getID());
        // Two sides may share both ends, so a drawn one is passed over and the search goes on: a
        // second stroke between the same dots finds the second side.
        if (joins && !_drawn[i]) return i;
    }
    return std::nullopt;
}

bool ConnectThreeDotsQuiz::onFingerDown(Vec2 point) {
    if (!turnBegun() || _drawnCount == _drawn.size() || !isControlEnabled()) return false;
    _stroke.begin(point);
    // This may be null. The stroke has begun all the same, and onFingerUp still ends it.
    _startDot = dotAt(point, true);
    return true;
}

void ConnectThreeDotsQuiz::onFingerMove(const Touch& touch) {
    if (!_startDot || !_stroke.follow(touch)) return;
    _line->follow(_startDot->getPosition(), touch.location);
}

void ConnectThreeDotsQuiz::onFingerUp(Vec2 point) {
    if (!_stroke.isDown()) return;
    // Cleared before any of the returns below, so that no later touch starts from this dot.
    Math_Object* from = std::exchange(_startDot, nullptr);
    _line->drop();
    _stroke.end();
    // A tap is no side.
    if (!_stroke.draws()) return guide()->increamentIncorrect(!isSpeaking());
    // A stroke that starts or ends off the dots, or joins two dots with no undrawn side between
    // them, is let go without counting as incorrect.
    Math_Object* to = from ? dotAt(point, false) : nullptr;
    if (!to) return;
    if (const std::optional<std::size_t> side = sideBetween(from, to)) drawSide(*side, from, to);
}

void ConnectThreeDotsQuiz::drawSide(std::size_t side, Math_Object* from, Math_Object* to) {
    // Flag and count change together: onFingerDown and the test below compare the count with the
    // number of flags.
    _drawn[side] = true;
    ++_drawnCount;
    interruptQuestion();
    // Every point of the side is looked up, not only its ends. initQuiz checks just the ends, so a
    // point between them may have no dot and is skipped.
    for (const int order : _trace.paths[side].points) {
        if (Math_Object* dot = dotOfOrder(order)) light(dot);
    }
    _line->keep(from->getPosition(), to->getPosition());
    if (_drawnCount < _drawn.size()) return;
    solve();
}

std::optional<HintGesture> ConnectThreeDotsQuiz::nextMove() const {
    // With flags true, false, true the hint drags along side 1. Both its end dots must be in
    // _objects, as they are used below without a null test.
    const auto side = std::ranges::find(_drawn, false);
    if (side == _drawn.end()) return std::nullopt;
    const std::vector<int>& ends = _trace.paths[static_cast<std::size_t>(side - _drawn.begin())].points;
    return HintGesture{
        .kind = HintGesture::Kind::drag,
        .points = {dotOfOrder(ends.front())->getGuidePoint(), dotOfOrder(ends.back())->getWorldPosition()}};
}
