#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/detail/Service.h"

namespace engine {

class Node;

/// Hands touches, keys and typed text to the listeners of the running scene.
class InputRouter : public Service<InputRouter> {
public:
    ~InputRouter() { clear(); }

    ListenerId add(Node& node, TouchListener touch, KeyListener key);
    void remove(const Node& node, ListenerId id);
    void removeAll(const Node& node);
    void clear();

    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void touchCancel();
    bool isTouching() const { return _touch.has_value(); }
    /// Sets what hears every release before the listeners do, until the keyboard changes hands.
    void watchReleases(std::function<void(const Touch&)> watcher) { _releaseWatcher = std::move(watcher); }
    void pressKey(Key key);

    TextReceiver* keyboardOwner() const { return _keyboardOwner; }
    /// The logic time of the latest touch, key or text; none before the first.
    std::optional<double> lastInputTime() const { return _lastInput; }
    void noteInput();
    void setKeyboardOwner(TextReceiver* receiver);

private:
    struct Listener {
        Node* node;  // Null once it is removed.
        ListenerId id;
        TouchListener touch;
        KeyListener key;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    template <class Chosen>
    void removeEach(Chosen chosen);
    /// The listeners of the running scene, the topmost first.
    Listeners inDispatchOrder() const;
    static bool hearsNewInput(const Listener& listener);
    void endTouch(bool cancelled);

    Listeners _listeners;
    ListenerId _lastId = 0;
    std::optional<Touch> _touch;
    Listeners _claimants;
    std::function<void(const Touch&)> _releaseWatcher;
    TextReceiver* _keyboardOwner = nullptr;
    std::optional<double> _lastInput;
};

}  // namespace engine
