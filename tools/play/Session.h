#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/kqhelper/Language.h"
#include "engine/Driver.h"
#include "engine/Value.h"

namespace play {

/// What all commands take.
struct Options {
    std::uint32_t seed = 1;
    engine::Size window{1024, 768};
    kqhelper::language::LangId language = kqhelper::language::English;
    /// The folder for pictures. When empty, the null renderer is used, unless the next is set.
    std::string shots;
    bool usesRealRenderer = false;
    /// When empty, a temporary folder.
    std::string dataFolder;
    /// Whether sound goes to a device, as in the app.
    bool sound = false;
};

/// Hears one line of a command's output. Each has "ok".
using Report = std::function<void(engine::ValueMap line)>;

/// The real app, with its own server, just launched on a stepped clock.
class Session : public engine::Driver {
public:
    explicit Session(Options options = {});

    const Options& options() const { return _options; }

    /// Passes over the first run: fetches the course, signs in as a guest, makes one child current, and leaves an
    /// empty scene on the stage. Throws std::runtime_error when a step fails.
    void skipFirstRun();
    /// Puts an empty scene in place of all others, and silences everything.
    void clearStage();
    /// Starts something that reports success or failure, and steps until it has. Throws std::runtime_error on failure.
    void complete(std::string_view what, const std::function<void(std::function<void(bool)>)>& start);

    /// Saves "<name>.png" in the folder for pictures, if there is one.
    void shoot(std::string name);
    /// What has gone missing since the last call.
    static engine::ValueVector takeMissing();

private:
    Options _options;
};

}  // namespace play
