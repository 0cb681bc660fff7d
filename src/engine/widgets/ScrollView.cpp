/*
 * Scrolls a larger inner container behind a clipping window. A touch goes through hold(), drag()
 * and release(): drag() places the content at once, while tick() works out the finger's speed and,
 * after the release, lets the content coast or spring back. Position changes made here go through
 * moveInner(), which tells the scroll handler and wakes the view if there is more to do. tick()
 * puts the view to rest once isAtRest() holds, so whatever starts a movement must call wake(). Y
 * grows upwards: scrolled to the top, the container has its lowest y.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/detail/InputRouter.h"
#include "engine/draw/DrawList.h"

namespace engine {
namespace {

/// How far a finger moves before a tap becomes a drag. A child's tap is seldom still.
constexpr float dragThreshold = 14;
/// The share of a drag that is followed beyond the ends.
constexpr float pullShare = 0.4f;
// Rates of decay, each a second.
constexpr float friction = 2.8f;
constexpr float frictionBeyondEnds = 30;
constexpr float springRate = 12;
// Points a second; release() cuts a faster fling to this.
constexpr float topSpeed = 5000;
// A fling slower than this stops, as pure decay would never reach 0.
constexpr float restSpeed = 12;
constexpr float snapSeconds = 0.45f;

// Counted from the last step of movement: 0.6 seconds at full strength, then 0.3 of fading.
constexpr float barSeconds = 0.9f;
constexpr float barFadeSeconds = 0.3f;
constexpr float barWidth = 5;
constexpr float barMargin = 4;
constexpr float shortestBar = 24;
constexpr Color barColor{35, 57, 91, 110};

}  // namespace

/// The inner container. A child may leave it by removeFromParent(), which changes what the view may scroll over, and
/// so wakes the view.
class ScrollView::Content final : public Node {
public:
    using Node::removeChild;
    void removeChild(Node* child, Cleanup cleanup) override {
        Node::removeChild(child, cleanup);
        // The cast gives null when there is no parent or it is no ScrollView; then there is
        // nothing to wake.
        if (auto* view = dynamic_cast<ScrollView*>(getParent())) view->wake();
    }
};

ScrollView::ScrollView() : _inner(make<Content>()) {
    _inner->setCascadeColor(true);
    _inner->setCascadeOpacity(true);
    // Not addChild(), which is overridden here to put the child into _inner itself.
    addPart(_inner);
    setClipping(true);
    setTouchEnabled(true);
    // The view's tick keeps its turn among the timers while it rests, so that a view woken in a step before that turn
    // moves in that step, as it would were it stepped always.
    setTicking(true);
}

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}

void ScrollView::removeChild(Node* child, Cleanup cleanup) {
    _inner->removeChild(child, cleanup);
}

const std::vector<Ref<Node>>& ScrollView::getChildren() const {
    return _inner->getChildren();
}

void ScrollView::arrangeChildren() {
    if (getArrange() == Arrange::Absolute) return;
    lineUp({getChildren().begin(), getChildren().end()}, getArrange(), getInnerSize());
}

void ScrollView::setDirection(ScrollDirection direction) {
    _direction = direction;
    onDirectionChanged();
}

Size ScrollView::getInnerSize() const {
    return _inner->getContentSize();
}

void ScrollView::setInnerSize(Size size) {
    // The wish is kept apart from the size in use, so that a view that grows and shrinks again
    // returns to it.
    _wantedInnerSize = size;
    // How far the content's top lies above the view's top, measured with the height the view had
    // at the last sizing, since onSizeChanged() comes here after the height has changed. With a
    // view 100 high and content 300 high at y -200 this is 0; grown to 400, the content goes to
    // 100 + 0 - 400 = -300 and still shows its top.
    const float aboveView = _inner->getY() + _inner->getHeight() - std::exchange(_fittedHeight, getHeight());
    _inner->setContentSize({std::max(size.width, getWidth()), std::max(size.height, getHeight())});
    moveInner(clampToRange({_inner->getX(), getHeight() + aboveView - _inner->getHeight()}));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    setInnerSize(_wantedInnerSize);
}

Vec2 ScrollView::getInnerPosition() const {
    return _inner->getPosition();
}

void ScrollView::setInnerPosition(Vec2 position) {
    // Not clamped: a position beyond the ends is taken, and the content then springs back.
    glideTo(position, 0);
}

Rect ScrollView::getScrollRange() const {
    const Size hidden = getInnerSize() - getContentSize();
    // With content 300 wide in a view of 100, x runs from -200 to 0.
    return {-hidden.at(1, 1), hidden};
}

Vec2 ScrollView::clampToRange(Vec2 position) const {
    const Rect range = getScrollRange();
    return {std::max(range.minX(), std::min(position.x, range.maxX())),
            std::max(range.minY(), std::min(position.y, range.maxY()))};
}

Vec2 ScrollView::getScrolledPercent() const {
    const Rect range = getScrollRange();
    const Vec2 position = clampToRange(getInnerPosition());
    // An axis with nothing hidden counts as 0 percent, which also avoids dividing by 0.
    const auto percent = [](float part, float whole) { return whole > 0 ? part / whole * 100 : 0; };
    return {percent(range.maxX() - position.x, range.size.width),
            percent(position.y - range.minY(), range.size.height)};
}

void ScrollView::scrollToPercent(Vec2 percent, float seconds) {
    // X runs against the percentage and y with it: with 200 hidden each way, 25 percent is x -50
    // but y -150.
    glideTo(clampToRange(getScrollRange().at(1 - percent.x / 100, percent.y / 100)), seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds) {
    scrollToPercent({percent, getScrolledPercent().y}, seconds);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    scrollToPercent({getScrolledPercent().x, percent}, seconds);
}

bool ScrollView::isScrolling() const {
    return _dragged || _glide || _velocity != Vec2{} || getInnerPosition() != clampToRange(getInnerPosition());
}

void ScrollView::glideTo(Vec2 position, float seconds) {
    // A new goal ends the fling and the glide before it, even when the content jumps.
    _velocity = {};
    _glide.reset();
    if (seconds <= 0) return moveInner(position);
    _glide = Glide{getInnerPosition(), position, seconds};
    wake();
}

void ScrollView::moveInner(Vec2 position) {
    if (position == getInnerPosition()) return;
    _inner->setPosition(position);
    // Content left beyond its ends springs back.
    if (isScrolling()) wake();
    // Last, so that the handler sees the new position. It may start a glide or move the content
    // again.
    _scrollHandler(this);
}

void ScrollView::wake() {
    if (std::exchange(_resting, false)) setTickResting(false);
}

bool ScrollView::isAtRest() const {
    return !_held && !isScrolling() && _barTime <= 0;
}

Vec2 ScrollView::alongDirection(Vec2 vector) const {
    return {_direction == ScrollDirection::Vertical ? 0 : vector.x,
            _direction == ScrollDirection::Horizontal ? 0 : vector.y};
}

void ScrollView::hold() {
    wake();
    // Keeps the view stepped under a still finger, so that move() can follow its speed.
    _held = true;
    _velocity = _draggedThisStep = {};
    _glide.reset();
}

bool ScrollView::wantsDrag(Vec2 worldFrom, Vec2 worldTo) const {
    // Both points are converted first, so the threshold is in the view's own units. Movement
    // across the scroll direction does not count.
    const Vec2 moved = toLocal(worldTo) - toLocal(worldFrom);
    return isTouchEnabled() && alongDirection(moved).length() > dragThreshold;
}

void ScrollView::drag(Vec2 worldFrom, Vec2 worldTo) {
    // Reported once a drag, before the content moves. A glide that the handler starts is dropped
    // by the next line.
    if (!std::exchange(_dragged, true)) _dragHandler(this);
    _glide.reset();
    const Vec2 moved = alongDirection(toLocal(worldTo) - toLocal(worldFrom));
    _draggedThisStep += moved;
    // Where the content would be, had it followed the finger all the way.
    const Vec2 edge = clampToRange(getInnerPosition());
    // Undoes the share applied beyond the ends, adds the finger's movement and applies the share
    // again below. Content 20 beyond its end stands for 50 of finger; 10 more make 60, shown as
    // 24. Without this the pull would be reduced again at each call.
    const Vec2 free = edge + (getInnerPosition() - edge) / pullShare + moved;
    const Vec2 allowed = clampToRange(free);
    moveInner(_bounce ? allowed.lerp(free, pullShare) : allowed);
}

void ScrollView::release() {
    _held = _dragged = false;
    if (_velocity.length() > topSpeed) _velocity = _velocity.normalized() * topSpeed;
    // drag() clears the glide, so one that exists now was started since, and it goes before the
    // fling.
    if (_glide) return;
    // Speed that decays at the rate of friction covers speed / friction in all: 1400 points a
    // second end 500 further on. Without a goal from snap() the velocity stays and coast() uses it
    // up.
    if (const auto goal = snap(getInnerPosition() + _velocity / friction)) glideTo(*goal, snapSeconds);
}

void ScrollView::tick(float seconds) {
    move(seconds);
    // The flag is exchanged only when at rest, so the timer is told once for each rest.
    if (isAtRest() && !std::exchange(_resting, true)) setTickResting(true);
}

void ScrollView::move(float seconds) {
    // The widget that held the view may have left the stage before the finger was lifted.
    if (_held && !InputRouter::get().isTouching()) release();
    // Full while anything moves; counts down only afterwards.
    _barTime = isScrolling() ? barSeconds : std::max(0.f, _barTime - seconds);
    if (_glide) {
        _glide->elapsed += seconds;
        const Glide glide = *_glide;
        // Clamped again, because the range may have changed since the glide began.
        if (glide.elapsed >= glide.seconds) return glideTo(clampToRange(glide.to), 0);
        moveInner(glide.from.lerp(glide.to, Easing{Curve::Cubic, Ends::Out}(glide.elapsed / glide.seconds)));
    } else if (_held) {
        // Blends in 35 percent of this step's speed, which evens out jerky input. Taking the sum
        // leaves 0 for the next step, so a finger that stops before lifting loses its fling.
        _velocity = _velocity.lerp(std::exchange(_draggedThisStep, {}) / seconds, 0.35f);
    } else if (isScrolling()) {
        coast(seconds);
    }
}

void ScrollView::coast(float seconds) {
    const Vec2 free = getInnerPosition() + _velocity * seconds;
    const Vec2 allowed = clampToRange(free);
    // Works on one axis and also slows its speed. Inside the range position equals limit and
    // ordinary friction holds; beyond it the speed dies much faster while the excess shrinks. In a
    // step of 1/60 second, 10 points beyond become about 8.2. Under half a point it lands exactly
    // on the limit, without which isScrolling() would stay true.
    const auto settle = [&](float position, float limit, float& speed) {
        speed *= std::exp(-seconds * (position == limit ? friction : frictionBeyondEnds));
        if (std::abs(speed) < restSpeed) speed = 0;
        const float beyond = _bounce ? (position - limit) * std::exp(-seconds * springRate) : 0;
        return std::abs(beyond) < 0.5f ? limit : limit + beyond;
    };
    moveInner({settle(free.x, allowed.x, _velocity.x), settle(free.y, allowed.y, _velocity.y)});
}

void ScrollView::drawTree(DrawList& list, const DrawState& state) {
    Layout::drawTree(list, state);
    if (_scrollBar && _barTime > 0) drawScrollBars(list, state);
}

void ScrollView::drawScrollBars(DrawList& list, const DrawState& state) const {
    const Color color = barColor.withAlpha(static_cast<int>(barColor.a * std::min(1.f, _barTime / barFadeSeconds)));
    const Vec2 share = getScrolledPercent() / 100;
    // A bar shows only for an axis that can be dragged and has something hidden.
    const Vec2 hidden = alongDirection(getScrollRange().size.at(1, 1));
    const Size view = getContentSize();
    const auto barLength = [](float shown, float rest) {
        // The bar is to the view as the view is to the content: 200 shown and 600 hidden give 200
        // * 200 / 800 = 50.
        return std::max(shortestBar, shown * shown / (shown + rest));
    };
    if (hidden.x > 0) {
        const float length = barLength(view.width, hidden.x);
        list.addRect(state, {(view.width - length) * share.x, barMargin, length, barWidth}, color);
    }
    if (hidden.y > 0) {
        const float length = barLength(view.height, hidden.y);
        // Turned round, because 0 percent is the top and y grows upwards.
        const Vec2 corner{view.width - barMargin - barWidth, (view.height - length) * (1 - share.y)};
        list.addRect(state, {corner, {barWidth, length}}, color);
    }
}

void ScrollView::copyScrollProperties(const ScrollView& source) {
    copyLayoutProperties(source);
    _direction = source._direction;
    _bounce = source._bounce;
    _scrollBar = source._scrollBar;
    // After the layout, and with the wished size rather than the enlarged one, so that the copy
    // can shrink too.
    setInnerSize(source._wantedInnerSize);
}

Widget* ScrollView::makeCopy() const {
    auto* copy = makeCopyWithPicture<ScrollView>();
    copy->copyScrollProperties(*this);
    return copy;
}

}  // namespace engine
