/*
 * Reads the options, starts the server and then sleeps in the main thread until SIGINT or SIGTERM
 * arrives. The server does its work on other threads and is destroyed when main's try block is
 * left.
 */
#include "server/Server.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <csignal>

namespace {

constexpr int kDefaultPort = 8750;
constexpr int kMaxWatchers = 32;

/// Blocks the signals that end the program. Threads inherit this, so it comes before the server starts.
sigset_t blockEndSignals() {
    // sigwait needs the signals blocked, or they would end the process at once without running
    // destructors.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    // The content folder is looked for beside the executable, wherever the program is started
    // from; the data folder is relative to the current one.
    server::Options options{.dataDir = "zumbo-server-data",
                            .contentDir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content",
                            .port = kDefaultPort,
                            .maxWatchers = kMaxWatchers};

    CLI::App app("The content, account and cloud-tree server of Zumbo Math.", "zumbo-server");
    app.option_defaults()->always_capture_default();
    app.set_version_flag("--version", ZUMBO_VERSION);
    app.add_option("--data-dir", options.dataDir, "Where accounts, progress and the outbox are kept");
    app.add_option("--content-dir", options.contentDir, "The packed course")->check(CLI::ExistingDirectory);
    app.add_option("--host", options.host, "The address to listen on; beyond loopback it needs --cert and --key");
    app.add_option("--port", options.port, "The port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
    auto* certificate = app.add_option("--cert", options.certificate, "A PEM certificate chain, for HTTPS");
    auto* key = app.add_option("--key", options.privateKey, "Its PEM private key");
    // Each option needs the other, so a certificate without its key is refused while parsing.
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);

    try {
        app.parse(argc, argv);
        const sigset_t endSignals = blockEndSignals();
        const server::Server server(options);
        fmt::print("Listening on {}\nCodes and mail go to {}\n", server.url(), server.outboxFile().string());
        // Into a pipe or file, stdout is buffered, and the address would otherwise stay unseen
        // during the wait.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&endSignals, &signal);
        return 0;
    } catch (const CLI::Success& request) {
        // --help and --version end here. Success derives from std::exception, so this handler must
        // come first.
        return app.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "zumbo-server: {}\n", error.what());
        return 2;
    }
}
