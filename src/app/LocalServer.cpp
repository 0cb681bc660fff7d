#include "app/Wiring.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/Shared.h"
#include "platform/Config.h"
#include "server/Server.h"

using namespace engine;

namespace app {

void startLocalServer() {
    if (!platform::config().needsLocalServer()) return;
    auto& local = shared<std::optional<server::Server>>();
    try {
        local.emplace(server::Options{.dataDir = files::writableFolder() + "server",
                                      .contentDir = files::programFolder() + "content"});
    } catch (const std::runtime_error& error) {
        throw StartError(fmt::format("cannot start the app's own server: {}", error.what()));
    }
    platform::config().useLocalServer(local->url());
}

}  // namespace app
