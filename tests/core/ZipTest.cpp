/*
 * Checks how archives are unpacked: what is written, what is refused, and what remains on disk
 * after a refusal, a full disk or a crash. The tests make small archives in the driver's writable
 * folder, unpack them, and list the folders afterwards. unzip adds to the folder that is there,
 * while unzipReplacing puts the archive in place of its whole content. Some tests change state
 * beyond the fixture, such as the umask, the file size limit or the pretended free space, and set
 * it back before they go on.
 */
#include "core/kqhelper/Zip.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Shortage.h"
#include "tests/core/StoredZip.h"

using namespace engine;
using namespace kqhelper::utils;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Zip : public testing::Test {
protected:
    // The counter gives each archive its own name, so a test can hold several at once.
    std::string archive(const ZipEntries& entries) {
        const std::string path = fmt::format("{}{}.zip", root, ++_count);
        writeStoredZip(path, entries);
        return path;
    }

    // A stored entry lies in the file byte for byte, so "sound" can be found there and turned into
    // "wound". The size still fits, but the checksum does not.
    std::string damaged() {
        const std::string path = archive({{"a.txt", "sound"}});
        std::string bytes = *files::read(path);
        bytes[bytes.find("sound")] = 'w';
        files::write(path, bytes);
        return path;
    }

    // Has to come first: members are built in this order, and root asks for the folder that the
    // driver provides.
    Driver driver;
    const std::string root = files::writableFolder();
    const std::string out = root + "deep/out/";

private:
    int _count = 0;
};

TEST_F(Zip, MakesFoldersAndReplacesOnlyItsOwnFiles) {
    EXPECT_TRUE(unzip(archive({}), out));
    EXPECT_FALSE(unzipReplacing(archive({}), out)) << "an empty archive replaces nothing";
    // Unpacking nothing succeeds with unzip, but does not create the folder.
    EXPECT_FALSE(files::isFolder(out));
    // "..d.txt" only begins with two dots and is an ordinary name, not a way out of the folder.
    EXPECT_TRUE(unzip(archive({{"a/", ""}, {"a/b.txt", "old"}, {"c/..d.txt", "kept"}}), out));
    EXPECT_TRUE(unzip(archive({{"a/b.txt", std::string(20'000, 'n')}}), out));
    EXPECT_EQ(files::read(out + "a/b.txt"), std::string(20'000, 'n'));
    EXPECT_EQ(files::read(out + "c/..d.txt"), "kept");
}

TEST_F(Zip, NoEntryLeavesTheFolder) {
    // The names climb at once, climb after going down, use the other separator, start from the
    // root, end as a folder, or are far too long. The list of the parent must stay empty, so not
    // even the target folder may be made.
    for (const std::string& name : std::vector<std::string>{"../evil", "a/../../evil", "..\\evil", root + "deep/evil",
                                                            "../evil/", std::string(600, 'x')}) {
        EXPECT_FALSE(unzip(archive({{name, "x"}}), out)) << name;
        EXPECT_THAT(files::list(root + "deep/"), IsEmpty()) << name;
    }
}

TEST_F(Zip, RefusesWhatIsDamagedOrTooLargeAndLeavesNoPartOfIt) {
    files::write(root + "text.zip", "no archive");
    EXPECT_FALSE(unzip(root + "text.zip", out));
    EXPECT_FALSE(unzip(root + "absent.zip", out));
    EXPECT_FALSE(unzip(damaged(), out));
    // One byte more than the limit allows.
    EXPECT_FALSE(unzip(archive({{"big", std::string(101, 'x')}}), out, {.bytes = 100}));
    EXPECT_FALSE(unzip(archive({{"a", ""}, {"b", ""}}), out, {.entries = 1}));
    // With no time allowed the limit is used up from the start.
    EXPECT_FALSE(unzip(archive({{"a", ""}, {"b", ""}}), out, {.time = std::chrono::milliseconds(0)}));
    ZipEntries many;
    // Counts up to and including 5000, which makes 5001 entries.
    for (int index = 0; index <= 5'000; ++index) many.emplace_back(std::to_string(index), "");
    EXPECT_FALSE(unzip(archive(many), out)) << "more entries than any archive of the course holds";
    // Covers all the attempts above, including those whose first entry was sound.
    EXPECT_THAT(files::list(out), IsEmpty());
}

TEST_F(Zip, WhatItSaysItHoldsIsCheckedAgainstTheCapBeforeAnythingIsWritten) {
    // Zeros deflate to almost nothing: an archive of a few kilobytes that says it holds four megabytes, after a small
    // file that would be written before the zeros were found too many.
    const std::string bomb = root + "bomb.zip";
    zipFile file = zipOpen(bomb.c_str(), APPEND_STATUS_CREATE);
    const std::string zeros(4 << 20, '\0');
    for (const auto& [name, bytes] : {std::pair<const char*, std::string_view>{"first", "small"}, {"zeros", zeros}}) {
        zipOpenNewFileInZip(file, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION);
        zipWriteInFileInZip(file, bytes.data(), bytes.size());
        zipCloseFileInZip(file);
    }
    zipClose(file, nullptr);
    // Makes sure that the archive itself is far below the cap, so the refusal can only come from
    // what it unpacks to.
    ASSERT_LT(files::sizeOf(bomb).value_or(0), 64 << 10);

    // The cap is 1,048,576 bytes. Each half has 614,400 and the two together 1,228,800, which is
    // exactly the limit in the last check, so a total equal to the limit is accepted.
    constexpr UnzipLimits cap{.bytes = 1 << 20};
    // Each entry is within the cap, but not the two together.
    const std::string twoHalves = archive({{"a", std::string(600 << 10, 'a')}, {"b", std::string(600 << 10, 'b')}});
    for (const std::string& path : {bomb, twoHalves}) {
        EXPECT_FALSE(unzip(path, out, cap)) << path;
        EXPECT_FALSE(unzipReplacing(path, out, cap)) << path;
        EXPECT_THAT(files::list(out), IsEmpty()) << path;
    }
    EXPECT_TRUE(unzip(twoHalves, out, {.bytes = 1200 << 10}));
}

TEST_F(Zip, OneThatSaysItHoldsFarMoreThanItsFileIsRefusedBeforeAnythingIsWrittenAndAsksForNoRoom) {
    // 3.3 MB that deflate to some 60 times less: well within the cap, and no tighter than text, but no archive of
    // the course packs a tenth as tight. A limit of several hundred times would take it.
    std::string text;
    // The fixed seed gives the same bytes in each run and so keeps the ratio between the two
    // bounds asserted below. Each round adds one varied byte and 164 equal ones, 165 * 20,000 =
    // 3,300,000 in all.
    std::minstd_rand random(1);
    for (int i = 0; i < 20'000; ++i) text += static_cast<char>(random()) + std::string(164, 'a');
    const std::string bomb = root + "bomb.zip";
    writeDeflatedZip(bomb, {{"first", "small"}, {"text", text}});
    const double timesPacked = static_cast<double>(text.size()) / static_cast<double>(*files::sizeOf(bomb));
    ASSERT_GT(timesPacked, 50);
    ASSERT_LT(timesPacked, 70);
    EXPECT_FALSE(unzip(bomb, out));
    EXPECT_FALSE(unzipReplacing(bomb, out));
    EXPECT_THAT(files::list(out), IsEmpty());
    // Nor would the room that it says it needs be asked for.
    files::takeShortage();
    // With 1 MB free the 3.3 MB would not fit, so a check of the room made first would note a
    // shortage. The answer has to be OverCap, with nothing noted.
    pretendFreeBytes(1 << 20);
    EXPECT_EQ(fitTogether({{bomb, out}}, out, UnzipLimits{}.bytes), kqhelper::utils::Fit::OverCap);
    pretendFreeBytes(std::nullopt);
    EXPECT_FALSE(files::takeShortage());
    // A limit of 0 turns the check of the ratio off, and the same archive then unpacks.
    EXPECT_TRUE(unzip(bomb, out, {.timesPacked = 0})) << "it is refused for that alone";
}

TEST_F(Zip, WhatComesOutIsForItsOwnerAloneWhateverTheUmask) {
    // With a umask of 0 the system takes no permission away, so the modes found below are those
    // that the unpacking itself asked for.
    const mode_t usual = umask(0);
    const std::string path = archive({{"a/b.txt", "x"}, {"c.txt", "y"}});
    const bool unpacked = unzip(path, out) && unzipReplacing(path, root + "replaced/");
    // Put back before the assertion, which leaves the test when it fails.
    umask(usual);
    ASSERT_TRUE(unpacked);
    const auto modeOf = [](const std::string& file) {
        struct stat status {};
        stat(file.c_str(), &status);
        // Keeps the permission bits and drops those that tell the type of the file.
        return status.st_mode & 07777;
    };
    for (const std::string& folder : {out, root + "replaced/"}) {
        EXPECT_EQ(modeOf(folder + "a"), 0700U) << folder;
        EXPECT_EQ(modeOf(folder + "a/b.txt"), 0600U) << folder;
        EXPECT_EQ(modeOf(folder + "c.txt"), 0600U) << folder;
    }
    EXPECT_EQ(modeOf(root + "replaced"), 0700U);
}

/// Unpacks with the process allowed to write no file larger than 100 bytes.
bool unzipWithFilesOf100Bytes(const std::string& path, const std::string& folder) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers only the soft limit. The hard one stays, so the process may raise the soft limit
    // again afterwards.
    const rlimit tight{100, usual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // unzip can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool succeeded = unzip(path, folder);
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &usual);
    return succeeded;
}

TEST_F(Zip, AFullDiskIsAFailure) {
    const std::string path = archive({{"a.txt", std::string(500, 'x')}});
    EXPECT_FALSE(unzipWithFilesOf100Bytes(path, out));
    // The first 100 bytes could be written, and that partial file has to be gone as well.
    EXPECT_THAT(files::list(out), IsEmpty());
}

// A file larger than the process may write fails as well, but is no want of room.
TEST_F(Zip, ADiskWithNoRoomIsNotedWithTheRoomThatTheArchiveNeeds) {
    // Takes away a shortage noted earlier, so that the one read below comes from this test.
    files::takeShortage();
    const std::string path = archive({{"a.txt", std::string(500, 'x')}, {"b.txt", std::string(1500, 'y')}});
    // The folder is made by hand so that a link can wait at the name under which "b.txt" is
    // written before it gets its own.
    files::createFolders(out);
    // The system's device that is always full.
    ASSERT_EQ(symlink("/dev/full", (out + "b.txt.unpacking").c_str()), 0);
    EXPECT_FALSE(unzip(path, out));
    EXPECT_FALSE(files::exists(out + "b.txt"));
    const auto shortage = files::takeShortage();
    ASSERT_TRUE(shortage);
    EXPECT_EQ(shortage->path, path);
    // 500 + 1500: the room for the whole archive, though "a.txt" did fit.
    EXPECT_EQ(shortage->neededBytes, 2000);

    // Removes the link together with the folder, so the second attempt meets the size limit and
    // not the full device.
    files::remove(out);
    EXPECT_FALSE(unzipWithFilesOf100Bytes(path, out));
    EXPECT_FALSE(files::takeShortage());
}

TEST_F(Zip, AReplacingUnpackPutsInTheWholeArchiveOrNothing) {
    ASSERT_TRUE(unzipReplacing(archive({{"a/b.txt", "old"}, {"c.txt", "old"}}), out));
    files::write(out + "mine.txt", "mine");
    // The second archive has two sound entries before the bad one, and neither of them may appear.
    const std::string refused[]{damaged(), archive({{"c.txt", "new"}, {"d.txt", "new"}, {"../evil", "x"}}),
                                root + "absent.zip"};
    for (const std::string& path : refused) {
        EXPECT_FALSE(unzipReplacing(path, out)) << path;
        EXPECT_THAT(files::list(out), ElementsAre(out + "a/", out + "c.txt", out + "mine.txt")) << path;
        EXPECT_EQ(files::read(out + "c.txt"), "old") << path;
        // Nothing may be left beside the folder either, where a new one is prepared.
        EXPECT_THAT(files::list(root + "deep/"), ElementsAre(out)) << path;
    }
    EXPECT_TRUE(unzipReplacing(archive({{"c.txt", "new"}}), out));
    // "a/" and "mine.txt" are gone: whatever the new archive lacks does not survive, even if no
    // archive brought it.
    EXPECT_THAT(files::list(out), ElementsAre(out + "c.txt"));
    // The old content is removed on a worker.
    driver.step();
    EXPECT_THAT(files::list(root + "deep/"), ElementsAre(out));
}

TEST_F(Zip, WhatACrashLeftBesideAFolderIsClearedAndASetAsideFolderComesBack) {
    const std::string deep = root + "deep/";
    // A fresh folder cut short; the old one after the swap; and where two folders cannot be swapped, the old one set
    // aside, alone or with the new one in its place.
    for (const char* name : {"a.unpacking-1x2y3z/", "b/", "b.unpacking-4x5y6z/", "c.unpacking-7x8y9z.old/", "d/",
                             "d.unpacking-0a1b2c.old/", "e/"}) {
        files::createFolders(deep + name);
        // Each file holds the name of its first folder, so its content tells later where it came
        // from.
        files::write(deep + name + "kept.txt", name);
    }
    files::write(deep + "f.unpacking-9z8y7x", "a file");
    removeUnpackingLeftovers(deep);
    // "a" and "b" lose their leftovers. "c" had no folder in its place and gets the old one back,
    // while "d" has a new one and its old one goes. The last entry is a file and not a folder, so
    // it stays.
    EXPECT_THAT(files::list(deep),
                ElementsAre(deep + "b/", deep + "c/", deep + "d/", deep + "e/", deep + "f.unpacking-9z8y7x"));
    EXPECT_EQ(files::read(deep + "c/kept.txt"), "c.unpacking-7x8y9z.old/");
    EXPECT_EQ(files::read(deep + "d/kept.txt"), "d/");
}

TEST_F(Zip, AListStopsAtItsFirstFailureAndReportsOnce) {
    Owner owner;
    std::vector<bool> reports;
    const auto record = [&](bool succeeded) { reports.push_back(succeeded); };
    // An empty list succeeds, and reports so before the driver makes a step.
    unzipAsync(owner, {}, record);
    unzipAsync(owner, {{archive({{"1", ""}}), out}, {damaged(), out}, {archive({{"3", ""}}), out}}, record);
    EXPECT_THAT(reports, ElementsAre(true));
    driver.step(3);
    EXPECT_THAT(reports, ElementsAre(true, false));
    // The first archive stays unpacked, the damaged second ends the list, and the third is not
    // begun.
    EXPECT_THAT(files::list(out), ElementsAre(out + "1"));
}

TEST_F(Zip, ReadsTheFirstEntryFromMemory) {
    const std::string bytes = *files::read(archive({{"a.json", "{}"}, {"b.json", "[]"}}));
    EXPECT_EQ(unzipJson(bytes), "{}");
    // The entry has two bytes and the limit is one.
    EXPECT_EQ(unzipJson(bytes, 1), std::nullopt);
    EXPECT_EQ(unzipJson(*files::read(damaged())), std::nullopt);
    // The last "PK" starts the record that closes a zip archive. Each cut up to there loses that
    // record whole, and none of them may pass as an archive.
    const std::size_t closingRecord = bytes.rfind("PK");
    for (std::size_t size = 0; size <= closingRecord; ++size) {
        EXPECT_EQ(unzipJson(bytes.substr(0, size)), std::nullopt) << size;
    }
}

}  // namespace
