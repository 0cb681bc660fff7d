#pragma once

#include <chrono>
#include <functional>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Ahead.h"
#include "engine/Geometry.h"

namespace engine {

class Display;
class DrawList;
class Value;

enum class DisplayKind {
    Window,
    /// The real renderer with no window, for pictures.
    Offscreen,
    /// The null renderer.
    None,
};

struct RuntimeOptions {
    std::string title;
    /// A picture in the package that the window shows as its own, for the desktop's task bar; none when empty.
    std::string icon;
    /// In pixels. Its shape decides the visible size, unless the window fills the screen.
    Size window{1024, 768};
    bool fullscreen = false;
    DisplayKind display = DisplayKind::None;
    /// Whether to open a sound device.
    bool sound = false;
    /// By default "data/" beside the program.
    std::string packageFolder;
    /// Made when it is missing. The driver makes a temporary one when this is empty.
    std::string dataFolder;
    /// By default from the system's random device.
    std::optional<std::uint32_t> seed;
    /// What the first screen will show, chosen from the stored settings; it is read and made ready while the window
    /// opens, and handed over by handOverFilesAhead().
    std::function<ScreenFiles(const Value& settings)> firstScreen;
};

/// The engine cannot start. what() is one line for the user.
struct StartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The running engine: while one exists, the functions of this namespace work. There is one at a time.
class Runtime {
public:
    /// Throws StartError.
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& current();
    /// Whether an engine runs, for code that tools and tests also call without one.
    static bool exists();

    /// Puts what was made ready for the first screen into the caches (FilesAhead); once the search paths and the
    /// scale of pictures are set, before the screen is built.
    void handOverFilesAhead();
    /// Steps on the real clock and draws, until the window is closed or stage::quit() is called, which ends only this
    /// run.
    void run();
    /// One step of logic.
    void step();
    /// Builds the draw list of the stage as it is now. It is valid until the next call.
    const DrawList& buildFrame();
    /// Builds the draw list and shows it, as the main loop does after its steps: only what changed is drawn again, and
    /// nothing when the screen shows the list already, unless it must be shown again. True when it was drawn.
    bool drawFrame(bool mustShow = false);
    /// The frames that drawFrame() has built, and those of them that it drew.
    struct FrameCounts {
        std::int64_t built = 0;
        std::int64_t drawn = 0;
        /// How often the main loop woke, to take steps or to look at the window.
        std::int64_t wakes = 0;
    };
    FrameCounts frameCounts() const;
    /// What the pace of drawing reads as the processor time that the process has spent: by default the real one. A test
    /// on the stepped clock sets a meter of its own, so that the pace does not hang on the speed of the machine.
    void setProcessorMeter(std::function<std::chrono::nanoseconds()> meter);
    /// How many steps to come would change nothing: none while anything moves or sounds, work waits for this thread,
    /// a finger is down, or what the last step did has not been looked at by drawFrame() or waits to be drawn; else
    /// those before the next timer, and no limit when none waits. The main loop sleeps through them until input.
    int quietSteps() const;
    /// How many steps the main loop takes each time it wakes while something moves: one, except once the app is calm
    /// (nobody has touched it for a while and no transition runs), when what moves by itself is drawn only now and
    /// then: then up to `calmStepsAtOnce`, or as many as a followed node shown, such as a film, leaves between its
    /// frames (two for 30 a second). The loop wakes sooner for a timer, the end of a sound, input or work posted for
    /// this thread. Input, a change of scene, a finger down or work posted bring it back to one.
    int stepsAtOnce() const;
    /// A quarter of a second: a sound that something moving starts on a calm screen is heard no later than that.
    static constexpr int calmStepsAtOnce = 15;
    /// Tells the app that the window was minimised or came back.
    void setInBackground(bool background);

    Display& display();
    const RuntimeOptions& options() const { return _options; }

    struct Parts;

private:
    /// How long after the last touch the app is in use: a few seconds, or while a followed node is shown until it
    /// rests.
    static double inUseSeconds();

    RuntimeOptions _options;
    std::unique_ptr<Parts> _parts;
};

}  // namespace engine
