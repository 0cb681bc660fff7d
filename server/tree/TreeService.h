#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace server {

/// Serves each user a JSON tree of their own, at <prefix>users/<id>[/<name>...].json, to requests that carry
/// "Authorization: Bearer <token>" and the device's "Device-Id" and "Device-Secret". docs/cloud-tree.md describes the
/// protocol. Safe to use from any thread.
class TreeService {
public:
    /// What a request brings to say whose it is.
    struct Credentials {
        std::string token;
        std::string deviceId;
        std::string deviceSecret;
    };

    /// Tells whose the credentials are; nothing when they open no account. Called on the server's threads.
    using Authenticator = std::function<std::optional<std::int64_t>(const Credentials& credentials)>;

    /// Keeps the trees in a SQLite file of its own. Throws std::runtime_error when that cannot be opened.
    TreeService(const std::filesystem::path& file, Authenticator authenticate);
    ~TreeService();

    /// Adds the routes. The prefix starts and ends with "/". The service must outlive the server's threads,
    /// one of which is held by each open change stream; at most `maxStreams` are open at a time.
    void mount(httplib::Server& http, const std::string& prefix = "/tree/", int maxStreams = 4);

    /// Ends the change streams. Call it before stopping the HTTP server, which would wait for them.
    void stop();

    /// Deletes the tree of an account that is being deleted.
    void removeUser(std::int64_t userId);
    /// Deletes the details and the progress of a child who is being removed.
    void removeProfile(std::int64_t userId, std::int64_t profileId);

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace server
