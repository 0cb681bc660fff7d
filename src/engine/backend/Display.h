#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>

#include "engine/Geometry.h"
#include "engine/Runtime.h"

namespace engine {

class Bitmap;
class DrawList;

/// Where frames go and input comes from: a window, an unseen surface, or nothing.
class Display {
public:
    /// What the window asks of the main loop.
    struct Status {
        bool closed = false;
        bool minimised = false;
        /// The window system asked for the window to be painted again (it lost its picture or a part of it, or
        /// showed, restored, moved or resized the window, or gave or took its focus), and no frame has been shown
        /// since: the next frame is to be shown now, and the display draws it whole.
        bool exposed = false;
    };

    virtual ~Display() = default;

    /// Of the drawing surface, as it is now.
    virtual Size getPixelSize() const = 0;
    /// Feeds waiting input to engine::input, in world points. With `block` it first waits for an event.
    virtual Status pollEvents(bool block) = 0;
    /// Draws the list, scaled and letterboxed, and shows it.
    virtual void present(const DrawList& list) = 0;
    /// Shows the list, drawing again only the areas, in world points, where it differs from the list that this last
    /// showed; what was drawn outside them is kept, where the display can keep it.
    virtual void presentChanges(const DrawList& list, std::span<const Rect> areas) {
        (void)areas;
        present(list);
    }
    /// Draws the list and reads it back. Null from the null renderer.
    virtual std::unique_ptr<Bitmap> capture(const DrawList& list) = 0;
    /// Reads back what was last shown, as it is. Null from the null renderer.
    virtual std::unique_ptr<Bitmap> readShown() = 0;
    virtual void setTextInput(bool on) = 0;
    virtual void keepScreenOn(bool on) = 0;
    /// Brings the window to the front, restored where it was minimised, as far as the window system allows; where it
    /// allows neither, the window asks for the user's attention.
    virtual void bringToFront() {}
    /// Asks the main loop for bringToFront, which it does even while the window is minimised; from any thread.
    void askToComeToFront() {
        _isFrontAsked = true;
        wake();
    }
    /// Whether that was asked since the last call.
    bool takeFrontRequest() { return _isFrontAsked.exchange(false); }
    /// Sleeps until the display has input for pollEvents(), wake() is called, or so long has passed. This one, for a
    /// display that gives no input, waits for wake() alone.
    virtual void waitForEvents(std::chrono::nanoseconds most);
    /// Ends the wait, or the next one; from any thread.
    virtual void wake();

private:
    std::atomic<bool> _isFrontAsked = false;
    std::mutex _wakeMutex;
    std::condition_variable _woken;
    bool _isWoken = false;
};

/// Throws StartError when there is no display or no GL.
std::unique_ptr<Display> openDisplay(const RuntimeOptions& options);

}  // namespace engine
