// The content client against a server that names other hosts, and against archives that must be refused whole.
#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/Files.h"
#include "services/content/AppInfo.h"
#include "services/content/LoadCommon.h"
#include "tests/core/StoredZip.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;
using testing::IsEmpty;

namespace {

// Goes through a file because writeStoredZip writes to a path. The bytes come back as a string, so
// that a test can alter them before the scripted server sends them.
std::string zipOf(const ZipEntries& entries) {
    const TemporaryFolder folder;
    writeStoredZip(folder.path() + "a.zip", entries);
    return contentsOf(folder.path() + "a.zip");
}

/// Each file below the folder, by its path in it, with its bytes.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // A folder counts as an entry with "/" for its bytes, so that even an empty folder left
        // behind makes two such maps differ.
        found[std::filesystem::relative(entry.path(), folder)] = entry.is_directory() ? "/" : contentsOf(entry.path());
    }
    return found;
}

class Hostile : public ServicesFixture {
protected:
    // The content chain runs against the fixture's own server first, which leaves "common"
    // installed and gives the version to count up from. Only then is the app pointed at the
    // scripted server.
    Hostile() {
        runContentChain();
        _version = installedVersion();
        useServerAt(content.url());
    }

    /// Offers the archive at the address through the app information, and lets the client fetch and unpack it.
    bool installs(const std::string& address, const std::string& bytes) {
        {
            // The lock ends before the requests start. The server's handler takes the same mutex,
            // so holding it while waiting for the answer would block both sides.
            const std::scoped_lock lock(_mutex);
            // The version rises with every call, refused or not, so that no offer repeats the
            // version of an earlier one.
            _info = fmt::format(R"({{"common_resource": {{"version_common": {}, "path_common": "{}"}}}})", ++_version,
                                address);
            _archive = bytes;
        }
        EXPECT_TRUE(succeeds([&](auto done) { kq::api::AppInfo::call(owner, outcomeTo(done)); }));
        return succeeds([&](auto done) {
            kq::api::LoadCommon::call(owner,
                                      [&, done](bool ok, bool isRefused) {
                                          _wasRefused = isRefused;
                                          done(ok);
                                      },
                                      {});
        });
    }

    static int installedVersion() { return settings().getIntegerForKey(kq::api::LoadCommon::installedVersionKey); }
    static std::string common() { return files::writableFolder() + "common_resource"; }

    /// What lies beside the folder but the archive and what was there before.
    static std::vector<std::string> besideIt() {
        std::vector<std::string> names = files::list(files::writableFolder());
        // Drops every name without ".unpacking-", so the result is empty when no half-unpacked
        // folder remains.
        std::erase_if(names, [](const std::string& name) { return name.find(".unpacking-") == std::string::npos; });
        return names;
    }

    // Guards the three strings below, which the test writes and the server's handler reads. The
    // fetch counter is atomic instead, as the tests read it without the lock.
    std::mutex _mutex;
    std::string _info, _archive, _redirect;
    int _version = 0;
    std::atomic<int> _fetches = 0;
    /// Whether the last install that failed was refused, rather than found no server.
    bool _wasRefused = false;
    // Declared last, so that the members its handler uses are built before it and outlive it. The
    // path holds no query, so "/moved.zip?device_id=..." is redirected too. Any path but the two
    // archives' gets the app information.
    const ScriptedServer content{[this](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(_mutex);
        if (request.path == "/moved.zip") return response.set_redirect(_redirect);
        if (request.path == "/common.zip") ++_fetches;
        response.body = request.path == "/common.zip" ? _archive : server::zipOneFile("a", _info);
    }};
};

// The other server would hand out a valid archive, so a client that followed a wrong address would
// show it twice: in the installed config.json and in the count of requests.
TEST_F(Hostile, TheCommonResourcesComeOnlyFromTheFilesHost) {
    std::atomic<int> askedElsewhere = 0;
    const ScriptedServer elsewhere([&](const httplib::Request&, httplib::Response& response) {
        ++askedElsewhere;
        response.body = zipOf({{"config.json", "elsewhere"}});
    });
    const std::string otherHost = elsewhere.url().substr(std::string("http://").size());
    {
        const std::scoped_lock lock(_mutex);
        _redirect = elsewhere.url() + "/common.zip";
    }
    const auto refusedDownload = [](const std::string& address) { return "refused to download \"" + address + "\""; };
    const std::tuple<std::string, std::string, std::string> cases[]{
        {"another port", elsewhere.url() + "/common.zip", refusedDownload(elsewhere.url() + "/common.zip")},
        {"another host behind a user name", content.url() + "@" + otherHost + "/common.zip",
         refusedDownload(content.url() + "@" + otherHost + "/common.zip")},
        {"no scheme", otherHost + "/common.zip", refusedDownload(otherHost + "/common.zip")},
        {"no scheme but two slashes", "//" + otherHost + "/common.zip",
         refusedDownload("//" + otherHost + "/common.zip")},
        {"a redirect to another host", "/moved.zip",
         "refused the redirect of \"" + content.url() + "/moved.zip\" to \"" + elsewhere.url() + "/common.zip\""},
        {"a path", "/common.zip", ""},
        {"the files host in full", content.url() + "/common.zip", ""},
    };
    // The refused cases have to come first: they expect the "common" of the constructor's install,
    // which the first allowed case replaces with its own name.
    for (const auto& [name, address, refusal] : cases) {
        const bool allowed = refusal.empty();
        const int before = installedVersion();
        testing::internal::CaptureStderr();
        EXPECT_EQ(installs(address, zipOf({{"config.json", name}})), allowed) << name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(files::read(common() + "/config.json"), allowed ? name : "common") << name;
        EXPECT_EQ(installedVersion(), allowed ? _version : before) << name;
        if (!allowed) {
            EXPECT_THAT(log, testing::HasSubstr(refusal)) << name;
            EXPECT_TRUE(_wasRefused) << name;
        }
    }
    EXPECT_EQ(askedElsewhere, 0);
}

TEST_F(Hostile, ARedirectThatLeadsBackToItselfIsRefusedAsTheServersAnswer) {
    const std::string moved = content.url() + "/moved.zip";
    // As the app information's query does, this one holds an id, which the log leaves out.
    const std::string query = "?device_id=a1b2c3";
    {
        const std::scoped_lock lock(_mutex);
        // The target lies on the files host, so the refusal can only come from the redirect
        // leading back to itself, and not from the host.
        _redirect = moved + query;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(installs("/moved.zip" + query, zipOf({{"config.json", "looped"}})));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(_wasRefused);
    EXPECT_THAT(log, testing::HasSubstr("refused the redirect of \"" + moved + "\" to \"" + moved + "\""));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("a1b2c3")));
    EXPECT_EQ(files::read(common() + "/config.json"), "common");
}

TEST_F(Hostile, ARefusedArchiveLeavesTheOldFolderExactlyAsItWas) {
    ASSERT_TRUE(installs("/common.zip", zipOf({{"config.json", "old"}, {"hd/1/icons.json", "[]"}})));
    const auto before = filesBelow(common());
    const int version = installedVersion();

    std::string damaged = zipOf({{"config.json", "new"}, {"hd/2/icons.json", "[]"}, {"b.txt", "chirp"}});
    // "chirp" becomes "whirp" of the same length, so the sizes still fit and only the checksum
    // does not. The text can be found because the entries are stored uncompressed.
    damaged[damaged.find("chirp")] = 'w';
    const std::pair<const char*, std::string> archives[]{
        {"an entry that leaves the folder",
         zipOf({{"config.json", "new"}, {"hd/1/icons.json", "new"}, {"more.txt", "new"}, {"../escape.txt", "x"}})},
        {"a damaged last entry", damaged},
        {"no archive", "<html>Welcome</html>"},
    };
    // In the first two archives the bad entry comes last. A client that unpacked straight into the
    // folder would have replaced config.json before it met the bad one.
    for (const auto& [name, archive] : archives) {
        EXPECT_FALSE(installs("/common.zip", archive)) << name;
        EXPECT_EQ(filesBelow(common()), before) << name;
        EXPECT_EQ(installedVersion(), version) << name;
        EXPECT_THAT(besideIt(), IsEmpty()) << name;
    }
    // From common_resource, "../escape.txt" would land right here, in the writable folder.
    EXPECT_FALSE(files::exists(files::writableFolder() + "escape.txt"));

    ASSERT_TRUE(installs("/common.zip", zipOf({{"config.json", "newer"}})));
    // The folder is replaced and not merged: hd/1/icons.json of the old archive is gone.
    EXPECT_EQ(filesBelow(common()), (std::map<std::string, std::string>{{"config.json", "newer"}}));
    EXPECT_THAT(besideIt(), IsEmpty());
}

TEST_F(Hostile, ARefusedCommonArchiveIsDeletedAndNotFetchedAgainInTheSameRun) {
    const std::string archive = files::writableFolder() + "common_resource.zip";
    EXPECT_FALSE(installs("/common.zip", zipOf({{"config.json", "new"}, {"../escape.txt", "x"}})));
    EXPECT_FALSE(files::exists(archive));
    const int fetched = _fetches;

    // Asks for the common resources without new app information, so the offer is still the one
    // that was just refused.
    EXPECT_FALSE(succeeds([&](auto done) { kq::api::LoadCommon::call(owner, outcomeTo(done), {}); }));
    EXPECT_EQ(_fetches, fetched);
    EXPECT_EQ(files::read(common() + "/config.json"), "common");

    // A new offer under a higher version ends the refusal, and costs exactly one more fetch.
    EXPECT_TRUE(installs("/common.zip", zipOf({{"config.json", "mended"}})));
    EXPECT_EQ(_fetches, fetched + 1);
    EXPECT_FALSE(files::exists(archive));
}

}  // namespace
