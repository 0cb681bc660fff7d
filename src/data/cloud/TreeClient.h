#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/cloud/Outbox.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Value.h"

namespace kq::cloud {

/// Talks to the server that keeps each user's JSON tree (docs/cloud-tree.md), with the signed-in user's token.
/// Paths lead from the user's root, which is the empty path. For the UI thread only, where it also calls back.
class TreeClient {
public:
    using Listener = std::function<void(const std::string& json)>;

    TreeClient();
    ~TreeClient();

    void connect(std::string baseUrl);

    // Writes wait on disk, and go out one at a time while their user is signed in. `done` runs when the server
    // has taken the write or refused it for good; a later write to the same path takes over a waiting one's place.

    /// Replaces the node.
    void put(int userId, const std::string& path, const engine::Value& value, engine::Callback done = {});
    /// Replaces the nodes that the keys name, by paths from this node.
    void patch(int userId, const std::string& path, const engine::ValueMap& leaves, engine::Callback done = {});

    /// Reads a node of the signed-in user. The waiting writes go first, so that the answer is never older than this
    /// device's own changes; when they cannot, the read fails. It never calls back inline.
    void get(const std::string& path, engine::http::Completion done);

    /// Hears the node as it is and after each change, in place of any earlier listener, and reconnects by itself.
    void listen(int userId, std::string path, Listener listener);
    void stopListening();

private:
    struct Waiter {
        Write write;
        engine::Callback done;
    };
    struct Read {
        std::string path;
        engine::http::Completion done;
    };
    struct Stream {
        int userId = 0;
        std::string path;
        Listener listener;
        /// What has come of an unfinished line.
        std::string buffer;
        std::optional<engine::http::TransferId> transfer;
    };

    engine::http::Request requestFor(int userId, const std::string& path) const;
    void enqueue(Write write, engine::Callback done);
    void sendNext();
    void onWriteAnswered(const Write& write, const engine::http::Response& response);
    void sendReads(int userId);
    void failReads();
    void openStream();
    void onStreamData(std::string_view data);

    std::string _baseUrl;
    /// None when its file cannot be opened; the device's own data is safe all the same.
    std::optional<Outbox> _outbox;
    bool _sending = false;
    int _failuresInARow = 0;
    std::vector<Waiter> _waiters;
    std::vector<Read> _reads;
    std::optional<Stream> _stream;
    engine::Owner _owner;
    /// Sends the next write or the reads, at once or after a pause between retries.
    engine::Timer _send{_owner};
    engine::Timer _reconnect{_owner};
};

}  // namespace kq::cloud
