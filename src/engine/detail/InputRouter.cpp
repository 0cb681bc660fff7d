/*
 * Takes touches, keys and text from the functions in `input` and hands them to the running scene's
 * listeners or to the keyboard's owner. A touch is offered once, when it begins; the listeners
 * that accept it become its claimants, and its moves and its end go to them alone. Handlers may
 * add or remove listeners while they run, so each loop goes over a list of its own, and a removed
 * listener is known by its null node.
 */
#include "engine/detail/InputRouter.h"

#include <algorithm>

#include "engine/Stage.h"
#include "engine/backend/Display.h"
#include "engine/detail/SceneStack.h"

namespace engine {

ListenerId InputRouter::add(Node& node, TouchListener touch, KeyListener key) {
    _listeners.push_back(std::make_shared<Listener>(Listener{&node, ++_lastId, std::move(touch), std::move(key)}));
    ++node._listenerCount;
    return _lastId;
}

// Nulling the node silences a listener that a dispatch still holds in its copy. The removed ones
// live in `removed` until the list is whole again, because what their functions captured may
// remove listeners as it dies.
template <class Chosen>
void InputRouter::removeEach(Chosen chosen) {
    Listeners removed;
    for (auto& listener : _listeners) {
        if (!chosen(*listener)) continue;
        --std::exchange(listener->node, nullptr)->_listenerCount;
        removed.push_back(std::move(listener));
    }
    std::erase(_listeners, nullptr);
}

void InputRouter::remove(const Node& node, ListenerId id) {
    removeEach([&](const Listener& listener) { return listener.node == &node && listener.id == id; });
}

void InputRouter::removeAll(const Node& node) {
    removeEach([&](const Listener& listener) { return listener.node == &node; });
}

void InputRouter::clear() {
    removeEach([](const Listener&) { return true; });
    _claimants.clear();
}

// The reversal also puts a node's latest added listener before its earlier ones. The result is
// empty during a transition, so no new touch finds a claimant then.
InputRouter::Listeners InputRouter::inDispatchOrder() const {
    Listeners ordered;
    if (!stage::running() || stage::isInTransition()) return ordered;
    stage::running()->forEachInTree([&](Node& node) {
        if (node._listenerCount == 0) return;
        std::ranges::copy_if(_listeners, std::back_inserter(ordered), [&](auto& each) { return each->node == &node; });
    });
    std::ranges::reverse(ordered);
    return ordered;
}

bool InputRouter::hearsNewInput(const Listener& listener) {
    return listener.node && listener.node->isAwake();
}

// A second touch is ignored while one lasts. A listener swallows the touch only if its `began`
// accepted it.
void InputRouter::touchDown(Vec2 point) {
    if (_touch) return;
    const Touch touch{point, point, point};
    _touch = touch;
    for (const auto& listener : inDispatchOrder()) {
        if (!hearsNewInput(*listener) || !listener->touch.began || !listener->touch.began(touch)) continue;
        // The handler may have ended the touch itself; a claimant added after that would be left
        // over for the next one.
        if (_touch) _claimants.push_back(listener);
        if (listener->touch.swallows) break;
    }
}

// After a start at (10, 10) and a move to (14, 10), a move to (20, 10) hands on (20, 10), (14, 10)
// and (10, 10). Claimants need only be on stage, not awake.
void InputRouter::touchMove(Vec2 point) {
    if (!_touch || point == _touch->location) return;
    const Touch touch{point, _touch->location, _touch->start};
    _touch = touch;
    for (const auto& listener : Listeners(_claimants)) {
        if (listener->node && listener->node->isOnStage() && listener->touch.moved) listener->touch.moved(touch);
    }
}

void InputRouter::touchUp(Vec2 point) {
    touchMove(point);
    // The watcher is copied because it may change the keyboard's owner, which clears
    // `_releaseWatcher` while it runs. The move before it may already have ended the touch.
    if (const auto watcher = _releaseWatcher; watcher && _touch) watcher(*_touch);
    endTouch(false);
}

void InputRouter::touchCancel() {
    endTouch(true);
}

void InputRouter::endTouch(bool cancelled) {
    if (!_touch) return;
    // Touch and claimants are taken out before any handler runs, so a handler that ends the touch
    // again does nothing.
    const Touch touch = *std::exchange(_touch, std::nullopt);
    for (const auto& listener : std::exchange(_claimants, {})) {
        const TouchListener& handlers = listener->touch;
        // A listener without a `cancelled` handler hears a cancelled touch as ended.
        const auto& handler = cancelled && handlers.cancelled ? handlers.cancelled : handlers.ended;
        if (listener->node && listener->node->isOnStage() && handler) handler(touch);
    }
}

void InputRouter::pressKey(Key key) {
    if (stage::isInTransition() || (_keyboardOwner && _keyboardOwner->receiveKey(key))) return;
    for (const auto& listener : inDispatchOrder()) {
        if (hearsNewInput(*listener) && listener->key && listener->key(key)) break;
    }
}

// Drops the release watcher even when the owner stays the same, so a watcher must be set after
// this.
void InputRouter::setKeyboardOwner(TextReceiver* receiver) {
    _keyboardOwner = receiver;
    _releaseWatcher = nullptr;
    Runtime::current().display().setTextInput(receiver != nullptr);
}

void InputRouter::noteInput() {
    _lastInput = stage::time();
    // What rests while the app is calm wakes before the input is heard, so that it hears it too.
    Node::setAmbientResting(false);
}

namespace input {
namespace {

/// Scene changes that a handler asked for take effect as soon as it has returned.
template <class Dispatch>
void dispatch(Dispatch event) {
    InputRouter::get().noteInput();
    event(InputRouter::get());
    Stage::get().applyChanges();
}

}  // namespace

void captureKeyboard(TextReceiver* receiver) {
    InputRouter& router = InputRouter::get();
    TextReceiver* previous = router.keyboardOwner();
    // The new owner is in place before the old one is told, so that a `releaseKeyboard()` from the
    // old one's `loseKeyboard()` leaves it alone.
    router.setKeyboardOwner(receiver);
    if (previous && previous != receiver) previous->loseKeyboard();
}

void releaseKeyboard(TextReceiver* receiver) {
    // Uses `find()` because `get()` aborts once the router is gone, and a receiver may outlive it.
    InputRouter* router = InputRouter::find();
    if (router && router->keyboardOwner() == receiver) router->setKeyboardOwner(nullptr);
}

void touchDown(Vec2 point) {
    dispatch([=](InputRouter& router) { router.touchDown(point); });
}

void touchMove(Vec2 point) {
    dispatch([=](InputRouter& router) { router.touchMove(point); });
}

void touchUp(Vec2 point) {
    dispatch([=](InputRouter& router) { router.touchUp(point); });
}

void touchCancel() {
    dispatch([](InputRouter& router) { router.touchCancel(); });
}

void pressKey(Key key) {
    dispatch([=](InputRouter& router) { router.pressKey(key); });
}

void typeText(std::string_view text) {
    dispatch([=](InputRouter& router) {
        if (router.keyboardOwner() && !stage::isInTransition()) router.keyboardOwner()->receiveText(text);
    });
}

void composeText(std::string_view text) {
    InputRouter::get().noteInput();
    if (TextReceiver* receiver = InputRouter::get().keyboardOwner()) receiver->receiveComposition(text);
}

}  // namespace input
}  // namespace engine
