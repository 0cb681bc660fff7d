#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "engine/Files.h"
#include "platform/desktop/LinkSocket.h"

namespace app {
namespace {

/// How long after an app has taken the folder it may take to listen for links: its window and its engine come first.
constexpr auto listenerDue = std::chrono::seconds(10);

std::string lockPath(const std::string& folder) {
    return folder + "/lock";
}

/// Why the folder, made when it is missing, cannot be written, or its lock opened for writing; none when they can.
std::error_code writeError(const std::string& folder) {
    const auto failed = [] { return std::error_code(errno, std::generic_category()); };
    if (!engine::files::createFolders(folder, engine::files::Access::OwnerOnly)) return failed();
    if (access(folder.c_str(), W_OK | X_OK) != 0) return failed();
    const std::string lock = lockPath(folder);
    if (access(lock.c_str(), F_OK) == 0 && access(lock.c_str(), R_OK | W_OK) != 0) return failed();
    return {};
}

}  // namespace

bool canWriteDataFolder(const std::string& folder) {
    return !writeError(folder);
}

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::error_code error = writeError(folder);
    if (!error) {
        _file = open(lockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (_file < 0) error.assign(errno, std::generic_category());
    }
    if (error) {
        throw DataFolderNotWritable(fmt::format("cannot write to the data folder {}: {}", folder, error.message()));
    }

    // A file system that has no locks is no reason not to start.
    if (flock(_file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(_file);
        throw DataFolderInUse(fmt::format("another Zumbo Math is already using the data folder {}", folder));
    }
}

DataFolderLock::~DataFolderLock() {
    close(_file);
}

std::unique_ptr<DataFolderLock> takeDataFolder(const std::string& folder, const std::string& link) {
    using platform::desktop::Handover;
    const auto deadline = std::chrono::steady_clock::now() + listenerDue;
    while (true) {
        try {
            return std::make_unique<DataFolderLock>(folder);
        } catch (const DataFolderInUse&) {
            // An app that has only just started holds the folder a moment before it listens.
            const Handover handover = link.empty() ? Handover::Refused : platform::desktop::sendLink(folder, link);
            if (handover == Handover::Taken) return nullptr;
            if (handover == Handover::Refused || std::chrono::steady_clock::now() > deadline) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace app
