/*
 * Checks the file functions against a real folder: whole replacement of files, permissions, search
 * paths and names that try to leave their folder. A gate placed in the disk functions records each
 * step and can make a chosen one fail, which lets a test walk through each point of failure in
 * turn. The permission and search tests start a Driver with their own folders, because its options
 * name the data and package folders that are used.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/detail/DiskFaults.h"

using namespace engine;

namespace {

/// The steps taken on the disk, and the one, counted from 1, that fails.
std::vector<files::DiskStep> taken;
// With 0 no step fails, since the count has reached at least 1 when it is compared.
std::size_t failingStep = 0;

// The step is recorded before it is judged, so the failing one is in the list too. Returning false
// makes it fail.
bool noteStep(files::DiskStep step) {
    taken.push_back(step);
    return taken.size() != failingStep;
}

TEST(Files, FilesWrittenTogetherAreEachOldOrNewAndTheirFolderIsSyncedOnceForAll) {
    using enum files::DiskStep;
    const auto write = [](const TemporaryFolder& folder) {
        const std::string a = folder.path() + "a", b = folder.path() + "b";
        return files::write(std::vector<files::NewFile>{{a, "new a"}, {b, "new b"}}, files::Access::OwnerOnly);
    };
    {
        const TemporaryFolder folder(TemporaryFolder::Place::Disk);
        taken.clear();
        failingStep = 0;
        // The gate is in place only around the write under test, so that preparing the folder and
        // reading it back are neither counted nor failed.
        files::setDiskGate(noteStep);
        EXPECT_TRUE(write(folder));
        files::setDiskGate(nullptr);
        EXPECT_THAT(taken, testing::ElementsAre(Write, Sync, Rename, Write, Sync, Rename, SyncFolder));
        EXPECT_EQ(files::read(folder.path() + "b"), "new b");
    }
    // Seven steps are three for each of the two files and one for the folder they share. The
    // variable is the global that noteStep compares with, so the loop itself picks the step that
    // fails.
    for (failingStep = 1; failingStep <= 7; ++failingStep) {
        const TemporaryFolder folder(TemporaryFolder::Place::Disk);
        for (const char* name : {"a", "b"}) files::write(folder.path() + name, fmt::format("old {}", name));
        taken.clear();
        files::setDiskGate(noteStep);
        EXPECT_FALSE(write(folder)) << failingStep;
        files::setDiskGate(nullptr);
        // A file whose step failed is left as it was; the other goes on to be new.
        const std::size_t failedFile = failingStep <= 3 ? 0 : failingStep <= 6 ? 1 : 2;
        for (std::size_t file = 0; file < 2; ++file) {
            const std::string name(1, static_cast<char>('a' + file));
            EXPECT_EQ(files::read(folder.path() + name), (file == failedFile ? "old " : "new ") + name) << failingStep;
        }
        // A failed write leaves no file of its own behind beside the two.
        EXPECT_THAT(files::list(folder.path()), testing::ElementsAre(folder.path() + "a", folder.path() + "b"));
    }
}

TEST(Files, AnOlderDataFolderAndAllThatItHoldsAreKeptToTheirOwnerAtTheStart) {
    const TemporaryFolder data(TemporaryFolder::Place::Disk);
    const std::string deep = data.path() + "common_resource/images/";
    ASSERT_TRUE(files::createFolders(deep));
    ASSERT_TRUE(files::write(data.path() + "db.sqlite", "rows"));
    ASSERT_TRUE(files::write(deep + "a.png", "picture"));
    // The link leads out of the data folder, to a file whose mode must not change when the folder
    // is tightened.
    ASSERT_EQ(symlink("/etc/hostname", (data.path() + "link").c_str()), 0);
    for (const auto& [path, mode] :
         {std::pair{data.path(), 0755}, {deep, 0777}, {deep + "a.png", 0666}, {data.path() + "db.sqlite", 0644}}) {
        // The modes are set by chmod after creation, since a mode given on creation would be
        // narrowed by the process's umask.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    const auto modeOf = [](const std::string& path) {
        struct stat status {};
        // lstat reports on the link itself and does not follow it. The mask drops the file type
        // and keeps the permission bits.
        lstat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    const mode_t linkedMode = modeOf("/etc/hostname");
    { const Driver driver(RuntimeOptions{.dataFolder = data.path()}); }
    EXPECT_EQ(modeOf(data.path()), 0700U);
    EXPECT_EQ(modeOf(deep), 0700U);
    EXPECT_EQ(modeOf(data.path() + "common_resource"), 0700U);
    EXPECT_EQ(modeOf(deep + "a.png"), 0600U);
    EXPECT_EQ(modeOf(data.path() + "db.sqlite"), 0600U);
    EXPECT_EQ(modeOf("/etc/hostname"), linkedMode) << "a link is not followed";
}

TEST(Files, ThePackageIsLookedIntoOnceAndTheDataFolderEachTime) {
    const TemporaryFolder package;
    const std::string data = package.path() + "data/";
    const Driver driver(RuntimeOptions{.packageFolder = package.path(), .dataFolder = data});
    files::setSearchPaths({"data", "images"});
    ASSERT_TRUE(files::createFolders(package.path() + "images/"));
    ASSERT_TRUE(files::write(package.path() + "images/kept.png", "picture"));

    // This miss comes before the file exists. If it were remembered for the data folder, the
    // download written next would not be found.
    EXPECT_EQ(files::resolve("new.png"), "");
    ASSERT_TRUE(files::write(data + "new.png", "download"));
    EXPECT_EQ(files::resolve("new.png"), data + "new.png") << "a file that the app writes is found at once";
    EXPECT_EQ(files::resolve("kept.png"), package.path() + "images/kept.png");
    // The file was resolved once before, so its path is still given after it is gone from the
    // disk.
    ASSERT_TRUE(files::remove(package.path() + "images/kept.png"));
    EXPECT_EQ(files::resolve("kept.png"), package.path() + "images/kept.png")
        << "the package does not change while the app runs";
}

TEST(Files, ANameThatContentGivesStaysInItsFolder) {
    // A name may go up as long as it stays inside: "./images/../images/apple.png" comes out as
    // "pack/images/apple.png". "audios/a/../../../x.mp3" goes down two folders and up three, so it
    // has no result. A leading slash does not make the name absolute.
    const std::pair<const char*, std::optional<std::string>> cases[]{
        {"images/apple.png", "pack/images/apple.png"},
        {"./images/../images/apple.png", "pack/images/apple.png"},
        {"/images/apple.png", "pack/images/apple.png"},
        {"//etc/passwd", "pack/etc/passwd"},
        {"../../../../x.png", std::nullopt},
        {"images/../../x.png", std::nullopt},
        {"audios/a/../../../x.mp3", std::nullopt},
        {"/../x.png", std::nullopt},
        {"..", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(files::inFolder("pack/", name), expected) << name;
        // Without a folder, the name is one for the search paths, which it may not leave either.
        EXPECT_EQ(files::inFolder("", name).has_value(), expected.has_value()) << name;
    }
}

}  // namespace
