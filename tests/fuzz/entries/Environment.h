#pragma once

#include <optional>
#include <string>

#include "engine/Driver.h"
#include "tools/play/Session.h"

namespace fuzz {

/// What the entries run in, made on first use and kept across inputs: an engine on a data folder of its own, a folder
/// that the search paths look in, and a local server whose replies the entries choose; or the whole app, with its own
/// server. Every few hundred inputs it starts again, so that its caches and databases stay small.
class Environment {
public:
    static Environment& get();

    /// The running engine; it may have started again since the last call.
    engine::Driver& driver();
    /// The whole app, past its first run, with an empty stage.
    play::Session& app();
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
    void start(bool whole);
    void count(bool whole);

    engine::TemporaryFolder _folder;
    std::string _files;
    // One of them at a time.
    std::unique_ptr<engine::Driver> _driver;
    std::unique_ptr<play::Session> _app;
    int _runs = 0;
};

}  // namespace fuzz
