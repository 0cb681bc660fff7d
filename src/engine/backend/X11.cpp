/*
 * Reads properties of the root window to learn whether a window manager can show full screen, and
 * keeps errors from the X server from ending the process. The question goes over a connection of
 * its own, closed before the call returns. The error handler and its count serve the whole
 * process.
 */
#include "engine/backend/X11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <memory>
#include <span>

#include "engine/Log.h"

namespace engine::x11 {
namespace {

std::atomic<int> errors{0};

int logError(::Display* display, XErrorEvent* error) {
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text));
    // The first few are enough to tell what happened.
    if (errors.fetch_add(1) < 5) {
        // fetch_add gives the count before this error, so the first five see 0 to 4 and are
        // logged; the sixth sees 5 and is only counted.
        logWarning("the X server refused a request ({}, request {}.{}); the app goes on", text,
                   int(error->request_code), int(error->minor_code));
    }
    return 0;
}

struct Closer {
    void operator()(::Display* display) const { XCloseDisplay(display); }
    void operator()(unsigned char* data) const { XFree(data); }
};

/// The root window's property, as a list of 32-bit values (which Xlib hands over as longs).
std::span<const unsigned long> property(::Display* display, Atom name, Atom type,
                                        std::unique_ptr<unsigned char, Closer>& holder) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 4096, False, type, &actualType,
                                         &format, &count, &left, &data) == Success;
    // Taken over before the checks, so that a property of the wrong type is freed too. The span
    // returned points into this memory, so the holder must outlive it.
    holder.reset(data);
    if (!read || actualType != type || format != 32 || !data) return {};
    return {reinterpret_cast<const unsigned long*>(data), count};
}

}  // namespace

bool canShowFullScreen() {
    const std::unique_ptr<::Display, Closer> display(XOpenDisplay(nullptr));
    // With no display to ask, the answer is yes.
    if (!display) return true;
    std::unique_ptr<unsigned char, Closer> checkData, supportedData;
    const auto check =
        property(display.get(), XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, checkData);
    if (check.empty()) return false;
    const Atom fullScreen = XInternAtom(display.get(), "_NET_WM_STATE_FULLSCREEN", False);
    for (const unsigned long atom :
         property(display.get(), XInternAtom(display.get(), "_NET_SUPPORTED", False), XA_ATOM, supportedData)) {
        if (atom == fullScreen) return true;
    }
    return false;
}

void surviveErrors() {
    XSetErrorHandler(logError);
}

int errorCount() {
    return errors.load();
}

}  // namespace engine::x11
