/*
 * Runs a loopback HTTP server on its own thread, answering GET and POST requests through the
 * test's function until destruction.
 */
#include "tests/scripted/ScriptedServer.h"

#include <httplib.h>

ScriptedServer::ScriptedServer(Script script) : _http(std::make_unique<httplib::Server>()) {
    _http->Get(".*", script).Post(".*", script).set_keep_alive_max_count(1);
    // Set before the bind, which creates the socket and passes it here.
    _http->set_socket_options([this](int socket) { _socket = socket; });
    _url = "http://127.0.0.1:" + std::to_string(_http->bind_to_any_port("127.0.0.1"));
    // With the library's backlog of five, a sixth request at once waits a second.
    ::listen(_socket, SOMAXCONN);
    _thread = std::thread([this] { _http->listen_after_bind(); });
    while (!_http->is_running()) std::this_thread::yield();
}

ScriptedServer::ScriptedServer(std::string body)
    : ScriptedServer([body](const auto&, httplib::Response& response) { response.body = body; }) {}

ScriptedServer::~ScriptedServer() {
    // Makes listen_after_bind return; otherwise the join would wait forever.
    _http->stop();
    _thread.join();
}
