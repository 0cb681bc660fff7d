#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <future>
#include <memory>
#include <utility>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/RoomToStart.h"
#include "app/Wiring.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "engine/Tasks.h"
#include "platform/AppInfo.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/LinkSocket.h"

namespace {

struct Arguments {
    engine::RuntimeOptions runtime{.title = platform::appName,
                                   .icon = "hd/icons/zumbo-math.png",
                                   .display = engine::DisplayKind::Window,
                                   .sound = true};
    app::LaunchOptions launch;
};

/// Writes a line for whoever started the app. A stream that cannot take it, such as a log on a full disk, is no
/// reason to end.
void say(std::FILE* stream, const std::string& line) {
    std::fputs((line + '\n').c_str(), stream);
}

/// Throws CLI::ParseError, also for --help and --version, and platform::ConfigError.
Arguments parse(CLI::App& command, int count, char** words) {
    Arguments arguments;
    std::string window = "1024x768";
    std::optional<std::string> configFile;
    arguments.runtime.dataFolder = platform::desktop::defaultDataFolder();

    command.add_option("--data-dir", arguments.runtime.dataFolder, "Where progress, settings and lessons are kept")
        ->type_name("DIR")
        ->capture_default_str();
    command.add_option("--window", window, "The window's size in pixels")->type_name("WxH")->capture_default_str();
    command.add_flag("--fullscreen", arguments.runtime.fullscreen, "Fill the screen");
    command.add_option("--config", configFile, "A JSON file of hosts, support contacts and links")->type_name("FILE");
    command.add_option("--link", arguments.launch.link, "A link to act on, such as a worksheet's")->type_name("URL");
    command.set_version_flag("--version", fmt::format("{} {}", platform::appName, platform::appVersion()));
    command.parse(count, words);

    const auto size = app::parseWindowSize(window);
    if (!size) throw CLI::ValidationError("--window", "give a size such as 1366x768, from 240 to 8192 pixels a side");
    if (arguments.runtime.dataFolder.empty()) throw CLI::ValidationError("--data-dir", "name a folder");
    arguments.runtime.window = *size;
    arguments.launch.link = app::linkFromDesktop(arguments.launch.link);
    if (configFile) arguments.launch.config = platform::Config::fromFile(*configFile);
    return arguments;
}

/// Shows, in a window, that the data folder cannot be written, until it can; false when the window is closed first.
bool showThatTheFolderCannotBeWritten(engine::RuntimeOptions options) {
    const std::string dataFolder = std::exchange(options.dataFolder, {});
    options.firstScreen = nullptr;
    engine::Runtime runtime(std::move(options));
    bool isWritable = false;
    app::waitUntilWritable(dataFolder, [&isWritable] {
        isWritable = true;
        engine::stage::quit();
    });
    runtime.run();
    return isWritable;
}

void run(Arguments arguments) {
    const std::string dataFolder = arguments.runtime.dataFolder;
    std::unique_ptr<app::DataFolderLock> lock;
    try {
        lock = app::takeDataFolder(dataFolder, arguments.launch.link);
    } catch (const app::DataFolderNotWritable&) {
        if (!showThatTheFolderCannotBeWritten(arguments.runtime)) throw;
        lock = app::takeDataFolder(dataFolder, arguments.launch.link);
    }
    if (!lock) {
        say(stdout, fmt::format("{}: the link went to the Zumbo Math that is open already", platform::packageName));
        return;
    }
    // On a disk too full to open the data, the window says so, and the app starts once room is made.
    const bool hasRoom = app::roomMissingToStart(dataFolder) == 0;
    // A first launch syncs the device's new keys to the disk while the window opens, not after, and the app's own
    // server opens its stores meanwhile.
    std::future<platform::desktop::DeviceKeys> deviceKeys;
    std::future<std::unique_ptr<server::Server>> localServer;
    if (hasRoom) {
        deviceKeys = std::async(std::launch::async, platform::desktop::readOrMakeDeviceKeys, dataFolder);
        localServer = std::async(std::launch::async, app::openLocalServer, std::cref(arguments.launch.config),
                                 std::filesystem::path(dataFolder));
    }
    // And what the first scene shows is read meanwhile.
    arguments.runtime.firstScreen = [window = arguments.runtime.window,
                                     fullscreen = arguments.runtime.fullscreen](const engine::Value& settings) {
        return app::firstSceneFiles(settings, window, fullscreen);
    };
    engine::Runtime runtime(std::move(arguments.runtime));
    platform::desktop::installLauncher();
    platform::desktop::installCamera();
    if (hasRoom) {
        arguments.launch.deviceKeys = deviceKeys.get();
        arguments.launch.localServer = localServer.get();
    }
    app::launchWhenThereIsRoom(std::move(arguments.launch));
    // Later launches with a link hand it over here, and end.
    // A link handed over comes from the user, who is then shown the app: a minimised one takes it only once restored.
    const platform::desktop::LinkListener links(dataFolder, [](std::string link) {
        engine::stage::bringToFront();
        engine::post([link = std::move(link)] { app::receiveLink(link); });
    });
    runtime.run();
}

int fail(const std::exception& error, int status) {
    say(stderr, fmt::format("{}: {}", platform::packageName, error.what()));
    return status;
}

}  // namespace

int main(int count, char** words) {
    CLI::App command("Zumbo Math: mathematics for young children.", platform::packageName);
    try {
        run(parse(command, count, words));
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return command.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(error, app::badArgumentStatus);
    } catch (const platform::ConfigError& error) {
        return fail(error, app::badArgumentStatus);
    } catch (const std::exception& error) {
        return fail(error, EXIT_FAILURE);
    }
}
