/*
 * Chooses between a display that shows nothing and the SDL one, and implements the default sleep
 * and wake, which share a flag guarded by a mutex.
 */
#include "engine/backend/Display.h"

#include "engine/backend/SdlDisplay.h"
#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

/// Shows nothing, so no picture is ever decoded and no glyph rasterised for it.
class NullDisplay final : public Display {
public:
    explicit NullDisplay(Size size) : _size(size) {}

    Size getPixelSize() const override { return _size; }
    Status pollEvents(bool) override { return {}; }
    void present(const DrawList&) override {}
    std::unique_ptr<Bitmap> capture(const DrawList&) override { return nullptr; }
    std::unique_ptr<Bitmap> readShown() override { return nullptr; }
    void setTextInput(bool) override {}
    void keepScreenOn(bool) override {}

private:
    Size _size;
};

}  // namespace

void Display::waitForEvents(std::chrono::nanoseconds most) {
    std::unique_lock lock(_wakeMutex);
    // The flag outlasts the notification, so a wake() that came before this wait ends it at once,
    // while a spurious wake-up does not.
    _woken.wait_for(lock, most, [this] { return _isWoken; });
    // Cleared still under the lock; several wakes before one wait therefore end just that one.
    _isWoken = false;
}

void Display::wake() {
    {
        const std::scoped_lock lock(_wakeMutex);
        _isWoken = true;
    }
    _woken.notify_one();
}

std::unique_ptr<Display> openDisplay(const RuntimeOptions& options) {
    if (options.display == DisplayKind::None) return std::make_unique<NullDisplay>(options.window);
    return openSdlDisplay(options);
}

}  // namespace engine
