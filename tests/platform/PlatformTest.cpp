/*
 * Covers the settings, the opening of links, social sign-in and the desktop's device and folders.
 * Config is tested on plain text alone, while the sign-in and device tests need a Driver, which
 * stands for one run of the app. The desktop parts are installed first and then reached through
 * accessors such as device() and launcher(). Tests of the desktop work in temporary folders, and
 * the one for links also changes PATH for the process and puts it back.
 */
#include "platform/Platform.h"

#include <gmock/gmock.h>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "platform/Config.h"
#include "platform/desktop/Desktop.h"

using namespace engine;
using namespace platform;

namespace {

// A host that the text names is kept and any gap is filled. Test hosts fall back on the named main
// host first, as api does here, and on the local server after that. Hosts lose a closing slash,
// while the link to the web site gains one.
TEST(Config, LeavesUnnamedHostsToTheLocalServer) {
    Config config = Config::fromText(R"({"hosts": {"api": "https://api.example/"},
        "test_hosts": {"web": "http://localhost:81"}, "links": {"web_site": "http://site.example"}})");
    EXPECT_TRUE(config.needsLocalServer());
    config.useLocalServer("http://127.0.0.1:5");
    EXPECT_EQ(config.hosts.api, "https://api.example");
    EXPECT_EQ(config.hosts.web, "http://127.0.0.1:5");
    EXPECT_EQ(config.testHosts.api, "https://api.example");
    EXPECT_EQ(config.testHosts.web, "http://localhost:81");
    EXPECT_EQ(config.links.webSite, "http://site.example/");
    EXPECT_EQ(config.developmentHosts.developer, "http://127.0.0.1:5/developer");

    const Config named = Config::fromText(
        R"({"server": "https://all.example", "development_hosts": {"developer": "https://dev.example"}})");
    EXPECT_FALSE(named.needsLocalServer());
    EXPECT_EQ(named.hosts.developer, "https://all.example/developer");
    EXPECT_EQ(named.developmentHosts.developer, "https://dev.example");
    // Five hosts named one by one serve as well as a single "server"; the developer host need not
    // be among them.
    EXPECT_FALSE(Config::fromText(R"({"hosts": {"web": "https://a.example", "api": "https://a.example",
        "account": "https://a.example", "files": "https://a.example", "cloud": "https://a.example"}})")
                     .needsLocalServer());
}

// Plain http is refused for a far host even if the address begins with "localhost": in the last
// case that is only the user part before the @, and the host is far.example.
TEST(Config, NamesWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"[", "not a JSON object"},
        {R"({"host": {}})", "\"host\" is not a setting"},
        {R"({"hosts": 1})", "\"hosts\" must be an object"},
        {R"({"contacts": {"home_phone": 1}})", "\"contacts.home_phone\" must be a text"},
        {R"({"links": {"terms": "file:///etc/passwd"}})", "\"links.terms\" must be a link"},
        {R"({"server": "http://far.example"})", "must use https"},
        {R"({"server": "http://localhost.far.example"})", "must use https"},
        {R"({"server": "http://localhost:1@far.example"})", "must use https"},
    };
    for (const auto& [text, complaint] : cases) {
        // The capture makes a reference of its own, as not every compiler lets a lambda capture a
        // structured binding directly.
        EXPECT_THAT([&text = text] { Config::fromText(text); },
                    testing::ThrowsMessage<ConfigError>(testing::HasSubstr(complaint)));
    }
}

// The scheme is matched whatever its case. A leading space, a line break or the control character
// 0x7f has a link refused even if it is https.
TEST(Launcher, OpensOnlyPagesMailAndPhoneNumbers) {
    Launcher launcher;
    for (const char* url : {"https://a.example/?q=$(x)", "HTTP://a.example", "mailto:a@b.c", "tel://0123"}) {
        EXPECT_TRUE(launcher.openUrl(url)) << url;
    }
    for (const char* url : {"", "file:///etc/passwd", "javascript:x", "/bin/sh", "--help", " https://a", "https://a\nb",
                            "https://a\x7f"}) {
        EXPECT_FALSE(launcher.openUrl(url)) << url;
    }
    // Refused links leave no trace: the last one accepted is still remembered.
    EXPECT_EQ(launcher.lastUrl(), "tel://0123");
}

TEST(SocialSignIn, FailsOnTheNextStep) {
    Driver driver;
    Owner owner;
    int failures = 0;
    socialSignIn().signIn(SocialSignIn::Provider::Google, "", owner, [&](auto credential) { failures += !credential; });
    // The callback must not run inside signIn itself, so a caller can finish its own work before
    // the answer comes.
    EXPECT_EQ(failures, 0);
    driver.step(2);
    EXPECT_EQ(failures, 1);
}

TEST(Desktop, TheDeviceIdAndSecretAreMadeOnceForADataFolder) {
    // Each call acts as a fresh start of the app on that folder: a new Driver, the device
    // installed anew. The pair is returned by value and so outlives the Driver.
    const auto idIn = [](const TemporaryFolder& folder) {
        Driver driver({.dataFolder = folder.path()});
        desktop::installDevice();
        return std::pair(device().id(), device().secret());
    };
    const TemporaryFolder first;
    const TemporaryFolder second;
    const auto [id, secret] = idIn(first);
    EXPECT_EQ(idIn(first), std::pair(id, secret));
    EXPECT_NE(idIn(second).first, id);
    EXPECT_NE(idIn(second).second, secret);
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(std::filesystem::status(first.path() + "device-secret").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Both files now hold something too short to be valid. The next start replaces them with
    // values of full length, and the starts after it read those.
    files::write(first.path() + "device-id", "cut");
    files::write(first.path() + "device-secret", "cut");
    EXPECT_EQ(idIn(first).first.size(), id.size());
    EXPECT_EQ(idIn(first).second.size(), secret.size());
    // A damaged secret is made again, and the identifier beside it kept.
    const auto [keptId, damagedSecret] = idIn(first);
    files::write(first.path() + "device-secret", "cut");
    const auto [idAfter, secretAfter] = idIn(first);
    EXPECT_EQ(idAfter, keptId);
    EXPECT_EQ(secretAfter.size(), secret.size());
    EXPECT_NE(secretAfter, damagedSecret);
    // The repaired secret was stored, so another start finds the same pair.
    EXPECT_EQ(idIn(first), std::pair(idAfter, secretAfter));
}

}  // namespace

namespace {

TEST(Desktop, ALinkCountsAsOpenedOnlyWhereTheDesktopsOpenerDoesNotFail) {
    const TemporaryFolder bin;
    const std::string said = bin.path() + "said";
    const std::string link = "https://link.zumbo.example/wsv1k2?a=1&b=2";
    // Copied before the loop, since each round replaces PATH and has to put it back.
    const std::string path = std::getenv("PATH");
    const Driver driver;
    platform::desktop::installLauncher();
    const std::pair<const char*, bool> openers[]{
        {nullptr, false},
        // As it ends where it finds no browser.
        {"exit 3", false},
        {"printf '%s\\n' \"$#\" \"$1\" > said", true},
        // A browser that holds it while it runs.
        {"exec /bin/sleep 3 >/dev/null 2>&1", true},
    };
    for (const auto& [script, isOpened] : openers) {
        // Without this the opener of the round before would still be found.
        std::filesystem::remove(bin.path() + "xdg-open");
        if (script) {
            // PATH holds nothing but this folder while the script runs, so scripts use what the
            // shell has built in or a full path such as /bin/sleep. The cd makes "said" land
            // beside the opener.
            files::write(bin.path() + "xdg-open", fmt::format("#!/bin/sh\ncd '{}'\n{}\n", bin.path(), script));
            std::filesystem::permissions(bin.path() + "xdg-open", std::filesystem::perms::owner_all);
        }
        setenv("PATH", bin.path().c_str(), 1);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(platform::launcher().openUrl(link), isOpened) << (script ? script : "no opener");
        setenv("PATH", path.c_str(), 1);
        // The last opener runs for 3 seconds, so a launcher that waited for its end would miss
        // this limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    // Written by the third opener: the count of its arguments, then the first. The & in the link
    // would have split it, had a shell read it as a command.
    EXPECT_EQ(files::read(said), "1\n" + link + "\n") << "one argument, as it is";
}

// $HOME is replaced by the folder given, and a closing slash is dropped. A relative path, an
// indented line and another variable than $HOME do not count, so the last case falls back on
// Downloads in the home folder.
TEST(Desktop, TheDownloadsFolderIsTheOneThatTheUsersFoldersFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "/home/an/Downloads"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Tải về\"\n",
         "/home/an/Tải về"},
        {"XDG_DOWNLOAD_DIR=\"/media/files/\"", "/media/files"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/\"", "/home/an"},
        // What is not a folder of this user's is passed over.
        {"XDG_DOWNLOAD_DIR=\"relative\"\n  XDG_DOWNLOAD_DIR=\"/indented\"\nXDG_DOWNLOAD_DIR=\"$OTHER/x\"",
         "/home/an/Downloads"},
    };
    for (const auto& [file, folder] : cases) {
        EXPECT_EQ(platform::desktop::downloadsFolderIn(file, "/home/an"), folder) << file;
    }
    // An empty home gives an empty answer, even though the file names an absolute folder.
    EXPECT_EQ(platform::desktop::downloadsFolderIn("XDG_DOWNLOAD_DIR=\"/x\"", ""), "") << "no home";
}

}  // namespace
