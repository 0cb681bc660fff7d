#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/DataFolderLock.h"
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

/// Runs this test again in a user and mount namespace of its own, where `insideKey` names a folder on which it may
/// mount a file system; false where the system offers no such namespace.
bool runAgainInANamespace() {
    if (std::system("unshare --user --map-root-user --mount true 2>/dev/null") != 0) return false;
    const TemporaryFolder parent;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command =
        fmt::format("{}={}disk unshare --user --map-root-user --mount {} --gtest_filter={}.{}", insideKey,
                    parent.path(), self, testing::UnitTest::GetInstance()->current_test_info()->test_suite_name(),
                    testing::UnitTest::GetInstance()->current_test_info()->name());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return true;
}

TEST(FullDisk, AStartOnADiskTooFullToOpenTheDataSaysSoInTheLastLanguageAndGoesOnOnceThereIsRoom) {
    if (const char* disk = std::getenv(insideKey)) {
        std::filesystem::create_directories(disk);
        ASSERT_EQ(mount("tmpfs", disk, "tmpfs", 0, "size=4m"), 0) << std::strerror(errno);
        const std::string filler = std::string(disk) + "/filler";
        return startOnAFullDisk(disk, {[filler] { fill(filler); }, [filler] { std::filesystem::remove(filler); }});
    }
    if (runAgainInANamespace()) return;
    // Where no small disk can be mounted, the app is told that the disk holds no more than that.
    const TemporaryFolder disk;
    startOnAFullDisk(disk.path(), {[] { kqhelper::utils::pretendFreeBytes(leftFree); },
                                   [] { kqhelper::utils::pretendFreeBytes(std::nullopt); }});
    kqhelper::utils::pretendFreeBytes(std::nullopt);
}

/// How the data folder is made read-only, and writable again.
struct Rights {
    std::function<void()> takeAway;
    std::function<void()> giveBack;
};

void startOnAReadOnlyFolder(const std::string& folder, const Rights& rights) {
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        SCOPED_TRACE(language);
        std::string title, instruction;
        {
            // The language that the parent chose last time, and what the window says in it.
            Driver driver({.dataFolder = folder});
            kqhelper::language::setDisplayLangId(language);
            title = kqhelper::language::getDisplayTextForKey("storage.readonly.title");
            instruction = kqhelper::language::formatDisplayText("storage.readonly.instruction", {folder});
        }
        rights.takeAway();
        ASSERT_FALSE(app::canWriteDataFolder(folder));
        const char* shots = std::getenv(shotsKey);
        // The engine's own data lie elsewhere, as the app's do while it waits.
        Driver driver({.display = shots ? DisplayKind::Offscreen : DisplayKind::None});
        bool goesOn = false;
        app::waitUntilWritable(folder, [&goesOn] { goesOn = true; });
        driver.wait(3);
        ASSERT_TRUE(driver.find<KQConnectionPopup>()) << driver.describe();
        EXPECT_TRUE(driver.findText(title));
        EXPECT_EQ(driver.find("lb.connection.instruction")->getShownText(), instruction);
        if (shots) driver.savePng(fmt::format("{}/read-only-{}.png", shots, static_cast<int>(language)));

        // "Try again" on a folder that still cannot be written says so again.
        ASSERT_TRUE(driver.tap("button_retry"));
        driver.wait(1);
        EXPECT_TRUE(driver.find<KQConnectionPopup>());
        EXPECT_FALSE(goesOn);
        rights.giveBack();
        EXPECT_TRUE(driver.waitUntil([&goesOn] { return goesOn; }, 5));
    }
}

TEST(ReadOnlyFolder, AStartOnADataFolderThatCannotBeWrittenSaysSoInTheLastLanguageAndGoesOnOnceItCan) {
    if (const char* disk = std::getenv(insideKey)) {
        std::filesystem::create_directories(disk);
        ASSERT_EQ(mount("tmpfs", disk, "tmpfs", 0, "size=4m"), 0) << std::strerror(errno);
        const auto remount = [disk](unsigned long flags) {
            return [disk, flags] {
                ASSERT_EQ(mount(nullptr, disk, nullptr, MS_REMOUNT | flags, nullptr), 0) << std::strerror(errno);
            };
        };
        return startOnAReadOnlyFolder(std::string(disk) + "/data/", {remount(MS_RDONLY), remount(0)});
    }
    if (runAgainInANamespace()) return;
    // Elsewhere the folder's own rights, which a user other than root heeds.
    const TemporaryFolder parent;
    const std::string folder = parent.path() + "data/";
    using std::filesystem::perms;
    startOnAReadOnlyFolder(folder,
                           {[folder] { std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec); },
                            [folder] { std::filesystem::permissions(folder, perms::owner_all); }});
}

}  // namespace
