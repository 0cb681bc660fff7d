/*
 * Runs an HTTP or HTTPS server on a thread of its own for as long as a Server lives. The
 * constructor checks the options, opens the stores, mounts the handlers and binds the port before
 * that thread starts, so a failure in these steps throws to the caller. A request first passes the
 * body check; a route's handler then gathers token, query and form into a Call, has _door answer
 * it, and sends the Reply or Refusal back. Archives and worksheets go out through sendFile
 * instead, and the trees mount their own handlers.
 */
#include "server/Server.h"

#include "server/Secrets.h"
#include "server/api/Apis.h"
#include "server/content/Worksheets.h"
#include "server/tree/TreeService.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <thread>

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxBodySize = 2 * 1024 * 1024;
constexpr int kRequestThreads = 4;
constexpr int kBacklog = 64;
constexpr std::size_t kFileChunk = 64 * 1024;

bool isLoopback(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || host == "::1";
}

/// Checks what can be checked before anything is opened, and makes the data folder, for its owner alone.
Options prepare(Options options) {
    if (options.certificate.empty() && !isLoopback(options.host)) {
        throw std::runtime_error("beyond loopback the server needs a certificate and its key");
    }
    secrets::initialize();
    // create_directories gives false for a folder that already exists, whose permissions then stay
    // as they are.
    if (fs::create_directories(options.dataDir)) fs::permissions(options.dataDir, fs::perms::owner_all);
    return options;
}

std::unique_ptr<httplib::Server> makeHttp(const Options& options) {
    if (options.certificate.empty()) return std::make_unique<httplib::Server>();
    auto https = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
    // The constructor does not throw for a certificate or key that it cannot load; only is_valid
    // tells.
    if (!https->is_valid()) throw std::runtime_error("cannot use the certificate and its key");
    return https;
}

/// The library holds only a plain body of a stated length to the size limit, so no other is read.
httplib::Server::HandlerResponse refuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
    // A DELETE passes without a length, like GET and HEAD, while a POST without Content-Length
    // gets 411. An encoded, chunked or multipart body is refused whatever the method.
    const bool hasBody = request.method != "GET" && request.method != "HEAD" && request.method != "DELETE";
    const bool isBounded = !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
                           !request.is_multipart_form_data() && (!hasBody || request.has_header("Content-Length"));
    if (isBounded) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 411;
    return httplib::Server::HandlerResponse::Handled;
}

std::string envelope(const char* status, int code, const char* message, const Json& data) {
    return Json::object({{"status", status}, {"code", code}, {"message", message}, {"data", data}}).text();
}

}  // namespace

class Server::Impl {
public:
    explicit Impl(Options options)
        : _options(prepare(std::move(options))),
          _backend(_options.dataDir, _options.contentDir),
          _door(_backend, _options.clock),
          _trees(_options.dataDir / "trees.sqlite",
                 [this](const TreeService::Credentials& credentials) { return _door.userOf(credentials); }),
          _http(makeHttp(_options)) {
        // _backend is built before _trees, so it gets the pointer here, before the listener can
        // bring a request.
        _backend.trees = &_trees;
        for (const Route& route : allRoutes()) mount(route);
        mountArchives();
        mountWorksheets(*_http, _worksheets, sendFile);
        _trees.mount(*_http, "/tree/", _options.maxWatchers);
        configure();
        bind();
        // Started last: an exception after this would destroy a thread that was never joined,
        // which ends the process.
        _listener = std::thread([this] {
            _http->listen_after_bind();
            _hasEnded = true;
        });
    }

    ~Impl() {
        // A stop that comes before the listener runs is lost.
        while (!_http->is_running() && !_hasEnded) std::this_thread::yield();
        // The listener returns only when the pool's running requests are done, so the trees are
        // told to stop before the join waits for it.
        _trees.stop();
        _http->stop();
        _listener.join();
    }

    const std::string& url() const { return _url; }
    const Outbox& outbox() const { return _backend.outbox; }

private:
    const char* scheme() const { return _options.certificate.empty() ? "http" : "https"; }

    void configure() {
        // Even when maxWatchers requests each hold a thread, kRequestThreads are left for the
        // others: with 10 watchers the pool has 14. The library takes ownership of the pool.
        _http->new_task_queue = [this] { return new httplib::ThreadPool(kRequestThreads + _options.maxWatchers); };
        _http->set_payload_max_length(kMaxBodySize);
        _http->set_pre_routing_handler(refuseUnboundedBody);
        _http->set_tcp_nodelay(true);
        // An idle connection would hold a thread, and the stop with it.
        _http->set_keep_alive_max_count(1);
        _http->set_keep_alive_timeout(2);
        // For handlers that do not go through answer, which turns exceptions into an envelope
        // itself.
        _http->set_exception_handler([](const auto&, httplib::Response& response, auto) { response.status = 500; });
    }

    void bind() {
        // The library's own options would let a second server share the port, and leave the socket to child processes.
        int listening = -1;
        // The callback writes to a local variable, so it is replaced below before this method
        // returns.
        _http->set_socket_options([&listening](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            fcntl(socket, F_SETFD, FD_CLOEXEC);
            listening = socket;
        });
        const std::string& host = _options.host;
        int port = _options.port;
        // Port 0 asks the system for a free one. port then holds the number given, for the URL,
        // while _options.port stays 0.
        const bool bound = port == 0 ? (port = _http->bind_to_any_port(host)) > 0 : _http->bind_to_port(host, port);
        _http->set_socket_options({});
        if (!bound) throw std::runtime_error(fmt::format("cannot listen on {}, port {}", host, _options.port));
        ::listen(listening, kBacklog);
        // An IPv6 host has colons of its own, so ::1 is written [::1] before the port.
        _url = fmt::format("{}://{}:{}", scheme(), host.find(':') == std::string::npos ? host : '[' + host + ']', port);
    }

    void mount(const Route& route) {
        if (route.method == Method::Get) {
            // The handler outlives the constructor's loop, so it keeps its own copy of the route.
            _http->Get(route.path, [this, route](const httplib::Request& request, httplib::Response& response) {
                answer(route, request, "", response);
            });
            return;
        }
        _http->Post(route.path, [this, route](const httplib::Request& request, httplib::Response& response,
                                              const httplib::ContentReader& read) {
            // Read here, because the library refuses a form above 8 KB, and a backup is longer.
            std::string body;
            const bool isWhole = read([&body](const char* data, std::size_t size) {
                body.append(data, size);
                return true;
            });
            // The body broke off or passed kMaxBodySize. The library has set the error status, and
            // the route must not run on half a form.
            if (!isWhole) return;
            answer(route, request, body, response);
        });
    }

    /// Files are sent piece by piece, where the library's mount points would read each whole. The pattern admits
    /// no name that could leave the folder.
    void mountArchives() {
        // The first character must be a letter, digit or underscore, so a name of dots fails, and
        // a slash matches nowhere. Names have 1 to 201 characters.
        const std::string pattern = std::string(Catalogue::kArchivePath) + R"((\w[\w.-]{0,200}))";
        _http->Get(pattern, [this](const httplib::Request& request, httplib::Response& response) {
            sendFile(_backend.catalogue.archiveFolder() / request.matches[1].str(), "application/zip", response);
        });
    }

    static void sendFile(const fs::path& path, const char* type, httplib::Response& response) {
        std::error_code missing;
        const std::size_t size = fs::file_size(path, missing);
        if (missing) {
            response.status = 404;
            return;
        }
        // The library would send no length for an empty body from a provider, and never end the reply.
        if (size == 0) return response.set_content("", type);
        // The provider runs after this function has returned, so it shares ownership of the open
        // stream.
        const auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
        response.set_content_provider(
            size, type, [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // The library calls again from the next offset until the size is reached: 150,000
                // bytes go as 65,536, 65,536 and 18,928. A short read, as when the file has shrunk
                // since it was measured, gives false and ends the transfer.
                std::string chunk(std::min(length, kFileChunk), '\0');
                file->seekg(static_cast<std::streamoff>(offset));
                return file->read(chunk.data(), std::ssize(chunk)) && sink.write(chunk.data(), chunk.size());
            });
    }

    /// The query's pairs, and then the form's, which win where both name one.
    Call callOf(const httplib::Request& request, std::string_view form) const {
        Call call{.token = request.get_header_value("token"),
                  .origin = fmt::format("{}://{}", scheme(), request.get_header_value("Host"))};
        // target still holds the query as the client sent it, so addForm gets it in the same form
        // as a body.
        if (const std::size_t query = request.target.find('?'); query != std::string::npos) {
            call.addForm(std::string_view(request.target).substr(query + 1));
        }
        call.addForm(form);
        return call;
    }

    void answer(const Route& route, const httplib::Request& request, std::string_view form,
                httplib::Response& response) {
        // Made outside the try block, because refuse needs the call to localize its message.
        const Call call = callOf(request, form);
        // Sets no HTTP status, so a refusal leaves with the same one as a success; the envelope's
        // status and code tell them apart.
        const auto refuse = [&](const Refusal& refusal) {
            response.set_content(envelope("fail", refusal.code, call.localized(refusal.message), refusal.data),
                                 "application/json");
        };
        try {
            const Reply reply = _door.answer(route, call);
            if (reply.rawType.empty()) {
                response.set_content(envelope("success", reply.code, "", reply.data), "application/json");
            } else {
                response.set_content(reply.rawBody, reply.rawType);
            }
        } catch (const Refusal& refusal) {
            refuse(refusal);
        } catch (const std::exception& fault) {
            // The fault's own text goes to the log alone; the client gets the general message of
            // serverFault, here with HTTP status 500.
            fmt::print(stderr, "server: {}: {}\n", route.path, fault.what());
            refuse(refusal::serverFault);
            response.status = 500;
        }
    }

    // Members are built in this order, whatever the constructor's list says. prepare must finish
    // before _backend and _worksheets use the folders, and _door takes _backend. _trees calls
    // _door, so it must also be destroyed before it.
    const Options _options;
    Backend _backend;
    Door _door;
    Worksheets _worksheets{_options.contentDir};
    TreeService _trees;
    std::unique_ptr<httplib::Server> _http;
    std::string _url;
    // Set by the listener once listening returns, even if the server never came to run; without it
    // the destructor could wait forever.
    std::atomic<bool> _hasEnded = false;
    std::thread _listener;
};

Server::Server(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {}

// Defaulted here, where Impl is a complete type, as unique_ptr needs in order to delete it.
Server::~Server() = default;

const std::string& Server::url() const {
    return _impl->url();
}

std::filesystem::path Server::outboxFile() const {
    return _impl->outbox().file();
}

}  // namespace server
