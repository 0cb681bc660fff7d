/*
 * Opens the app's own server if the configuration leaves a host to it, or takes one that is
 * already open, and points the configuration at its address.
 */
#include "app/Wiring.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/Shared.h"
#include "platform/Config.h"

namespace app {

using namespace engine;

std::unique_ptr<server::Server> openLocalServer(const platform::Config& config,
                                                const std::filesystem::path& dataFolder) {
    if (!config.needsLocalServer()) return nullptr;
    try {
        return std::make_unique<server::Server>(
            server::Options{.dataDir = dataFolder / "server", .contentDir = files::programFolder() + "content"});
    } catch (const std::runtime_error& error) {
        throw StartError(fmt::format("cannot start the app's own server: {}", error.what()));
    }
}

void startLocalServer(std::unique_ptr<server::Server> local) {
    if (!local) local = openLocalServer(platform::config(), files::writableFolder());
    if (!local) return;
    // The address has to be read before the move below, which leaves the pointer null.
    platform::config().useLocalServer(local->url());
    // Kept among the shared objects, as the server would otherwise be destroyed when this function
    // returns.
    shared<std::unique_ptr<server::Server>>() = std::move(local);
}

}  // namespace app
