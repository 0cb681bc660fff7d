/*
 * Gives nodes touch handling, a size that can follow the content, and deep copies. A touch that is
 * accepted holds the scroll views above the widget, and a move may hand the drag to one of them,
 * which cancels the touch for the widget. Otherwise the release reports Ended or Cancelled, and
 * then perhaps a click. Each way out of a touch goes through releaseScrollViews, so that no view
 * stays held.
 */
#include "engine/widgets/Widget.h"

#include <typeinfo>

#include "engine/detail/InputRouter.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/Placement.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
namespace {

/// A copy of a sprite or of a plain node.
template <class Base>
class CopyOf final : public Base {
public:
    template <class... Arguments>
    explicit CopyOf(const Node& source, Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...) {
        this->copyNodeProperties(source);
    }
};

void copyBranch(const Node& source, Node& copy);

// Widgets copy their own branch through clone(). Other kinds of node than sprites and plain nodes
// give null, and are left out of the copy together with all below them. The exact type test also
// admits CopyOf<Node>, so that a copy can be copied again.
Node* copyOf(const Node& node) {
    if (const auto* widget = dynamic_cast<const Widget*>(&node)) return widget->clone();
    Node* copy = nullptr;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        copy = make<CopyOf<Sprite>>(node, sprite->getTexture());
    } else if (typeid(node) == typeid(Node) || typeid(node) == typeid(CopyOf<Node>)) {
        copy = make<CopyOf<Node>>(node);
    }
    if (copy) copyBranch(node, *copy);
    return copy;
}

void copyBranch(const Node& source, Node& copy) {
    // The copy gets a placement of its own, since timelines write the applied offset into it and
    // two nodes sharing one would disturb each other.
    if (const Placement* placement = source.getPlacement()) copy.setPlacement(std::make_shared<Placement>(*placement));
    for (const Ref<Node>& child : source.getChildren()) {
        if (Node* childCopy = copyOf(*child)) copy.addChild(childCopy);
    }
}

}  // namespace

WidgetHandler::WidgetHandler(Callback function) {
    // An empty function leaves the handler empty, so that it tests false and does not switch touch
    // on.
    if (function) *this = std::function<void(Widget*)>([function = std::move(function)](Widget*) { function(); });
}

WidgetHandler::WidgetHandler(std::function<void(Widget*)> function) {
    if (!function) return;
    _function = [function = std::move(function)](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Ended) function(sender);
    };
}

WidgetHandler::WidgetHandler(std::function<void(Widget*, TouchPhase)> function) : _function(std::move(function)) {}

void WidgetHandler::operator()(Widget* sender, TouchPhase phase) const {
    // Calls a copy, which keeps the function and its captures alive if the call replaces this
    // handler.
    if (const auto function = _function) function(sender, phase);
}

Widget::Widget() {
    setAnchorPoint(anchor::center);
    setCascadeColor(true);
    setCascadeOpacity(true);
}

Widget::~Widget() {
    releaseScrollViews();
}

void Widget::onClick(WidgetHandler handler) {
    if (handler) setTouchEnabled(true);
    _clickHandler = std::move(handler);
}

void Widget::onTouch(WidgetHandler handler) {
    if (handler) setTouchEnabled(true);
    _touchHandler = std::move(handler);
}

void Widget::setEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled) onStateChanged();
}

void Widget::setBright(bool bright) {
    if (std::exchange(_bright, bright) != bright) onStateChanged();
}

void Widget::setPressed(bool pressed) {
    if (std::exchange(_pressed, pressed) != pressed) onStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (enabled) return listen();
    removeListener(std::exchange(_listener, 0));
    releaseScrollViews();
    setPressed(false);
}

void Widget::setSwallowTouches(bool swallows) {
    // The listener takes the flag when it is registered, so touch is switched off and on again.
    // That also ends a running touch.
    if (std::exchange(_swallows, swallows) == swallows || !isTouchEnabled()) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void Widget::removeAllListeners() {
    // Goes first, so that _listener returns to 0 and isTouchEnabled stays true to the facts.
    setTouchEnabled(false);
    Node::removeAllListeners();
}

void Widget::listen() {
    _listener = addTouchListener({.began = [this](const Touch& touch) { return beginTouch(touch); },
                                  .moved = [this](const Touch& touch) { moveTouch(touch); },
                                  .ended = [this](const Touch& touch) { endTouch(touch, true); },
                                  .cancelled = [this](const Touch& touch) { endTouch(touch, false); },
                                  .swallows = _swallows});
}

// Every node up to the root must be visible and every widget enabled. A clipping scroll view also
// refuses points outside its box, where the content is not drawn.
bool Widget::acceptsTouchAt(Vec2 world) const {
    if (!isTouchEnabled() || !hitTest(world)) return false;
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!widget) continue;
        if (!widget->_enabled) return false;
        const auto* scrollView = dynamic_cast<const ScrollView*>(widget);
        if (scrollView && scrollView->isClipping() && !scrollView->hitTest(world)) return false;
    }
    return true;
}

bool Widget::beginTouch(const Touch& touch) {
    if (!acceptsTouchAt(touch.location)) return false;
    releaseScrollViews();
    _takenOver = false;
    _touchBegan = _touchMoved = touch.location;
    // A touch that is not swallowed reaches the scroll views above by itself.
    for (Node* node = this; node && yieldsToScrolling(); node = _swallows ? node->getParent() : nullptr) {
        // The walk starts at the widget itself, so a scroll view can hold and drag itself too.
        auto* scrollView = dynamic_cast<ScrollView*>(node);
        if (!scrollView || !scrollView->isTouchEnabled()) continue;
        scrollView->hold();
        _heldScrollViews.push_back(scrollView);
    }
    setPressed(true);
    report(TouchPhase::Began, touch.location);
    return true;
}

void Widget::moveTouch(const Touch& touch) {
    _touchMoved = touch.location;
    for (ScrollView* scrollView : _heldScrollViews) {
        // The first view that wants the drag keeps it, and the innermost is asked first. Views
        // that are gone or no longer above the widget are passed over.
        if (_draggedScrollView || !scrollView || !(scrollView == this || isDescendantOf(scrollView))) continue;
        if (scrollView->wantsDrag(_touchBegan, touch.location)) _draggedScrollView = scrollView;
    }
    if (_draggedScrollView) _draggedScrollView->drag(touch.previous, touch.location);
    if (_takenOver) return;

    // A drag by the widget itself is no takeover. After a real one, Cancelled is reported once,
    // and later moves only drag.
    _takenOver = _draggedScrollView && _draggedScrollView.get() != this;
    if (_takenOver) _touchEnded = touch.location;
    setPressed(!_takenOver && hitTest(touch.location));
    report(_takenOver ? TouchPhase::Cancelled : TouchPhase::Moved, touch.location);
}

void Widget::endTouch(const Touch& touch, bool mayClick) {
    // Read before the release below clears it. A scroll view that dragged itself still reports
    // Ended, but no click.
    const bool scrolled = _draggedScrollView;
    releaseScrollViews();
    setPressed(false);
    if (_takenOver) return;
    _touchEnded = touch.location;
    const bool ended = mayClick && hitTest(touch.location);
    report(ended ? TouchPhase::Ended : TouchPhase::Cancelled, touch.location);
    if (ended && !scrolled) _clickHandler(this);
}

void Widget::forgetLostTouch() {
    if (!InputRouter::get().isTouching()) setPressed(false);
}

void Widget::releaseScrollViews() {
    _draggedScrollView = nullptr;
    // The list is emptied before the first release, so no view is released twice.
    for (ScrollView* scrollView : std::exchange(_heldScrollViews, {})) {
        if (scrollView) scrollView->release();
    }
}

void Widget::report(TouchPhase phase, Vec2 world) {
    onTouchPhase(phase, world);
    _touchHandler(this, phase);
}

void Widget::setAutoSize(bool autoSize) {
    // Without a size of its own the widget keeps the one that it has.
    if (_autoSize && !autoSize && _customSize == Size{}) _customSize = getContentSize();
    _autoSize = autoSize;
    refreshSize();
}

void Widget::setContentSize(Size size) {
    _customSize = size;
    refreshSize();
}

void Widget::setFixedSize(Size size) {
    _autoSize = false;
    setContentSize(size);
}

void Widget::refreshSize() {
    // Calls the version of Node, because the one of Widget would overwrite _customSize and come
    // back here.
    Node::setContentSize(_autoSize ? getNaturalSize() : _customSize);
    onSizeChanged();
}

Widget* Widget::makeCopy() const {
    return make<Widget>();
}

Widget* Widget::cloneTree() const {
    Widget* copy = makeCopy();
    copy->copyNodeProperties(*this);
    copy->_autoSize = _autoSize;
    copy->setContentSize(_customSize);
    // Handlers are assigned directly, as onClick and onTouch would switch touch on. The swallow
    // flag is set before touch, so that the listener is registered with it.
    copy->_clickHandler = _clickHandler;
    copy->_touchHandler = _touchHandler;
    copy->setSwallowTouches(_swallows);
    copy->setTouchEnabled(isTouchEnabled());
    copy->setEnabled(_enabled);
    copy->setBright(_bright);
    copyBranch(*this, *copy);
    return copy;
}

}  // namespace engine
