#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "server/tree/TreeService.h"

/// A tree service on a free loopback port, answering through the HTTP library as the real server does. The lookup
/// says which user a token is, or that it is none.
class TreeHost {
public:
    using Lookup = server::TreeService::Authenticator;

    explicit TreeHost(Lookup lookup) : _trees(":memory:", std::move(lookup)) {
        _trees.mount(_http, "/tree/", 1);
        _port = _http.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _http.listen_after_bind(); });
        while (!_http.is_running()) std::this_thread::yield();
    }
    ~TreeHost() {
        _trees.stop();
        _http.stop();
    }
    TreeHost(const TreeHost&) = delete;
    TreeHost& operator=(const TreeHost&) = delete;

    server::TreeService& trees() { return _trees; }
    httplib::Client client() const { return httplib::Client("127.0.0.1", _port); }

private:
    server::TreeService _trees;
    httplib::Server _http;
    int _port = 0;
    std::jthread _thread;
};
