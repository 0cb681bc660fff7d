#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/RoomToStart.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Zip.h"
#include "core/popups/KQConnectionPopup.h"
#include "engine/Driver.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

/// Set in the copy of the test that runs in a namespace of its own, where it may mount a file system and fill it.
constexpr const char* insideKey = "ZUMBO_FULL_DISK_INSIDE";
/// A folder for the pictures of the popup, when one is named.
constexpr const char* shotsKey = "ZUMBO_FULL_DISK_SHOTS";

const std::string worksheetLink = "https://link.zumbo.example/wsv1k2";

/// What is left free on the small disk: a start has failed with this much since its stores could not open.
constexpr off_t leftFree = 40 << 10;

/// Takes all the room of the disk but `leftFree`.
void fill(const std::string& file) {
    struct statvfs disk {};
    ASSERT_EQ(statvfs(std::filesystem::path(file).parent_path().c_str(), &disk), 0);
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(descriptor, 0);
    const off_t room = static_cast<off_t>(disk.f_bavail * disk.f_frsize);
    EXPECT_EQ(posix_fallocate(descriptor, 0, room - leftFree), 0);
    close(descriptor);
}

/// Points standard error, for as long as it lives, at a device that is always full: a family's log of the app may lie
/// on the full disk too.
class LogOnAFullDisk {
public:
    LogOnAFullDisk() {
        std::fflush(stderr);
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0) return;
        dup2(full, STDERR_FILENO);
        close(full);
    }
    LogOnAFullDisk(const LogOnAFullDisk&) = delete;
    LogOnAFullDisk& operator=(const LogOnAFullDisk&) = delete;
    ~LogOnAFullDisk() {
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }

private:
    int _saved = dup(STDERR_FILENO);
};

/// How the disk is filled and room made on it again.
struct Disk {
    std::function<void()> fill;
    std::function<void()> makeRoom;
};

void startOnAFullDisk(const std::string& root, const Disk& disk) {
    const std::string folder = root + "/data/";
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        SCOPED_TRACE(language);
        {
            // The language that the parent chose last time.
            Driver driver({.dataFolder = folder});
            app::launchWhenThereIsRoom({});
            driver.wait(0.5f);
            kqhelper::language::setDisplayLangId(language);
        }
        disk.fill();
        const LogOnAFullDisk log;
        const char* shots = std::getenv(shotsKey);
        Driver driver({.display = shots ? DisplayKind::Offscreen : DisplayKind::None, .dataFolder = folder});
        app::launchWhenThereIsRoom({});
        driver.wait(3);
        const Scene* waiting = stage::running();
        ASSERT_TRUE(driver.find<KQConnectionPopup>()) << driver.describe();
        using kqhelper::language::getDisplayTextForKey;
        EXPECT_TRUE(driver.findText(getDisplayTextForKey("storage.start.title")));
        EXPECT_EQ(driver.find("lb.connection.instruction")->getShownText(),
                  kqhelper::language::formatDisplayText("storage.start.instruction", {1}));
        if (shots) driver.savePng(fmt::format("{}/full-disk-{}.png", shots, static_cast<int>(language)));

        // A link handed over meanwhile waits for the start, and room made while the popup is up is found without a
        // touch.
        app::receiveLink(worksheetLink);
        disk.makeRoom();
        EXPECT_TRUE(
            driver.waitUntil([&] { return stage::running() != waiting && !driver.find<KQConnectionPopup>(); }, 5));
        driver.wait(1);
        EXPECT_EQ(TWDefault::getInstance()->getStringForKey("key.qrcode.scan.received"), worksheetLink);
    }
}

TEST(FullDisk, AStartOnADiskTooFullToOpenTheDataSaysSoInTheLastLanguageAndGoesOnOnceThereIsRoom) {
    if (const char* disk = std::getenv(insideKey)) {
        std::filesystem::create_directories(disk);
        ASSERT_EQ(mount("tmpfs", disk, "tmpfs", 0, "size=4m"), 0) << std::strerror(errno);
        const std::string filler = std::string(disk) + "/filler";
        return startOnAFullDisk(disk, {[filler] { fill(filler); }, [filler] { std::filesystem::remove(filler); }});
    }
    if (std::system("unshare --user --map-root-user --mount true 2>/dev/null") != 0) {
        // Where no small disk can be mounted, the app is told that the disk holds no more than that.
        const TemporaryFolder disk;
        startOnAFullDisk(disk.path(), {[] { kqhelper::utils::pretendFreeBytes(leftFree); },
                                       [] { kqhelper::utils::pretendFreeBytes(std::nullopt); }});
        kqhelper::utils::pretendFreeBytes(std::nullopt);
        return;
    }
    const TemporaryFolder parent;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command =
        fmt::format("{}={}disk unshare --user --map-root-user --mount {} --gtest_filter={}.{}", insideKey,
                    parent.path(), self, testing::UnitTest::GetInstance()->current_test_info()->test_suite_name(),
                    testing::UnitTest::GetInstance()->current_test_info()->name());
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
