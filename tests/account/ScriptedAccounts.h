/*
 * Replies set by a test and requests received from the app are kept in two maps under the last
 * segment of the path, and one mutex guards both. A test points the app at the server, sets
 * replies, acts, and then reads what was sent.
 */
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>

#include "platform/Config.h"
#include "tests/account/AccountFixture.h"
#include "tests/scripted/ScriptedServer.h"

/// The app with an account server that answers as the test says, for the replies that the app's own server never gives.
/// What is not scripted fails.
class ScriptedAccounts : public AccountFixture {
protected:
    void useScriptedServer() {
        platform::config() = {};
        platform::config().useLocalServer(_server.url());
    }

    // `data` is put in as raw JSON, so a string value needs its own quotes.
    void accept(const std::string& request, const std::string& data = "{}", int code = 200) {
        const std::scoped_lock lock(_mutex);
        _replies[request] = R"({"status": "success", "code": )" + std::to_string(code) + R"(, "data": )" + data + "}";
    }
    void refuse(const std::string& request, int code) {
        const std::scoped_lock lock(_mutex);
        _replies[request] = R"({"status": "fail", "message": "Refused", "code": )" + std::to_string(code) + "}";
    }
    std::string sent(const std::string& request, const std::string& parameter) {
        const std::scoped_lock lock(_mutex);
        return _requests[request].get_param_value(parameter);
    }

private:
    std::mutex _mutex;
    std::map<std::string, std::string> _replies;
    std::map<std::string, httplib::Request> _requests;
    // Declared last, so the mutex and maps exist before the handler can run and outlive the
    // server. A path ending in /login is filed as login.
    ScriptedServer _server{[this](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(_mutex);
        const std::string name = request.path.substr(request.path.rfind('/') + 1);
        _requests[name] = request;
        response.body = _replies[name];
    }};
};
