#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

/// The one finger, in world points.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

/// Hears touches. It does its own hit test, and is asked also while its node is hidden.
struct TouchListener {
    /// Returns true to claim the touch, and so to get its moves and its end.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    /// The system took the touch away. When empty, `ended` is called.
    std::function<void(const Touch&)> cancelled;
    /// Whether a claimed touch is kept from the listeners below.
    bool swallows = true;
};

/// Escape is Back.
enum class Key { Back, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End };

/// Returns true to keep the key from the listeners below.
using KeyListener = std::function<bool(Key)>;

/// Names a listener. Ids start at 1.
using ListenerId = int;

/// What typed text goes to while it has the keyboard.
class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    /// Typed, composed or pasted text, in UTF-8.
    virtual void receiveText(std::string_view text) = 0;
    /// Text that an input method is still composing; empty when it is done.
    virtual void receiveComposition(std::string_view /*text*/) {}
    /// Hears keys before any listener. Returns true when it used the key.
    virtual bool receiveKey(Key key) = 0;
    /// Another receiver took the keyboard.
    virtual void loseKeyboard() = 0;
};

namespace input {

/// Gives the keyboard to the receiver, which must release it before it is destroyed.
void captureKeyboard(TextReceiver* receiver);
/// Does nothing unless the receiver has the keyboard.
void releaseKeyboard(TextReceiver* receiver);

// What a display, or a test's driver, feeds in. Points are in the world.
void touchDown(Vec2 point);
void touchMove(Vec2 point);
void touchUp(Vec2 point);
void touchCancel();
void pressKey(Key key);
void typeText(std::string_view text);
void composeText(std::string_view text);

}  // namespace input
}  // namespace engine
