#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

/// A server that answers whatever the test says.
class ScriptedServer {
public:
    using Script = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit ScriptedServer(Script script);
    /// Answers every request with this body.
    explicit ScriptedServer(std::string body);
    ~ScriptedServer();

    const std::string& url() const { return _url; }

private:
    std::unique_ptr<httplib::Server> _http;
    int _socket = -1;
    std::string _url;
    std::thread _thread;
};
