#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "platform/Config.h"
#include "platform/desktop/Desktop.h"
#include "server/Server.h"

namespace app {

struct LaunchOptions {
    platform::Config config;
    /// A link that the app was started with; may be empty.
    std::string link;
    /// The device's keys when the program has read or made them already; otherwise the launch does.
    std::optional<platform::desktop::DeviceKeys> deviceKeys;
    /// The app's own server when the program has opened it already; otherwise the launch opens it if the
    /// configuration leaves a host to it.
    std::unique_ptr<server::Server> localServer;
};

/// Starts the app on a running engine, and sees it through the background and back. It dies with the engine, so a
/// test restarts the app by making a new one:
///
///     engine::Driver driver({.dataFolder = folder});
///     app::Application::launch();
///
/// Links are not handed to the desktop unless the program has installed its launcher.
class Application final : engine::Owner {
public:
    /// Prepares the data folder, starts the app's own server if a host is left to it, and runs the first scene.
    /// Call it once for each engine. Throws engine::StartError.
    static void launch(LaunchOptions options = {});

private:
    void start(LaunchOptions options);
    void onBackground();
    void onForeground();

    std::int64_t _backgroundTime = 0;
};

/// Acts on a link that another launch handed over, as on one that the app was started with: the screen on show
/// offers its page, or opens it.
void receiveLink(std::string_view link);

}  // namespace app
