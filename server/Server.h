#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace server {

struct Options {
    std::filesystem::path dataDir;     ///< Made when missing. Holds the databases and the outbox.
    std::filesystem::path contentDir;  ///< What zumbo-pack wrote: catalogue.json and archives/.
    std::string host = "127.0.0.1";
    int port = 0;  ///< 0 takes any free port.

    /// PEM files. With them the server speaks HTTPS; without them it listens on loopback only.
    std::filesystem::path certificate;
    std::filesystem::path privateKey;

    /// How many apps may watch their cloud tree at a time. Each holds a thread.
    int maxWatchers = 4;

    /// The time in Unix seconds: what the app is told it is, and what codes, proofs and tickets expire by.
    std::function<std::int64_t()> clock = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
};

/// The content, account and cloud-tree server. It serves on threads of its own from construction to destruction.
class Server {
public:
    /// Throws std::runtime_error when the data folder or the address cannot be used.
    explicit Server(Options options);
    ~Server();

    /// Scheme, host and port, with no slash at the end.
    const std::string& url() const;

    /// The file that gets the messages which would go out by SMS or e-mail.
    std::filesystem::path outboxFile() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace server
