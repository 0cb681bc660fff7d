/*
 * Drives the start of the app from the KQIntro scene to the language choice, the onboarding pages,
 * the sign-in, the choice of the child or the main screen, and checks what is shown when a server
 * or the disk fails on the way. Many tests put in a fresh KQIntro scene, wait with waitUntil for
 * the view that should follow, and then tap or press keys. Server trouble is staged by swapping
 * platform::config().hosts, which the whole process shares, so the old hosts are kept and put
 * back. The trouble has to be in place before the step that meets it, and gone before a retry that
 * should succeed.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "account/signin/APLoginView.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/popups/KQConnectionPopup.h"
#include "core/widgets/KQIndicator.h"
#include "data/RealtimeDatabase.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/detail/DiskFaults.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "shell/KQIntro.h"
#include "shell/KQMain.h"
#include "shell/KQOnboard.h"
#include "tests/core/StoredZip.h"
#include "tests/scripted/ScriptedServer.h"
#include "tools/play/Session.h"

using namespace engine;

namespace {

// Each swipe starts at the origin, so the pair is both its end and its way. A way of 100 to the
// side turns the page and 99 does not. At 100 to the side, 150 up or down is still flat enough,
// 200 is not. Moving to the left means Forward, and an empty optional means that the page stays.
TEST(Onboarding, OnlyALongAndFlatSwipeTurnsThePage) {
    using enum KQOnboard::Direction;
    const std::pair<Vec2, std::optional<KQOnboard::Direction>> cases[] = {
        {{-100, 0}, Forward}, {{150, -20}, Backward}, {{-100, 150}, Forward},
        {{-99, 0}, {}},       {{-100, 200}, {}},      {{0, -300}, {}}};
    for (const auto& [way, expected] : cases) {
        EXPECT_EQ(KQOnboard::directionOfSwipe({}, way), expected) << way.x << ", " << way.y;
    }
}

TEST(StartUp, TheFirstLaunchLeadsThroughTheLanguageAndThePagesToTheSignIn) {
    play::Session app;
    const auto isOnPage = [&](int step) { return app.find(fmt::format("lb.intro.{}.title", step)) != nullptr; };
    app.wait(1);
    ASSERT_TRUE(app.tap("button_vietnamese"));
    ASSERT_TRUE(app.waitUntil([&] { return isOnPage(0); }));
    EXPECT_TRUE(kqhelper::language::isDisplayVNLang());
    app.wait(2);

    int keysHeard = 0;
    // Counts the keys that get as far as a listener which belongs to no page. It is added to the
    // scene once, before any page is turned, and has to live through all the turns below.
    app.scene()->addKeyListener([&](Key) { return ++keysHeard > 0; });
    const auto expectPage = [&](int step) {
        // The wait gives a turn time to end. Counting the pages afterwards catches an old page
        // that was left in the scene beneath the new one.
        app.wait(2);
        EXPECT_TRUE(isOnPage(step));
        EXPECT_EQ(app.findAll<KQOnboard>().size(), 1u);
    };
    // There is no page before the first, so this key must change nothing.
    app.press(Key::Left);
    expectPage(0);
    // The way is 400 to the left and quite flat, which counts as Forward.
    app.drag({800, 500}, {400, 500});
    expectPage(1);
    app.press(Key::Left);
    expectPage(0);
    // Two taps in quick succession must turn one page, not two: from page 0 the pair leads to 1,
    // and the next pair to 2.
    for (const int step : {1, 2}) {
        app.tap("button_next");
        app.tap("button_next");
        expectPage(step);
    }
    app.press(Key::Back);
    // Left, Left and Back were pressed since the listener was added, and it must have heard
    // exactly one of them. A count of 0 would mean that it was lost, and 3 that the pages keep no
    // key to themselves.
    EXPECT_EQ(keysHeard, 1) << "a page must leave the listeners of others alone";
    EXPECT_FALSE(app.scene()->find(APLoginView::nodeName));

    // Page 2 is the last one, so going on from it opens the sign-in and stores that the onboarding
    // is done.
    app.press(Key::Right);
    EXPECT_TRUE(app.waitUntil([&] { return app.scene()->find(APLoginView::nodeName); }));
    EXPECT_TRUE(TWDefault::getInstance()->getBoolForKey(KQIntro::onboardedKey));
    EXPECT_EQ(app.takeMissing(), ValueVector{});
}

TEST(StartUp, AServerThatCannotBeReachedIsTriedAgain) {
    play::Session app;
    const std::string nowhere = "http://127.0.0.1:1";
    // The exchange puts in the unreachable address for all five hosts and hands back the real ones
    // in one step.
    const platform::Hosts hosts =
        std::exchange(platform::config().hosts, {nowhere, nowhere, nowhere, nowhere, nowhere});
    stage::replaceAll(KQIntro::createScene());
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQConnectionPopup>(); }));

    // The real hosts must be back before the tap, or the retry would fail like the first attempt
    // and no onboarding page would come.
    platform::config().hosts = hosts;
    app.wait(1.5f);
    app.tap("button_retry");
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQOnboard>(); }));
}

/// Takes connections on this machine, and never answers them.
class SilentServer {
public:
    // Port 0 lets the system pick a free port, so getsockname has to read the real one back before
    // the url can be built. The system completes connections for a listening socket by itself; as
    // accept is never called, a client gets its connection and then waits for an answer in vain. A
    // failed socket call gives -1, which makes bind fail and ends in the same exception.
    SilentServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        const bool listens = bind(_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                             listen(_socket, SOMAXCONN) == 0 &&
                             getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (!listens) throw std::runtime_error("cannot listen");
        url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    }
    // A copy would share the descriptor, and both destructors would close it.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() { close(_socket); }

    std::string url;

private:
    int _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

// Unlike a refused connection, which fails at once, this one is made and then stays quiet, so only
// a time limit on the app's side can end the request. The popup has to come within 15 seconds.
TEST(StartUp, AServerThatNeverAnswersSoonOffersTheRetry) {
    play::Session app;
    app.skipFirstRun();
    const SilentServer silent;
    const platform::Hosts hosts =
        std::exchange(platform::config().hosts, {silent.url, silent.url, silent.url, silent.url, silent.url});
    stage::replaceAll(KQIntro::createScene());
    // The account chain's requests wait 90 s for a slow answer, but not for a server that has sent nothing.
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQConnectionPopup>(); }, 15));
    platform::config().hosts = hosts;
}

/// Points every host at a server that never answers, while it lives.
class SilentHosts {
public:
    // Members are initialized in the order of their declaration, so _silent must stay declared
    // before _saved: its url is read while _saved is being set. The cloud is connected last,
    // because connectCloud reads the hosts just put in.
    SilentHosts()
        : _saved(std::exchange(platform::config().hosts,
                               {_silent.url, _silent.url, _silent.url, _silent.url, _silent.url})) {
        connectCloud();
    }
    SilentHosts(const SilentHosts&) = delete;
    SilentHosts& operator=(const SilentHosts&) = delete;
    // The hosts go back first, since connectCloud reads them. _silent closes its socket only after
    // this body, when the database has already been pointed elsewhere.
    ~SilentHosts() {
        platform::config().hosts = _saved;
        connectCloud();
    }

private:
    // The database gets its address through this call, so each change of the hosts is followed by
    // a new connect.
    static void connectCloud() {
        kq::RealtimeDatabase::getInstance()->connect(platform::config().hosts.cloud + "/tree/");
    }

    SilentServer _silent;
    platform::Hosts _saved;
};

/// Lets the clock go on while a request waits, as the app's own loop does, rather than stopping it until the answer.
constexpr std::chrono::milliseconds realPatience{50};

// Needs a stored profile, so callers skip the first run beforehand. It waits until the transition
// is over, so that the caller can replace the scene again straight away. A failed ASSERT_TRUE
// leaves only this function, not the test that called it.
void launchToTheMainScreen(play::Session& app) {
    stage::replaceAll(KQIntro::createScene());
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQProfileSwitch>(); }));
    app.wait(1.5f);
    app.tap("button_select");
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQMain>() && !stage::isInTransition(); }));
}

TEST(StartUp, AStartThatCameThroughBeforeGoesOnFromWhatIsStoredWhileTheServerIsSilent) {
    play::Session app;
    app.skipFirstRun();
    launchToTheMainScreen(app);

    // Only now do the hosts fall silent: the launch above had to come through with answers, so
    // that there is something stored to go on from.
    const SilentHosts silent;
    app.setPatience(realPatience);
    stage::replaceAll(KQIntro::createScene());
    // As long as with every answer in: the splash and the bar take about three seconds.
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQProfileSwitch>(); }, 5));
    EXPECT_FALSE(app.find<KQConnectionPopup>());

    // The child's progress is fetched from the account behind the main screen, which comes at once.
    app.wait(1.5f);
    app.tap("button_select");
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQMain>() && !stage::isInTransition(); }, 2));
    EXPECT_TRUE(app.findAll<KQIndicator>().empty());
}

TEST(StartUp, AFirstLaunchSaysThatItWaitsForTheServer) {
    for (const auto& [language, button] : {std::pair{kqhelper::language::English, "button_english"},
                                           std::pair{kqhelper::language::Vietnamese, "button_vietnamese"}}) {
        play::Session app({.language = language});
        app.wait(1);
        // Made inside the loop and after the session, so it is destroyed first and the real hosts
        // are back before the next language starts.
        const SilentHosts silent;
        app.setPatience(realPatience);
        app.tap(button);
        // Looked up after the tap, so that the text is in the language the app shows by then. It
        // must be absent at first and appear within 5 seconds.
        const std::string waiting = kqhelper::language::getDisplayTextForKey("intro.waiting");
        EXPECT_FALSE(app.findText(waiting));
        EXPECT_TRUE(app.waitUntil([&] { return app.findText(waiting); }, 5)) << button;
        EXPECT_EQ(app.takeMissing(), ValueVector{});
    }
}

TEST(StartUp, ADiskWithNoRoomForTheCommonResourcesSaysSoAndTriesAgain) {
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        play::Session app({.language = language});
        kqhelper::language::setDisplayLangId(language);
        // With both flags set the start asks for no language and shows no onboarding pages, so the
        // retry below can lead directly to the sign-in.
        for (const char* key : {"is_language_selection_show", KQIntro::onboardedKey}) {
            TWDefault::getInstance()->setBoolForKey(key, true);
        }
        // The gate refuses every disk step with the error for a full disk. It is lifted before the
        // ASSERT_TRUE, so that a failure here does not leave it closed for later tests.
        files::setDiskGate([](files::DiskStep) { return false; }, ENOSPC);
        stage::replaceAll(KQIntro::createScene());
        const bool isRefused = app.waitUntil([&] { return app.find<KQConnectionPopup>(); });
        files::setDiskGate(nullptr);
        ASSERT_TRUE(isRefused);

        using kqhelper::language::getDisplayTextForKey;
        EXPECT_TRUE(app.findText(getDisplayTextForKey("storage.full.title")));
        const auto* instruction = app.find("lb.connection.instruction");
        ASSERT_TRUE(instruction);
        // The message must name an amount that is not zero: " 12 MB" matches, " 0 MB" does not.
        EXPECT_THAT(instruction->getShownText(), testing::ContainsRegex(" [1-9][0-9]* MB"));
        // Neither the archive nor its partial download may stay behind on a disk that is already
        // full.
        for (const char* left : {"common_resource.zip", "common_resource.zip.part"}) {
            EXPECT_FALSE(files::exists(files::writableFolder() + left)) << left;
        }

        app.wait(1.5f);
        app.tap("button_retry");
        EXPECT_TRUE(app.waitUntil([&] { return app.scene()->find(APLoginView::nodeName); }));
        EXPECT_TRUE(files::isFolder(files::writableFolder() + "common_resource"));
        EXPECT_EQ(app.takeMissing(), ValueVector{});
    }
}

/// Starts the app with a files host that answers every request with the archive, and expects the child to be told that
/// the lessons could not be fetched, not that there is no connection. A refused version is not fetched again in the
/// same run, so each archive has a test, and so a run, of its own.
void expectRefusedCommonResources(const std::string& archive) {
    play::Session app;
    for (const char* key : {"is_language_selection_show", KQIntro::onboardedKey}) {
        TWDefault::getInstance()->setBoolForKey(key, true);
    }
    const ScriptedServer files(archive);
    // Only the files host is swapped; requests to the other hosts go where they went before.
    const std::string filesHost = std::exchange(platform::config().hosts.files, files.url());
    testing::internal::CaptureStderr();
    stage::replaceAll(KQIntro::createScene());
    const bool isShown = app.waitUntil([&] { return app.find<KQConnectionPopup>(); });
    // The capture is ended and the host put back before the first ASSERT_TRUE, since that may
    // leave the function early.
    const std::string log = testing::internal::GetCapturedStderr();
    platform::config().hosts.files = filesHost;
    ASSERT_TRUE(isShown);

    using kqhelper::language::getDisplayTextForKey;
    EXPECT_TRUE(app.findText(getDisplayTextForKey("lessons.refused.title")));
    EXPECT_FALSE(app.findText(getDisplayTextForKey("connection.error.title")));
    EXPECT_THAT(log, testing::HasSubstr("The common resources of version"));
    EXPECT_THAT(log, testing::HasSubstr("are refused"));
    EXPECT_EQ(app.takeMissing(), ValueVector{});
}

TEST(StartUp, AnEmptyCommonArchiveIsSaidNotToBeFetched) {
    expectRefusedCommonResources("");
}

TEST(StartUp, ACommonArchiveOverTheEntriesAllowedIsSaidNotToBeFetched) {
    const TemporaryFolder folder;
    ZipEntries tooMany;
    // The loop includes its upper bound, so it makes 5,001 entries, from 0.txt to 5000.txt. They
    // are all empty, which keeps the archive small and leaves their number as what stands out.
    for (int entry = 0; entry <= 5'000; ++entry) tooMany.emplace_back(fmt::format("{}.txt", entry), "");
    writeStoredZip(folder.path() + "many.zip", tooMany);
    expectRefusedCommonResources(files::read(folder.path() + "many.zip").value_or(""));
}

TEST(StartUp, TheDeviceIdStandsInTheCornerInSmallBlackLetters) {
    play::Session app;
    app.skipFirstRun();
    stage::replaceAll(KQIntro::createScene());
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQProfileSwitch>(); }));
    auto* id = app.scene()->find<Text>("text_device_id");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->getText(), "Device ID: " + kq::PlatformConfig::getInstance()->getDeviceId());
    EXPECT_EQ(std::pair(id->getFontSize(), id->getTextColor()), std::pair(20.f, colors::black));
}

// Both launches run in one session, so the second starts with a child already chosen, and must
// still stop at the choice instead of going straight to the main screen.
TEST(StartUp, AReturningFamilyChoosesTheChildEveryTime) {
    play::Session app;
    app.skipFirstRun();
    for (int launch = 0; launch < 2; ++launch) {
        stage::replaceAll(KQIntro::createScene());
        ASSERT_TRUE(app.waitUntil([&] { return app.find<KQProfileSwitch>(); }));
        app.wait(1.5f);
        app.tap("button_select");
        ASSERT_TRUE(app.waitUntil([&] { return app.find<KQMain>() && !stage::isInTransition(); }));
        EXPECT_TRUE(app.findText("Mai"));
    }
    EXPECT_EQ(app.takeMissing(), ValueVector{});
}

}  // namespace
