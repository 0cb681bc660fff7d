#pragma once

// What SDL leaves undone on an X display. Xlib's own names stay in X11.cpp.

namespace engine::x11 {

/// Whether a window manager runs on the display of $DISPLAY that can show a window full screen. Where none does, a
/// window is made to cover the screen itself.
bool canShowFullScreen();

/// From now on an error that the X server reports is logged and counted, where Xlib's default would end the
/// process. Call it once SDL has opened its display, which sets a handler of its own.
void surviveErrors();

/// How many errors the X server has reported since surviveErrors().
int errorCount();

}  // namespace engine::x11
