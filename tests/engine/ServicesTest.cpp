/*
 * Checks the services around the scene: sound, files, settings and HTTP. Sound is tested through
 * SDL's dummy driver or without a device, partly in the driver's own time and partly on the real
 * clock, where the card itself is what matters. The HTTP tests talk to a small server on this
 * machine that runs on its own thread and misbehaves in chosen ways. Settings and files use
 * folders of their own, and a Driver made twice on the same folder stands for a restart.
 */
#include <gmock/gmock.h>
#include <httplib.h>
#include <sys/stat.h>
#include <filesystem>

#include <thread>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "engine/backend/SoundDevice.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// An MP3 of silence, by default 1.2 seconds long: 50 frames of 1,152 samples at 48 kHz.
std::string writeSilence(const std::string& name = "one clip.mp3", int frames = 50) {
    std::string frame("\xFF\xFB\x14\xC0");
    // Each frame is filled up with zeros to 96 bytes, so the next header follows at once. With 24
    // ms a frame, 50 frames make 1.2 seconds.
    frame.resize(96);
    std::string bytes;
    for (int i = 0; i < frames; ++i) bytes += frame;
    const std::string path = files::writableFolder() + name;
    // The name may hold folders, as in "voices/vi/hello.mp3", so these are made before the file is
    // written.
    files::createFolders(path.substr(0, path.rfind('/')));
    files::write(path, bytes);
    return path;
}

TEST(Sound, AClipLastsItsRealLengthWithOrWithoutADevice) {
    for (const char* device : {"no such driver", "dummy"}) {
        // Set before the Driver is made, since the choice must be in place when sound is opened.
        // The first name fits no driver, which gives the case without a device.
        setenv("SDL_AUDIODRIVER", device, 1);
        Driver driver({.sound = true});
        Owner owner;
        int ends = 0;
        const audio::SoundId id = audio::play(writeSilence());
        audio::onEnd(id, owner, [&] { ++ends; });
        // The second round expects 1 again, so the numbering starts anew with each Driver.
        EXPECT_EQ(id, 1);
        EXPECT_NEAR(audio::getDuration(id), 1.2, 0.02);
        // The two waits end on either side of the clip's 1.2 seconds, at 1.1 and 1.25.
        driver.wait(1.1f);
        EXPECT_EQ(ends, 0);
        driver.wait(0.15f);
        EXPECT_EQ(ends, 1);
    }
}

TEST(Sound, TheCardIsHeldWhileAVoiceIsHeardAndLetGoInSilence) {
    using namespace std::chrono_literals;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Driver driver;
    const std::string clip = writeSilence();
    const std::unique_ptr<SoundDevice> device = openSoundDevice();
    // Settles as the steps do, until the card is let go; how long it was held.
    const auto heldFor = [&] {
        const auto start = std::chrono::steady_clock::now();
        // The limit of 10 seconds turns a card that is not let go into a failed expectation
        // instead of a test that hangs.
        while (device->isHeld() && std::chrono::steady_clock::now() - start < 10s) {
            device->settle();
            std::this_thread::sleep_for(5ms);
        }
        return std::chrono::steady_clock::now() - start;
    };
    // The card is held as soon as it is opened, before any voice starts.
    ASSERT_TRUE(device->isHeld());
    EXPECT_LT(heldFor(), 3s) << "with nothing to play";

    device->start(1, clip, false, 1);
    EXPECT_TRUE(device->isHeld());
    EXPECT_GT(heldFor(), 1.1s) << "the clip of 1.2 s is played to its end";

    device->start(2, clip, false, 1);
    device->adjust(2, true, false, 1);
    EXPECT_LT(heldFor(), 3s) << "a paused voice is not heard";
    device->adjust(2, false, false, 1);
    // Resuming takes the card back at once, without a call to settle in between.
    EXPECT_TRUE(device->isHeld()) << "the voice resumed";
    EXPECT_GT(heldFor(), 1.1s);

    // Music turned down to nothing: the card is let go as in silence, and held again once it is turned up.
    device->start(3, clip, true, 0);
    EXPECT_LT(heldFor(), 3s) << "a voice at no volume is not heard";
    device->adjust(3, false, true, 0.5f);
    EXPECT_TRUE(device->isHeld()) << "the voice turned up";
    device->adjust(3, false, true, 0);
    EXPECT_LT(heldFor(), 3s) << "and down again";
}

TEST(Sound, MusicAtNoVolumeLetsTheLoopSleepWhileAVoiceAtNoneStillEndsInTime) {
    using namespace std::chrono_literals;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Driver driver({.sound = true});
    const std::string clip = writeSilence();
    // Steps, each looked at as the main loop does, on the real clock of the card, until the loop could sleep.
    const auto sleepsWithin = [&](std::chrono::milliseconds most) {
        const auto start = std::chrono::steady_clock::now();
        // At least one step is taken before the first look, so a change made just before the call
        // has been seen by the loop.
        do {
            driver.step();
            driver.runtime().drawFrame();
            if (driver.runtime().quietSteps() > 0) return true;
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() - start < most);
        return false;
    };
    const audio::SoundId music = audio::play(clip, true, 0);
    EXPECT_TRUE(sleepsWithin(3s)) << "music at no volume is not heard, and the card is let go";
    audio::setVolume(music, 0.5f);
    // Here the whole 300 ms are waited through, and not one step may count as quiet while the
    // music can be heard.
    EXPECT_FALSE(sleepsWithin(300ms)) << "music turned up is";
    audio::stop(music);

    Owner owner;
    int ends = 0;
    // This voice does not loop, so its end is still owed to the callback. The loop must stay awake
    // for it, though there is nothing to hear.
    audio::onEnd(audio::play(clip, false, 0), owner, [&] { ++ends; });
    driver.step();
    driver.runtime().drawFrame();
    EXPECT_EQ(driver.runtime().quietSteps(), 0) << "a voice at no volume still ends, when the words would have";
    driver.wait(1.25f);
    EXPECT_EQ(ends, 1);
}

TEST(Sound, StoppingNeverCallsBackAndResumeAllLeavesWhatWasPausedById) {
    Driver driver;
    Owner owner;
    std::vector<audio::SoundId> ended;
    // The clip is written once, when the lambda is made, and its path is kept for all four sounds.
    const auto start = [&, clip = writeSilence()](bool loop) {
        const audio::SoundId id = audio::play(clip, loop);
        // The id is copied into the callback, because the local one is gone by the time a sound
        // ends.
        audio::onEnd(id, owner, [&, id] { ended.push_back(id); });
        return id;
    };
    const audio::SoundId stopped = start(false), paused = start(false), looped = start(true), plain = start(false);
    audio::stop(stopped);
    audio::pause(paused);
    audio::pauseAll();
    // Longer than a whole clip, so any sound that still ran would have ended. The stopped one must
    // not report an end either.
    driver.wait(2);
    EXPECT_THAT(ended, IsEmpty());

    // Brings back the sounds that pauseAll halted, but not the one that was paused by its own id
    // before.
    audio::resumeAll();
    // Leaves a tenth of a second of the clip, so the short wait is enough for its end.
    audio::seek(plain, 1.1f);
    driver.wait(0.2f);
    EXPECT_THAT(ended, ElementsAre(plain));
    driver.wait(5);
    EXPECT_EQ(audio::getState(paused), audio::State::Paused);
    EXPECT_EQ(audio::getState(looped), audio::State::Playing);
}

TEST(Sound, AMissingOrDamagedFileGivesNoSoundAndIsRecordedOnce) {
    Driver driver;
    const files::ScopedSearchPath here(files::writableFolder());
    files::write(files::writableFolder() + "bad.mp3", "not a sound");
    // The absent file is asked for twice, and it has one record all the same.
    for (const char* name : {"bad.mp3", "absent.mp3", "absent.mp3"}) EXPECT_EQ(audio::play(name), audio::noSound);
    EXPECT_THAT(missing::list(), ElementsAre("sound: bad.mp3", "sound: absent.mp3"));
}

TEST(Sound, AVariantBesideAClipTakesItsPlaceWhileItIsChosen) {
    Driver driver;
    const files::ScopedSearchPath here(files::writableFolder());
    writeSilence("voices/hello.mp3", 50);
    // A variant lies in a folder of its name beside the clip. It has half the frames, so the
    // length of 0.6 seconds tells which file was used.
    writeSilence("voices/vi/hello.mp3", 25);
    writeSilence("bye.mp3", 50);
    audio::setVariant("vi");
    EXPECT_NEAR(audio::lengthOf("voices/hello.mp3"), 0.6, 0.02);
    EXPECT_NEAR(audio::getDuration(audio::play("voices/hello.mp3")), 0.6, 0.02);
    EXPECT_NEAR(audio::lengthOf("bye.mp3"), 1.2, 0.02) << "a clip without a variant plays itself";
    audio::setVariant("");
    EXPECT_NEAR(audio::lengthOf("voices/hello.mp3"), 1.2, 0.02);
    EXPECT_THAT(missing::list(), IsEmpty());
}

TEST(Files, SearchPathsAreTriedInOrderAndAFolderIsNoFile) {
    Driver driver;
    const std::string data = files::writableFolder();
    for (const std::string folder : {"a", "b"}) {
        files::createFolders(data + folder + "/inner");
        files::write(data + folder + "/file", folder);
    }
    files::setSearchPaths({data + "a"});
    {
        // The scoped path is tried before the one already set, and its end brings back the earlier
        // order.
        const files::ScopedSearchPath game(data + "b");
        EXPECT_EQ(files::read("file"), "b");
    }
    EXPECT_EQ(files::read("file"), "a");
    // "inner" exists, but as a folder, and "File" differs from the real name in one capital
    // letter.
    for (const char* name : {"", "inner", "File"}) EXPECT_FALSE(files::exists(name)) << name;
}

TEST(Settings, SurviveARestartAndConvertOnReading) {
    const TemporaryFolder data;
    {
        // This Driver has to be gone before the next one is made on the same folder. No flush is
        // called, so its end must save the settings.
        Driver driver({.dataFolder = data.path()});
        settings::set("count", "12");
        settings::set("volume", 0.5);
        settings::set("on", true);
    }
    Driver driver({.dataFolder = data.path()});
    // A value may be read as another type than it was set: the text "12" as a number, 0.5 as text
    // and true as 1.
    EXPECT_EQ(settings::get("count").asInt(), 12);
    EXPECT_EQ(settings::get("volume").asString(), "0.5");
    EXPECT_EQ(settings::get("on").asInt(), 1);
}

TEST(Settings, ADamagedFileIsSetAsideAndNeverOverwritten) {
    const TemporaryFolder data;
    // The first text breaks off in the middle. The second opens 100,000 arrays, which could
    // exhaust the stack of a parser that calls itself for each level.
    for (const std::string& damage : {std::string("{\"cut"), std::string(100'000, '[')}) {
        files::write(data.path() + "settings.json", damage);
        Driver driver({.dataFolder = data.path()});
        settings::set("key", 1);
        // The flush writes a good file in place of the damaged one, which must have been moved
        // aside by then.
        EXPECT_TRUE(settings::flush());
    }
    // The second damaged file gets a number in its name, so the first one keeps its content.
    EXPECT_EQ(files::read(data.path() + "settings.json.damaged"), "{\"cut");
    EXPECT_TRUE(files::exists(data.path() + "settings.json.2.damaged"));
}

class Http : public testing::Test {
protected:
    Http() {
        server.Put("/echo", [](const auto& request, auto& answer) {
            answer.set_content(request.get_header_value("token") + request.body, "text/plain");
        });
        server.Get("/whole", [](const auto&, auto& answer) { answer.set_content("all of it", "text/plain"); });
        // Announces 100 bytes, sends four and then breaks off: a successful write is turned into
        // false, which tells the server to give up the answer.
        server.Get("/cut", [](const auto&, auto& answer) {
            answer.set_content_provider(100, "text/plain",
                                        [](std::size_t, std::size_t, auto& sink) { return !sink.write("half", 4); });
        });
        // Both answer after a while: one has sent its headers before, the other nothing.
        server.Get("/late", [](const auto&, auto& answer) {
            answer.set_chunked_content_provider("text/plain", [](std::size_t, auto& sink) {
                std::this_thread::sleep_for(pause);
                sink.write("slow", 4);
                sink.done();
                return true;
            });
        });
        // A byte every tenth of a second, for ten seconds.
        server.Get("/trickle", [](const auto&, auto& answer) {
            answer.set_chunked_content_provider("text/plain", [](std::size_t offset, auto& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                sink.write("x", 1);
                // The offset counts the bytes sent before this one, so 99 marks the hundredth and
                // last.
                if (offset == 99) sink.done();
                return true;
            });
        });
        server.Get("/silent", [](const auto&, auto& answer) {
            std::this_thread::sleep_for(pause);
            answer.set_content("slow", "text/plain");
        });
        // The system picks a free port, so tests that run at the same time do not collide.
        base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes the listening call return. The thread is declared after the server, so it is
    // joined before the server is destroyed.
    ~Http() override { server.stop(); }

    // Longer than the one second that a test allows for the first byte, so the two slow paths fall
    // on different sides of that limit.
    static constexpr std::chrono::milliseconds pause{1500};

    // The completion keeps a pointer to the fixture and replaces the last answer with the new one.
    http::Completion keep() {
        return [this](http::Response answer) { response = std::move(answer); };
    }

    httplib::Server server;
    std::jthread thread;
    std::string base;
    Driver driver;
    Owner owner;
    std::optional<http::Response> response;
};

TEST_F(Http, AnAnswerArrivesOnTheNextStepUnlessItWasCancelled) {
    // Cancelled before any step has run, so the completion must not be called, even if the answer
    // has already come.
    http::cancel(http::send(owner, {base + "/whole"}, keep()));
    driver.step();
    EXPECT_FALSE(response);

    http::send(owner, {base + "/echo", "PUT", {{"token", "t:"}}, "body"}, keep());
    driver.step();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "t:body");
}

TEST_F(Http, PlainHttpReachesOnlyThisMachine) {
    // The second address only begins like the local one, but its host is another name. A check of
    // the leading characters alone would let it through.
    for (const char* url : {"http://example.invalid/", "http://127.0.0.1.example.invalid/", "file:///etc/hostname"}) {
        http::send(owner, {url}, keep());
        driver.step();
        EXPECT_THAT(response.value().error, testing::HasSubstr("only HTTPS")) << url;
    }
}

TEST_F(Http, ASlowAnswerIsWaitedForButAServerThatSendsNothingIsNot) {
    // Both paths take 1.5 seconds for their body. The headers of "/late" count as the first byte
    // and end the one-second limit, while "/silent" runs into it.
    for (const auto& [path, isAnswered] : {std::pair{"/late", true}, {"/silent", false}}) {
        // Forgets the answer of the round before, so that it cannot pass for this one.
        response.reset();
        http::send(owner, {.url = base + path, .firstByteSeconds = 1}, keep());
        driver.step();
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->body, isAnswered ? "slow" : "") << path;
        EXPECT_EQ(response->error, isAnswered ? "" : "the server sent nothing") << path;
    }
}

TEST_F(Http, AnAnswerLongerThanAllowedFailsAndSaysSo) {
    // The server sends the 100 bytes back, ten times what is allowed. The request then counts as
    // failed, with status 0, though the server did answer.
    http::send(owner, {.url = base + "/echo", .method = "PUT", .body = std::string(100, 'x'), .maxBytes = 10}, keep());
    while (!response) driver.step();
    EXPECT_EQ(response->status, 0);
    EXPECT_TRUE(response->isTooLong);
    EXPECT_THAT(response->error, testing::HasSubstr("longer than the 10 bytes allowed"));
}

TEST_F(Http, AnAnswerThatTricklesInFailsAtItsDeadlineForTheWhole) {
    const auto start = std::chrono::steady_clock::now();
    // Bytes keep coming every tenth of a second, so a limit on silence would not be reached. Only
    // the limit for the whole reply can end this before its ten seconds are over.
    http::send(owner, {.url = base + "/trickle", .replySeconds = 1}, keep());
    while (!response) driver.step();
    EXPECT_EQ(response->status, 0);
    EXPECT_THAT(response->error, testing::Not(testing::IsEmpty()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(Http, OnlyAWholeDownloadTakesItsNameAndOnlyItsOwnerMayReadIt) {
    const TemporaryFolder folder;
    // A part that a crash left behind, for anyone to read.
    ASSERT_TRUE(files::write(folder.path() + "whole.part", "old"));
    chmod((folder.path() + "whole.part").c_str(), 0644);
    // The first is broken off on the way and the second has no handler on the server, so only the
    // third may leave a file.
    for (const std::string name : {"cut", "absent", "whole"}) {
        http::download(owner, {base + "/" + name}, folder.path() + name, {}, keep());
        driver.step();
        EXPECT_EQ(response.value().isSuccess(), name == "whole");
    }
    // Neither a failed download nor the old part has left anything in the folder.
    EXPECT_THAT(files::list(folder.path()), ElementsAre(folder.path() + "whole"));
    EXPECT_EQ(files::read(folder.path() + "whole"), "all of it");
    // The wide permissions of the old part must not pass on to the finished file, so the whole
    // mode is compared.
    EXPECT_EQ(std::filesystem::status(folder.path() + "whole").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
