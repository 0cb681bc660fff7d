#pragma once

#include <optional>
#include <string>

#include "engine/Driver.h"

namespace fuzz {

/// One app, made on first use and kept across inputs: an engine on a data folder of its own, a folder that the
/// search paths look in, and a local server whose replies the entries choose. Every few hundred inputs the engine
/// starts again, so that its caches and databases stay small.
class Environment {
public:
    static Environment& get();

    /// The running engine; it may have started again since the last call.
    engine::Driver& driver();
    /// Where an entry writes the files that it has the app read. It ends with '/'.
    const std::string& files() const { return _files; }
    /// Empties the folder of files.
    void clearFiles();

    /// The body that the local server answers the next requests with. The app information, which comes as a zip,
    /// is this body zipped.
    void setReply(std::string body);
    /// Runs requests to the local server, each of which calls its completion once, and waits for them all.
    void awaitReplies(std::initializer_list<std::function<void(engine::Callback done)>> requests);

private:
    Environment();
    void start();

    engine::TemporaryFolder _folder;
    std::string _files;
    std::optional<engine::Driver> _driver;
    int _runs = 0;
};

}  // namespace fuzz
