#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sodium.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/AppInfo.h"
#include "platform/Platform.h"
#include "platform/desktop/V4l2Camera.h"

using namespace engine;

namespace platform::desktop {
namespace {

constexpr std::size_t idBytes = 16;
constexpr std::size_t secretBytes = 32;

/// Random bytes in hexadecimal, made the first time and then read from the file. A guest's account belongs to the
/// identifier and its secret, so they are kept apart from the settings, which a sign-out wipes.
struct Random {
    std::string path;
    std::size_t byteCount;
    std::string value = {};
    bool isNew = false;
};

void loadOrMake(Random& random) {
    if (const auto stored = files::readIfPresent(random.path)) {
        if (stored->size() == 2 * random.byteCount &&
            stored->find_first_not_of("0123456789abcdef") == std::string::npos) {
            random.value = *stored;
            return;
        }
        files::setAside(random.path);
    }
    std::vector<unsigned char> bytes(random.byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    random.value = fmt::format("{:02x}", fmt::join(bytes, ""));
    random.isNew = true;
}

/// Those that were made are stored together, so that the folder reaches the disk once for both.
void storeNew(std::span<const Random> randoms) {
    std::vector<files::NewFile> made;
    for (const Random& random : randoms) {
        if (random.isNew) made.push_back({random.path, random.value});
    }
    if (!made.empty() && !files::write(made, files::Access::OwnerOnly))
        logWarning("cannot store the device's identifier and secret");
}

/// The machine that the app runs on.
class DesktopDevice final : public Device {
public:
    DesktopDevice(std::string id, std::string secret) : _id(std::move(id)), _secret(std::move(secret)) {
        uname(&_system);
    }

    std::string id() const override { return _id; }
    std::string secret() const override { return _secret; }
    std::string shortDescription() const override { return fmt::format("{} {}", _system.sysname, _system.machine); }

    std::string description() const override {
        return fmt::format("{} {} {}, {} cores, {} MB", _system.sysname, _system.release, _system.machine,
                           std::thread::hardware_concurrency(), SDL_GetSystemRAM());
    }

    bool isOnline() const override {
        ifaddrs* interfaces = nullptr;
        if (getifaddrs(&interfaces) != 0) return false;
        bool online = false;
        for (const ifaddrs* each = interfaces; each && !online; each = each->ifa_next) {
            const unsigned up = IFF_UP | IFF_RUNNING;
            online = each->ifa_addr && (each->ifa_flags & up) == up && !(each->ifa_flags & IFF_LOOPBACK) &&
                     (each->ifa_addr->sa_family == AF_INET || each->ifa_addr->sa_family == AF_INET6);
        }
        freeifaddrs(interfaces);
        return online;
    }

    float screenInches() const override {
        float dotsPerInch = 0;
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayDPI(0, &dotsPerInch, nullptr, nullptr) != 0 || dotsPerInch <= 0 ||
            SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            return 0;
        }
        return std::hypot(static_cast<float>(mode.w), static_cast<float>(mode.h)) / dotsPerInch;
    }

private:
    std::string _id;
    std::string _secret;
    utsname _system{};
};

std::filesystem::path absolutePathIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

/// How long the desktop's opener is given, in steps of 10 ms, to say that it found nothing to open a link with. One
/// that has found a browser may run for as long as the browser does, and is not waited for.
constexpr int openerVerdictSteps = 50;

/// Hands the link to the desktop's opener as one argument, with no shell in between, and waits a moment to hear
/// whether it failed: where there is no opener, or no browser, it ends at once with an error. The opener runs in a
/// process of its own that the system reaps, so that no process of the app waits on a browser.
bool openWithDesktop(const std::string& url) {
    const char* link = url.c_str();
    const pid_t child = fork();
    if (child == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            execlp("xdg-open", "xdg-open", link, static_cast<char*>(nullptr));
            _exit(127);
        }
        if (opener < 0) _exit(EXIT_FAILURE);
        for (int step = 0; step < openerVerdictSteps; ++step) {
            int status = 0;
            if (waitpid(opener, &status, WNOHANG) == opener) {
                _exit(WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
            }
            const timespec pause{.tv_sec = 0, .tv_nsec = 10'000'000};
            nanosleep(&pause, nullptr);
        }
        _exit(EXIT_SUCCESS);
    }
    if (child < 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    const bool isOpened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!isOpened) logWarning("no browser opened the link: the desktop's opener ended with {}", WEXITSTATUS(status));
    return isOpened;
}

class DesktopLauncher final : public Launcher {
    bool launch(const std::string& url) override { return openWithDesktop(url); }

    std::string downloadsFolder() const override {
        const auto home = absolutePathIn("HOME");
        auto config = absolutePathIn("XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = home / ".config";
        const auto folders = config.empty() ? std::nullopt : files::readIfPresent((config / "user-dirs.dirs").string());
        return downloadsFolderIn(folders.value_or(""), home.string());
    }
};

}  // namespace

DeviceKeys readOrMakeDeviceKeys(const std::string& dataFolder) {
    const std::filesystem::path folder(dataFolder);
    std::array<Random, 2> randoms{Random{(folder / "device-id").string(), idBytes},
                                  Random{(folder / "device-secret").string(), secretBytes}};
    for (Random& random : randoms) loadOrMake(random);
    storeNew(randoms);
    return {std::move(randoms[0].value), std::move(randoms[1].value)};
}

void installDevice(DeviceKeys keys) {
    services().device = std::make_unique<DesktopDevice>(std::move(keys.id), std::move(keys.secret));
}

void installDevice() {
    installDevice(readOrMakeDeviceKeys(files::writableFolder()));
}

void installLauncher() {
    services().launcher = std::make_unique<DesktopLauncher>();
}

void installCamera() {
    services().camera = makeV4l2Camera;
}

std::string downloadsFolderIn(std::string_view userFolders, const std::string& home) {
    if (home.empty()) return {};
    constexpr std::string_view key = "XDG_DOWNLOAD_DIR=\"";
    std::string folder = home + "/Downloads";
    for (std::string_view rest = userFolders; !rest.empty();) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.starts_with(key) || !line.ends_with('"')) continue;
        line = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/" alone is the home itself, which the file gives where there is no such folder.
        if (line.starts_with("$HOME/")) {
            folder = home + std::string(line.substr(5));
        } else if (line == "$HOME") {
            folder = home;
        } else if (line.starts_with('/')) {
            folder = std::string(line);
        }
    }
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
}

std::string defaultDataFolder() {
    if (const auto data = absolutePathIn("XDG_DATA_HOME"); !data.empty()) return data / packageName;
    if (const auto home = absolutePathIn("HOME"); !home.empty()) return home / ".local/share" / packageName;
    return {};
}

}  // namespace platform::desktop
