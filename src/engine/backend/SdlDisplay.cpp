#include "engine/backend/SdlDisplay.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/X11.h"
#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

constexpr int minimumWidth = 480, minimumHeight = 360;
/// A blocking wait ends after this many milliseconds, so that the main loop can see a request to quit.
constexpr int longestWait = 250;
/// How often a driver that SDL cannot wait on is polled while the main loop sleeps, in milliseconds: once a step.
constexpr int pollEvery = 16;

/// How the main loop sleeps until there is input.
enum class Waiting {
    /// SDL sleeps until the window system has an event.
    OnSdl,
    /// The driver gives no input.
    ForWakeAlone,
    /// SDL can only poll the driver.
    Polling,
};

Waiting waitingFor(std::string_view driver) {
    if (driver == "x11" || driver == "wayland") return Waiting::OnSdl;
    if (driver == "offscreen" || driver == "dummy") return Waiting::ForWakeAlone;
    return Waiting::Polling;
}

[[noreturn]] void failToStart(std::string_view what) {
    throw StartError(fmt::format("{} ({}).", what, SDL_GetError()));
}

/// Keeps SDL's video running.
class VideoSystem {
public:
    explicit VideoSystem(bool offscreen) {
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // A signal closes a window in good order; without one, nobody would be listening for it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The first finger comes as the mouse, and the others are ignored.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        const bool isChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) failToStart("There is no display to open a window on");

        // With no display SDL falls back on a driver that shows nothing.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (!isChosen && (driver == "offscreen" || driver == "dummy")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw StartError("There is no display to open a window on.");
        }
        if (driver == "x11") x11::surviveErrors();
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// The window's own picture, for the desktop's task bar and window list.
void setIcon(SDL_Window* window, std::string_view file) {
    const std::unique_ptr<Bitmap> icon = Bitmap::load(file);
    if (!icon) return;
    std::span<Color> pixels = icon->getPixels();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon->getWidth(), icon->getHeight(), 32, icon->getWidth() * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (surface) SDL_SetWindowIcon(window, surface.get());
}

SDL_Window* createWindow(const RuntimeOptions& options) {
    requestGlContext();
    const bool isSeen = options.display == DisplayKind::Window;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (isSeen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(options.window.width),
                   int(options.window.height)};
    if (isSeen && options.fullscreen) {
        // Where no window manager shows it full screen, a window without a frame covers the screen.
        if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11" || x11::canShowFullScreen()) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        } else if (SDL_GetDisplayBounds(0, &place) == 0) {
            flags |= SDL_WINDOW_BORDERLESS;
        }
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window) failToStart("A window with OpenGL ES 2 cannot be opened");
    if (isSeen) SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
    if (isSeen && !options.icon.empty()) setIcon(window, options.icon);
    return window;
}

SDL_GLContext createContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) failToStart("OpenGL ES 2 is not available");
    SDL_GL_SetSwapInterval(1);
    return context;
}

/// How a frame reaches the window, as the driver that SDL loaded offers it, asked at run time. Where the surface still
/// holds the frame last shown on it when the next is drawn, only what changed need be drawn onto it: an unseen
/// window's pbuffer or a surface of one buffer always does, and one whose driver gives the age of its back buffer does
/// when that age is one. Where GLX can copy a part of the back buffer to the window, frames are shown by copying the
/// boxes that changed, so the back buffer is never swapped away and always holds the last frame. Elsewhere the surface
/// is taken to hold nothing, and every frame is copied whole and swapped.
class SurfaceMemory {
public:
    SurfaceMemory() {
        if (void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
            _library = egl;
            if (askEgl()) return;
        }
        if (void* glx = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
            if (_library) dlclose(_library);
            _library = glx;
            askGlx();
        }
    }
    SurfaceMemory(const SurfaceMemory&) = delete;
    SurfaceMemory& operator=(const SurfaceMemory&) = delete;
    ~SurfaceMemory() {
        if (_library) dlclose(_library);
    }

    /// Asked before each frame of that size is drawn.
    GlRenderer::Surface holds(Size surface) {
        using enum GlRenderer::Surface;
        // A window that changed its size gets buffers of that size only once they are swapped: the frames of a new size
        // are swapped whole, the first two, as buffers that hold nothing.
        if (surface != std::exchange(_size, surface)) _swapsLeft = 2;
        switch (_kind) {
            case Kind::Unknown: return Forgets;
            case Kind::OneBuffer:
            case Kind::CopiesParts: return _swapsLeft > 0 ? HoldsNext : HoldsLast;
            case Kind::Aged: {
                EGLint age = 0;
                const bool isLast =
                    _swapsLeft == 0 && _querySurface(_display, _surface, EGL_BUFFER_AGE_EXT, &age) && age == 1;
                return isLast ? HoldsLast : Forgets;
            }
        }
        return Forgets;
    }

    /// Shows the boxes of the frame drawn, or swaps the whole.
    void show(SDL_Window* window, std::span<const GlRenderer::PixelBox> boxes) {
        // A copy that the window system refused leaves the window behind its frame: swaps are the safe way.
        if (_kind == Kind::CopiesParts && x11::errorCount() != _errorsBefore) {
            logWarning("copying parts of frames to the window failed; whole frames are shown from now on");
            _kind = Kind::Unknown;
        }
        if (_kind != Kind::CopiesParts || _swapsLeft > 0) {
            _swapsLeft = std::max(_swapsLeft - 1, 0);
            return SDL_GL_SwapWindow(window);
        }
        for (const GlRenderer::PixelBox& box : boxes) {
            _copyPart(_glxDisplay, _drawable, box.left, box.bottom, box.right - box.left, box.top - box.bottom);
        }
    }

private:
    enum class Kind { Unknown, OneBuffer, Aged, CopiesParts };

    template <typename Function>
    bool find(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(dlsym(_library, name));
        return function != nullptr;
    }

    /// Whether the context is EGL's.
    bool askEgl() {
        decltype(&eglGetCurrentDisplay) currentDisplay = nullptr;
        decltype(&eglGetCurrentSurface) currentSurface = nullptr;
        decltype(&eglQueryString) queryString = nullptr;
        if (!find(currentDisplay, "eglGetCurrentDisplay") || !find(currentSurface, "eglGetCurrentSurface") ||
            !find(queryString, "eglQueryString") || !find(_querySurface, "eglQuerySurface")) {
            return false;
        }
        _display = currentDisplay();
        _surface = currentSurface(EGL_DRAW);
        if (_display == EGL_NO_DISPLAY || _surface == EGL_NO_SURFACE) return false;
        // Only a pbuffer gives EGL_LARGEST_PBUFFER; a swap leaves it as it is, as it leaves a single buffer.
        EGLint buffer = EGL_BACK_BUFFER, largest = -1;
        if ((_querySurface(_display, _surface, EGL_LARGEST_PBUFFER, &largest) && largest != -1) ||
            (_querySurface(_display, _surface, EGL_RENDER_BUFFER, &buffer) && buffer == EGL_SINGLE_BUFFER)) {
            _kind = Kind::OneBuffer;
        } else if (const char* extensions = queryString(_display, EGL_EXTENSIONS);
                   extensions && std::string_view(extensions).find("EGL_EXT_buffer_age") != std::string_view::npos) {
            _kind = Kind::Aged;
        }
        return true;
    }

    void askGlx() {
        using CurrentDisplay = void*();
        using CurrentDrawable = unsigned long();
        using QueryExtensions = const char*(void*, int);
        using ProcAddress = void (*(const unsigned char*))();
        CurrentDisplay* currentDisplay = nullptr;
        CurrentDrawable* currentDrawable = nullptr;
        QueryExtensions* queryExtensions = nullptr;
        ProcAddress* procAddress = nullptr;
        if (!find(currentDisplay, "glXGetCurrentDisplay") || !find(currentDrawable, "glXGetCurrentDrawable") ||
            !find(queryExtensions, "glXQueryExtensionsString") || !find(procAddress, "glXGetProcAddressARB")) {
            return;
        }
        _glxDisplay = currentDisplay();
        _drawable = currentDrawable();
        if (!_glxDisplay || !_drawable) return;
        const char* extensions = queryExtensions(_glxDisplay, 0);
        if (!extensions || std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos) {
            return;
        }
        _copyPart =
            reinterpret_cast<CopyPart*>(procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
        if (_copyPart) _kind = Kind::CopiesParts;
        _errorsBefore = x11::errorCount();
    }

    using CopyPart = void(void*, unsigned long, int, int, int, int);

    void* _library = nullptr;
    decltype(&eglQuerySurface) _querySurface = nullptr;
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLSurface _surface = EGL_NO_SURFACE;
    void* _glxDisplay = nullptr;
    unsigned long _drawable = 0;
    CopyPart* _copyPart = nullptr;
    Kind _kind = Kind::Unknown;
    Size _size;
    int _swapsLeft = 0;
    int _errorsBefore = 0;
};

std::optional<Key> keyFor(SDL_Keycode code) {
    constexpr std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_TAB, Key::Tab},        {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
    };
    const auto found = std::ranges::find(keys, code, &std::pair<SDL_Keycode, Key>::first);
    return found == std::end(keys) ? std::nullopt : std::optional(found->second);
}

void handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& pressed = event.keysym;
    const bool pastes = (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) ||
                        (pressed.sym == SDLK_INSERT && (pressed.mod & KMOD_SHIFT));
    if (pastes) {
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        if (text && *text) input::typeText(text.get());
    } else if (const auto key = keyFor(pressed.sym)) {
        // Holding a key down must not leave screen after screen, or send a form twice.
        if (!event.repeat || (key != Key::Back && key != Key::Enter)) input::pressKey(*key);
    }
}

/// What the window system sends when the window's picture may need painting again.
constexpr SDL_WindowEventID repaintEvents[] = {
    SDL_WINDOWEVENT_EXPOSED,         SDL_WINDOWEVENT_SHOWN,        SDL_WINDOWEVENT_RESTORED,
    SDL_WINDOWEVENT_MAXIMIZED,       SDL_WINDOWEVENT_MOVED,        SDL_WINDOWEVENT_RESIZED,
    SDL_WINDOWEVENT_SIZE_CHANGED,    SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
    SDL_WINDOWEVENT_DISPLAY_CHANGED,
};

class SdlDisplay final : public Display {
public:
    explicit SdlDisplay(const RuntimeOptions& options)
        : _video(options.display == DisplayKind::Offscreen),
          _window(createWindow(options), SDL_DestroyWindow),
          _context(createContext(_window.get()), SDL_GL_DeleteContext),
          _waiting(waitingFor(SDL_GetCurrentVideoDriver())),
          _wakeEvent(SDL_RegisterEvents(1)) {
        SDL_StopTextInput();
    }

    Size getPixelSize() const override {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(_window.get(), &width, &height);
        return {std::max(width, 1), std::max(height, 1)};
    }

    Status pollEvents(bool block) override {
        if (block) SDL_WaitEventTimeout(nullptr, longestWait);
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
        return _status;
    }

    void present(const DrawList& list) override {
        const Size surface = getPixelSize();
        (void)_surfaceMemory.holds(surface);
        _status.exposed = false;
        _renderer.render(list, surface);
        _surfaceMemory.show(_window.get(), std::array{GlRenderer::PixelBox::whole(surface)});
    }

    void presentChanges(const DrawList& list, std::span<const Rect> areas) override {
        const Size surface = getPixelSize();
        const GlRenderer::Surface holds = _surfaceMemory.holds(surface);
        // What the window system asked to see again may have been lost from the surface too, whatever the driver
        // says that it holds: the frame is drawn whole, once, and shown whole.
        if (std::exchange(_status.exposed, false)) _renderer.forgetSurface();
        _surfaceMemory.show(_window.get(), _renderer.renderChanges(list, surface, areas, holds));
    }

    std::unique_ptr<Bitmap> capture(const DrawList& list) override { return _renderer.capture(list, getPixelSize()); }

    std::unique_ptr<Bitmap> readShown() override { return _renderer.readPixels(getPixelSize()); }

    void waitForEvents(std::chrono::nanoseconds most) override {
        // SDL takes a wait below 0 for one without end.
        const auto milliseconds =
            static_cast<int>(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(most).count()));
        switch (_waiting) {
            case Waiting::OnSdl: SDL_WaitEventTimeout(nullptr, std::min(milliseconds, longestWait)); break;
            case Waiting::ForWakeAlone: Display::waitForEvents(most); break;
            case Waiting::Polling:
                Display::waitForEvents(std::chrono::milliseconds(std::min(milliseconds, pollEvery)));
                break;
        }
    }

    void wake() override {
        if (_waiting != Waiting::OnSdl) return Display::wake();
        SDL_Event event{};
        event.type = _wakeEvent;
        SDL_PushEvent(&event);
    }

    void setTextInput(bool on) override { on ? SDL_StartTextInput() : SDL_StopTextInput(); }
    void keepScreenOn(bool on) override { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

    void bringToFront() override {
        SDL_Window* window = _window.get();
        if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
            SDL_ShowWindow(window);
            SDL_RestoreWindow(window);
        }
        SDL_RaiseWindow(window);
        _status.exposed = true;
        // A window manager that keeps the focus where it is may still mark the window.
        SDL_FlashWindow(window, SDL_FLASH_UNTIL_FOCUSED);
    }

private:
    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: _status.closed = true; break;
            case SDL_WINDOWEVENT: handleWindow(event.window); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: handleButton(event.button); break;
            case SDL_MOUSEMOTION:
                if (_isTouching) input::touchMove(toWorld(event.motion.x, event.motion.y));
                break;
            case SDL_KEYDOWN: handleKey(event.key); break;
            case SDL_TEXTINPUT: input::typeText(event.text.text); break;
            case SDL_TEXTEDITING: input::composeText(event.edit.text); break;
            default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& event) {
        if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && std::exchange(_isTouching, false)) input::touchCancel();
        // Without a compositor, what the window showed is gone wherever it was covered, hidden or off the screen:
        // the next frame is painted whole. The request stands until a frame is shown, so that one that comes while
        // the window is still minimised is not lost.
        if (std::ranges::find(repaintEvents, event.event) != std::end(repaintEvents)) _status.exposed = true;
        // A window that nobody can see is in the background as much as a minimised one.
        _status.minimised = SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    }

    void handleButton(const SDL_MouseButtonEvent& event) {
        const bool isDown = event.state == SDL_PRESSED;
        if (event.button != SDL_BUTTON_LEFT || isDown == _isTouching) return;
        const Vec2 point = toWorld(event.x, event.y);
        // What lies under the bars beside the stage cannot be seen, and so cannot be touched.
        if (isDown && !Rect({}, visibleSize()).contains(point)) return;
        _isTouching = isDown;
        isDown ? input::touchDown(point) : input::touchUp(point);
    }

    /// The middle of the window's unit that SDL names.
    Vec2 toWorld(int x, int y) const {
        int width = 0, height = 0;
        SDL_GetWindowSize(_window.get(), &width, &height);
        return windowToWorld({x + 0.5f, y + 0.5f}, {width, height}, getPixelSize());
    }

    VideoSystem _video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window;
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context;
    GlRenderer _renderer;
    SurfaceMemory _surfaceMemory;
    Status _status;
    bool _isTouching = false;
    Waiting _waiting;
    Uint32 _wakeEvent;
};

}  // namespace

std::unique_ptr<Display> openSdlDisplay(const RuntimeOptions& options) {
    return std::make_unique<SdlDisplay>(options);
}

void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace engine

#ifdef __SANITIZE_ADDRESS__
/// Keeps the graphics driver loaded. Once it was unloaded, what its globals point to would be reported as leaks.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif
