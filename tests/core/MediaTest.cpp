/*
 * Checks sounds, animations, films and scrolling backgrounds by running the engine for chosen
 * lengths of time. The fixture writes short clips and an animation to the writable folder, and
 * records in one list both each sound that starts and each callback that runs, so a single
 * comparison proves their order. Waits are chosen against the clips' 0.24 s and the animation's 2
 * s, so changing either length changes what many tests expect. Sounds are tied to an owner, while
 * the sound players are shared instances reached through getInstance().
 */
#include <gmock/gmock.h>

#include "core/media/BackgroundNode.h"
#include "core/media/GAFAnimation.h"
#include "core/media/GAFWrapper.h"
#include "core/media/JxAudioEngine.h"
#include "core/media/SoundManager.h"
#include "core/media/VideoWrapper.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/draw/Bitmap.h"
#include "engine/widgets/VideoPlayer.h"

using namespace engine;
using libs::SequenceAudio;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Offers the sounds "a" and "b" of 0.24 s, and an animation of 2 s whose sequences are "rise" and "talk".
class Media : public testing::Test {
protected:
    Media() {
        const std::string folder = files::writableFolder();
        // Lets the tests name files without their folder, as in "a" or "x.gaf".
        files::setSearchPaths({folder});
        std::string frame("\xFF\xFB\x14\xC0");
        // Ten frames of 96 bytes make up the 0.24 s, so each lasts 0.024 s.
        frame.resize(96);
        std::string silence;
        for (int i = 0; i < 10; ++i) silence += frame;
        files::write(folder + "a", silence);
        files::write(folder + "b", silence);
        // 60 frames at 30 a second last 2 s: "rise" takes the first 0.5 s and "talk" the other 1.5
        // s.
        files::write(folder + "x.gaf", R"({"animation": 1, "size": [100, 80], "fps": 30, "frames": 60,
            "sequences": {"rise": [0, 15], "talk": [15, 60]}, "parts": []})");
        // A file that cannot be played raises no such event, which is why "absent" does not turn
        // up in the lists.
        events::on(owner, audio::startedEvent, [this](const Value& file) { heard.push_back(file.asString()); });
    }

    // The word is copied into the callback, but the fixture is captured by pointer, so the
    // callback must not run after the test has ended.
    Callback note(std::string word) {
        return [this, word] { heard.push_back(word); };
    }

    // Declared first, so it exists before the constructor's body uses files and events, and is
    // destroyed after the owner and the list.
    Driver driver;
    Owner owner;
    std::vector<std::string> heard;
};

TEST_F(Media, AnUnheldSequencePlaysOnPastMissingFilesAndIsThenFreed) {
    // Only a weak reference is kept, so the player has to keep itself alive until its last clip
    // has ended.
    const WeakRef<SequenceAudio> player = SequenceAudio::speak({"a", "absent", "b"}, owner, note("done"));
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("a", "b", "done"));
    SequenceAudio::speak({"a"}, owner);
    driver.step();
    EXPECT_FALSE(player);
}

TEST_F(Media, ASequencePausesStopsAndFallsSilentWithItsOwner) {
    auto speaker = std::make_unique<Owner>();
    const Ref<SequenceAudio> player = SequenceAudio::speak({"a", "b"}, *speaker, note("done"));
    player->pause();
    // Playing does not lift a pause. If it did, both clips would end within the next second and
    // "done" would be heard.
    player->play();
    driver.wait(1);
    player->resume();
    // At 0.3 s "a" has ended and "b" has 0.18 s left, so the stop cuts "b" short and the callback
    // is not run.
    driver.wait(0.3f);
    player->stop();
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("a", "b"));

    // After a stop, playing begins again at the first clip.
    player->play();
    // The owner goes while "a" is still sounding, so neither "b" nor "done" follows, although the
    // test still holds the player.
    speaker.reset();
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("a", "b", "a"));
}

TEST_F(Media, ASequencesVolumeReachesTheClipThatPlaysAndThoseAfterIt) {
    const Ref<SequenceAudio> player = SequenceAudio::speak({"a", "b", "a"}, owner);
    // The clips start at 0, 0.24 and 0.48 s, so 0.3 s falls within the second.
    driver.wait(0.3f);
    const int second = player->getCurrentAudioId();
    EXPECT_FLOAT_EQ(audio::getVolume(second), 1);
    player->setVolumn(0.5f);
    EXPECT_FLOAT_EQ(audio::getVolume(second), 0.5f);
    // Now at 0.54 s, within the third clip, which must start at the volume set during the second.
    driver.wait(0.24f);
    ASSERT_NE(player->getCurrentAudioId(), second);
    EXPECT_FLOAT_EQ(audio::getVolume(player->getCurrentAudioId()), 0.5f);
}

TEST_F(Media, ALoopEndsOnceNothingCanBePlayed) {
    // The callback receives the name given here, "pass", so each finished round adds that word to
    // the list.
    const Ref<SequenceAudio> player = SequenceAudio::create({"a"}, "pass", owner, [&](auto name) { note(name)(); });
    EXPECT_FALSE(player->getLoop());
    player->setLoop(true);
    // A scheduled play starts at once: its delay is not waited for.
    player->schedulePlay(5);
    driver.wait(0.3f);
    // The list is replaced while the second "a" is sounding. That clip still ends with its "pass";
    // the next round finds nothing to play, calls back once more and disables the player, so the
    // loop cannot go round for ever.
    player->setListAudios({"absent"});
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("a", "pass", "a", "pass", "pass"));
    EXPECT_FALSE(player->isEnable());
    EXPECT_TRUE(player->getLoop()) << "the loop stays asked for";
    // What the player calls back with is the callback it was given.
    player->getCallback()("given");
    EXPECT_EQ(heard.back(), "given");
}

TEST_F(Media, APreloaderReadsItsClipsOneAStepThenCallsBackAndPlaysNothingEver) {
    const auto read = [&](auto name) { note(name)(); };
    // Nobody holds this one: it lives until it has read its clips.
    const WeakRef<SequenceAudio> unheld = SequenceAudio::create({"a", "absent", "b"}, "read", owner, read);
    unheld->preload();
    // A missing clip takes up a step too: "a" and "absent" use these two, and "b" is read in the
    // third, which also calls back.
    driver.step(2);
    EXPECT_THAT(heard, IsEmpty()) << "a clip a step";
    driver.step();
    EXPECT_THAT(heard, ElementsAre("read"));
    // The player is still there during the step that calls back; the check for its release comes
    // one step later.
    driver.step();
    EXPECT_FALSE(unheld);

    const Ref<SequenceAudio> held = SequenceAudio::create({"a"}, "again", owner, read);
    held->preload();
    // On a player that preloads, none of these three calls starts a clip, and they neither cancel
    // the reading nor repeat its callback.
    held->play();
    held->schedulePlay(0);
    held->replay();
    EXPECT_FALSE(held->isEnable());
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("read", "again")) << "no clip is played";
}

TEST_F(Media, InterfaceSoundsLeaveVoicesAloneAndAlwaysCallBack) {
    const audio::SoundId voice = audio::play("a");
    JxAudioEngine* sounds = JxAudioEngine::getInstance();
    // Fetching the interface's player must not disturb a sound started straight through audio.
    EXPECT_EQ(audio::getState(voice), audio::State::Playing);

    // A missing file still calls back, so code that waits for the end of a sound is not left
    // hanging.
    sounds->play("absent", false, 1, owner, note("missing"));
    driver.step();
    // Leading slashes are dropped, so "//b" and "b" are one named sound. Asking for it again while
    // it plays returns the same id, and the new callback is discarded.
    const auto looping = sounds->playSound("//b", true, owner, {});
    EXPECT_EQ(sounds->playSound("b", false, owner, note("dropped")), looping);
    // Only the two "a" clips start anew: "absent" has no file and "b" is already looping, so the
    // chain passes over both and still reaches "done".
    sounds->playChain({"a", "absent", "b", "a"}, owner, note("done"));
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("a", "missing", "b", "a", "a", "done"));
}

TEST_F(Media, AResetAskedForComesWithTheNextInstanceOnlyAndStopsNothing) {
    JxAudioEngine* sounds = JxAudioEngine::getInstance();
    const audio::SoundId voice = audio::play("a", true);
    const auto named = sounds->playSound("b", true, owner, {});
    sounds->playBackgroundMusic("a");
    // This only notes a request. The reset happens in the next getInstance(), which is why the
    // pointer already held still finds the named sound on the line below.
    JxAudioEngine::resetAudioEngine();
    EXPECT_EQ(sounds->playSound("b", true, owner, {}), named) << "the player before the next instance is as it was";

    // From here the player no longer knows the sounds it started before, so the same name gets a
    // new id.
    sounds = JxAudioEngine::getInstance();
    const auto anew = sounds->playSound("b", true, owner, {});
    EXPECT_NE(anew, named);
    // The music was started before the reset, so there is none known to stop and "a" plays on.
    sounds->stopBackgroundMusic();
    EXPECT_EQ(audio::getState(voice), audio::State::Playing);
    EXPECT_EQ(audio::getState(named), audio::State::Playing);
    // The four are the voice, the old "b", the new "b" and the forgotten music.
    EXPECT_EQ(audio::activeCount(), 4) << "the music that it forgot plays on";
    EXPECT_EQ(JxAudioEngine::getInstance()->playSound("b", true, owner, {}), anew) << "one reset for one request";
}

TEST_F(Media, OneMusicLoopsAtItsVolumeAndNamedSoundsStopByTheirNames) {
    JxAudioEngine* sounds = JxAudioEngine::getInstance();
    sounds->playBackgroundMusic("a", 0.5f);
    // Starting new music ends the old, so one sound stays active.
    sounds->playBackgroundMusic("b", 0.25f);
    driver.wait(1);
    // A loop announces its start once, although a clip of 0.24 s goes round about four times in
    // this second.
    EXPECT_THAT(heard, ElementsAre("a", "b"));
    EXPECT_EQ(audio::activeCount(), 1);
    sounds->pauseBackgroundMusic();
    driver.wait(1);
    // A paused sound still counts as active; only stopping takes it off the count.
    EXPECT_EQ(audio::activeCount(), 1);
    sounds->stopBackgroundMusic();
    EXPECT_EQ(audio::activeCount(), 0);

    const auto looping = sounds->playSound("/a", true, owner, {});
    EXPECT_EQ(sounds->getDuration(looping), 0u);
    // The sound was started as "/a" and is found as "a", since both calls reduce the name in the
    // same way.
    sounds->stopSound("a");
    EXPECT_EQ(audio::getState(looping), audio::State::Stopped);
    // A stopped sound frees its name, so playing it again gives a new id.
    EXPECT_NE(sounds->playSound("a", true, owner, {}), looping);
    sounds->stopAllAudio();
    EXPECT_EQ(audio::activeCount(), 0);
    EXPECT_EQ(sounds->playEffect("sounds/"), audio::noSound);
}

TEST_F(Media, TheInterfacesClickIsItsOwnFileAndAllItsSoundsPauseAndStopTogether) {
    files::createFolders(files::writableFolder() + "sounds");
    // The fixture's clip "a" is reused under the name the manager asks for, so these sounds last
    // 0.24 s as well.
    files::write(files::writableFolder() + "sounds/clicked_effect.mp3", *files::read("a"));
    files::write(files::writableFolder() + "sounds/appear.mp3", *files::read("a"));
    SoundManager* sounds = SoundManager::getInstance();
    sounds->playClickedEffect(owner, note("clicked"));
    sounds->playAppearEffect();
    driver.step();
    EXPECT_THAT(heard, ElementsAre("sounds/clicked_effect.mp3", "sounds/appear.mp3"));
    sounds->pauseAllSoundEffects();
    // The pause holds back the callback too: a second is far longer than the clip, yet "clicked"
    // is not heard until the sounds resume.
    driver.wait(1);
    EXPECT_EQ(audio::activeCount(), 2);
    // Although named for the music, this also resumes the two effects, just as the stop at the end
    // of this test stops them.
    sounds->resumeAllBackgroundMusics();
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("sounds/clicked_effect.mp3", "sounds/appear.mp3", "clicked"));
    sounds->playAppearEffect();
    sounds->stopAllSoundEffects();
    EXPECT_EQ(audio::activeCount(), 0);
    // The music is one of the sounds: stopping it stops them all.
    sounds->playClickedEffect();
    sounds->playAppearEffect();
    sounds->stopAllBackgroundMusics();
    EXPECT_EQ(audio::activeCount(), 0);
}

TEST_F(Media, EachInterfaceSoundIsItsOwnFile) {
    // Pairs each method with the file it must start. The table holds methods without arguments, so
    // the closing sound, which is played here with an owner and a callback, is checked apart at
    // the end.
    const std::pair<void (SoundManager::*)(), const char*> sounds[] = {
        {&SoundManager::playTapDigitsEffect, "sounds/tap_digits.mp3"},
        {&SoundManager::playStartEffect, "sounds/start.mp3"},
        {&SoundManager::playAppearHiddenMenuEffect, "sounds/show_hidden_menu.mp3"},
        {&SoundManager::playDisappearEffect, "sounds/disappear.mp3"},
        {&SoundManager::playChooseEffect, "sounds/choose_interest.mp3"},
        {&SoundManager::playProgressBarEffect, "sounds/scroll_progress_bar.mp3"},
    };
    files::createFolders(files::writableFolder() + "sounds");
    // Every file has to exist first, since a missing one would raise no started event and leave
    // nothing to compare.
    for (const auto& [play, file] : sounds) files::write(files::writableFolder() + file, *files::read("a"));
    files::write(files::writableFolder() + "sounds/close_window.mp3", *files::read("a"));
    SoundManager* manager = SoundManager::getInstance();
    EXPECT_TRUE(manager->isSoundEffectEnable());
    EXPECT_TRUE(manager->isMusicEffectEnable());
    manager->preloadSoundEffectAndMusic();
    driver.step();
    EXPECT_THAT(heard, IsEmpty()) << "preloading plays nothing";
    for (const auto& [play, file] : sounds) {
        // Emptied each time, so that the list shows this one method's file and no other.
        heard.clear();
        (manager->*play)();
        driver.step();
        EXPECT_THAT(heard, ElementsAre(file));
    }
    heard.clear();
    manager->playCloseWindowsEffect(owner, note("closed"));
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("sounds/close_window.mp3", "closed"));
}

// One sound, or all of them, pause and resume; the music resumes alone; stopping the named sounds leaves the others.
TEST_F(Media, TheInterfacesPlayerPausesAndResumesOneSoundOrAll) {
    JxAudioEngine* player = JxAudioEngine::getInstance();
    // Both loop, so neither can end by itself while its state is being compared.
    const auto one = player->playEffect("a", true);
    const auto other = player->playEffect("b", true);
    // With an id, only that sound pauses; the other plays on.
    player->pauseEffects(one);
    EXPECT_EQ(audio::getState(one), audio::State::Paused);
    EXPECT_EQ(audio::getState(other), audio::State::Playing);
    player->resumEffects(one);
    EXPECT_EQ(audio::getState(one), audio::State::Playing);
    player->pauseAllAudio();
    EXPECT_EQ(audio::getState(one), audio::State::Paused);
    EXPECT_EQ(audio::getState(other), audio::State::Paused);
    player->resumAllAudio();
    EXPECT_EQ(audio::getState(other), audio::State::Playing);

    player->playBackgroundMusic("b");
    const auto named = player->playSound("a", true, owner, {});
    player->pauseAllAudio();
    player->resumeBackgroundMusic();
    // The count takes in the two effects, the music and the named sound, paused or not.
    EXPECT_EQ(audio::activeCount(), 4);
    EXPECT_EQ(audio::getState(named), audio::State::Paused) << "only the music resumes";
    // This reaches only sounds started by name through playSound(). The effects and the music need
    // stopAllEffects(), which leaves nothing active.
    player->stopAllSound();
    EXPECT_EQ(audio::getState(named), audio::State::Stopped);
    EXPECT_EQ(audio::getState(one), audio::State::Paused) << "a sound that was not named stays";
    player->stopAllEffects();
    EXPECT_EQ(audio::activeCount(), 0);
}

TEST_F(Media, AWrapperCallsBackOnceForTheLatestPlayOfEachKind) {
    auto* wrapper = driver.show(GAFWrapper::createGAF("x.gaf"));
    // The animation sits in the middle of its wrapper: half of 100 by 80.
    EXPECT_EQ(wrapper->getAnimationObject()->getPosition(), Vec2(50, 40));
    // Plays of the whole animation and plays of a sequence keep separate callbacks. A later play
    // replaces only the callback of its own kind, so "whole" survives both sequence plays.
    wrapper->play(true, note("replaced"));
    wrapper->play(true, note("whole"));
    wrapper->playSequence("talk", false, note("replaced"));
    wrapper->playSequence("rise", true, [&](AnimationObject*, const std::string& name) { note(name)(); });
    // This is more than four times the 0.5 s of "rise", yet its callback is heard once.
    driver.wait(2.1f);
    EXPECT_THAT(heard, ElementsAre("rise"));
    EXPECT_TRUE(wrapper->getAnimationObject()->isAnimationRunning());
    driver.wait(5);
    EXPECT_THAT(heard, ElementsAre("rise", "whole"));
}

TEST_F(Media, AWrappersForcedHandlerRunsAtTheEndAndAtAPauseUntilTheNextPlay) {
    auto* wrapper = driver.show(GAFWrapper::createGAF("x.gaf"));
    wrapper->goToEndFrame();
    // Frames are counted from 0, so the last of 60 is 59.
    EXPECT_EQ(wrapper->getAnimationObject()->getCurrentFrameIndex(), 59);
    wrapper->forceLoop(false, note("end"));
    wrapper->getAnimationObject()->start();
    // A little longer than the 2 s of the animation, so that its end is certainly reached.
    driver.wait(2.1f);
    wrapper->forceLoop(true, note("paused"));
    wrapper->getAnimationObject()->start();
    driver.wait(2.1f);
    wrapper->pauseAnimation();
    EXPECT_THAT(heard, ElementsAre("end", "paused"));
    // A new play drops the forced handler, so the pause that follows adds nothing to the list.
    wrapper->play();
    wrapper->pauseAnimation();
    EXPECT_THAT(heard, ElementsAre("end", "paused"));
}

TEST_F(Media, AWrapperIsSilentAfterLeavingTheStageOrAnUnknownSequence) {
    // Holding a reference keeps the wrapper alive while it is off the stage.
    const Ref<GAFWrapper> wrapper = driver.show(GAFWrapper::createGAF("x.gaf"));
    wrapper->play(false, note("left"));
    // Leaving the stage drops the waiting callback: "left" is not heard even though the wrapper is
    // shown again and five seconds pass.
    wrapper->removeFromParent(Cleanup::No);
    // An unknown sequence does not call back; its name is put on the list of missing things
    // instead.
    driver.show(wrapper.get())->playSequence("absent", false, note("unknown"));
    driver.wait(5);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(missing::list(), ElementsAre(testing::HasSubstr("absent")));
}

TEST_F(Media, AFilmPlaysPausesWithTheStageAndCallsBackAtTheEndOfAPlayThatDoesNotLoop) {
    using State = VideoWrapper::State;
    // The fixture writes no film, so the test reports the film's end by hand through
    // reportEvent().
    const Ref<VideoWrapper> film = driver.show(VideoWrapper::create("intro.mp4"));
    VideoPlayer& player = *film->getPlayer();
    EXPECT_EQ(player.getFileName(), "intro.mp4");
    EXPECT_TRUE(player.keepsAspectRatio());
    EXPECT_FALSE(player.isCloseButtonShown() || player.isTouchEnabled());
    // Before the first play getPlaying() is already true while the state is Idle, so neither can
    // stand in for the other.
    EXPECT_TRUE(film->getPlaying());
    EXPECT_EQ(film->getState(), State::Idle);

    film->play(true, note("looped"));
    // Reaching the end of a looping play neither runs the callback nor changes the state.
    player.reportEvent(VideoPlayer::Event::Completed);
    EXPECT_EQ(film->getState(), State::Playing);
    // Takes the place of the looping play's callback, which is why "looped" is never heard.
    film->play(false, [this](VideoWrapper* ended) { heard.push_back(ended->getFileName()); });
    // Taking the film off the stage pauses the player beneath it, and showing it again resumes it
    // without another play().
    film->removeFromParent(Cleanup::No);
    EXPECT_EQ(player.getState(), VideoPlayer::State::Paused);
    driver.show(film.get());
    EXPECT_EQ(player.getState(), VideoPlayer::State::Playing);
    film->pause();
    EXPECT_EQ(film->getState(), State::Paused);
    film->resume();
    player.reportEvent(VideoPlayer::Event::Completed);
    EXPECT_THAT(heard, ElementsAre("intro.mp4"));
    EXPECT_EQ(film->getState(), State::Idle);
    EXPECT_FALSE(film->getPlaying());

    // A thumb moves the player to 3 s and pauses it, while the wrapper itself remains Idle.
    film->showThumb(3);
    EXPECT_EQ(player.getTime(), 3);
    EXPECT_EQ(player.getState(), VideoPlayer::State::Paused);
    EXPECT_EQ(film->getState(), State::Idle);

    film->fullscreenEnabled();
    EXPECT_TRUE(player.isFullScreen());
    // The rectangle is given by its corner and size, but the film is placed by its centre: 100 +
    // 400 / 2 = 300 and 50 + 300 / 2 = 200.
    film->windowEnabled({100, 50, 400, 300});
    EXPECT_FALSE(player.isFullScreen());
    EXPECT_EQ(film->getPosition(), (Vec2{300, 200}));
    EXPECT_EQ(player.getContentSize(), (Size{400, 300}));
    EXPECT_EQ(player.getPosition(), Vec2());

    // Stopping is not reaching the end, so the callback does not run again. The argument also
    // takes the film off the stage, where the test's reference keeps it alive.
    film->stop(true);
    EXPECT_FALSE(film->getPlaying());
    EXPECT_EQ(film->getState(), State::Stopped);
    EXPECT_EQ(player.getState(), VideoPlayer::State::Stopped);
    EXPECT_EQ(film->getParent(), nullptr);
    EXPECT_THAT(heard, ElementsAre("intro.mp4"));
}

TEST_F(Media, AnAnimationIgnoresPlaysUntilItsCallbackHasReturned) {
    auto* animation = driver.show(GAFAnimation::create(AnimationAsset::create("x.gaf")));
    // Ties the clip to the sequence, so "a" is heard as soon as "rise" starts and before its
    // callback.
    animation->setAudioForSequence("a", "rise");
    animation->playSequence("rise", false, [&] {
        note("risen")();
        // The animation still counts as playing while its callback runs, so this play is refused
        // and its callback is lost.
        animation->playSequence("talk", false, note("ignored"));
    });
    // Refused as well, because "rise" is still running.
    animation->play(false, note("ignored"));
    driver.wait(3);
    // Starts at frame 45: the remaining 15 frames at 30 a second take 0.5 s, within the 0.6 s
    // waited. From the first frame it would need 2 s.
    animation->play(false, note("end"), 45);
    driver.wait(0.6f);
    EXPECT_THAT(heard, ElementsAre("a", "risen", "end"));
}

TEST_F(Media, AnAnimationsThumbStandsStillOnItsFrameUntilTheNextPlay) {
    auto* animation = driver.show(GAFAnimation::create(AnimationAsset::create("x.gaf")));
    animation->playSequence("talk", true);
    driver.wait(0.2f);
    // Frame 7 lies outside "talk", which begins at 15, so a thumb counts frames of the whole
    // animation.
    animation->showThumb(7);
    driver.wait(0.5f);
    EXPECT_EQ(animation->getCurrentFrame(), 7);
    EXPECT_FALSE(animation->isAnimationRunning());
    // A running animation would ignore this play. The thumb has ended the looping one, so it is
    // accepted and runs its full 2 s.
    animation->play(false, note("played"));
    driver.wait(2.2f);
    EXPECT_THAT(heard, ElementsAre("played")) << "a thumb takes the next play";
}

TEST_F(Media, AnAnimationsSoundFollowsItsLoopsPausesAndStop) {
    auto* animation = driver.show(GAFAnimation::create(AnimationAsset::create("x.gaf")));
    // True before any play, as with a film.
    EXPECT_TRUE(animation->getPlaying());
    animation->addAudio("a");
    animation->addAudio("b");
    animation->play(true, note("never"));
    // The sound pauses with the animation: "b" would follow after 0.24 s but is not heard in the
    // second that passes.
    animation->pauseAnimation();
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("a"));
    animation->resumeAnimation();
    // The clips follow one another within a round and begin again with the next: "a" at 0 s, "b"
    // at 0.24 s, and "a" once more when the animation wraps at 2 s.
    driver.wait(2.1f);
    EXPECT_THAT(heard, ElementsAre("a", "b", "a"));

    animation->setFps(24);
    // Times go to the nearest frame: 0.52 * 24 = 12.48 gives 12, and 0.53 * 24 = 12.72 gives 13.
    EXPECT_EQ(animation->getFrameAtTime(0.52f), 12);
    EXPECT_EQ(animation->getFrameAtTime(0.53f), 13);
    EXPECT_FLOAT_EQ(animation->getTimeAtFrame(12), 0.5f);
    // A frame outside the animation on either side, even a negative one, answers with its whole
    // length.
    for (const int pastTheEnd : {100000, -1}) {
        EXPECT_FLOAT_EQ(animation->getTimeAtFrame(pastTheEnd), animation->getAnimationLength()) << pastTheEnd;
    }
    animation->stopAnimation(true);
    EXPECT_FALSE(animation->getPlaying());
    EXPECT_EQ(animation->getCurrentFrame(), 0);
    EXPECT_EQ(audio::activeCount(), 0);
    EXPECT_EQ(animation->getParent(), nullptr);
}

TEST_F(Media, AScrollingBackgroundSpacedOutKeepsItsTilesSoFarApart) {
    // Tiles 700 wide spaced by 1.5 stand 1050 apart, the distance checked below.
    ASSERT_TRUE(Bitmap(700, 384).savePng(files::writableFolder() + "planet.png"));
    // The two signs send the tiles in opposite directions, so wrapping is tried at both edges.
    for (const float speed : {900.f, -900.f}) {
        auto* background = driver.show(BackgroundNode::createBackground("planet.png", speed, 1, 1.5f));
        std::vector<float> wraps;
        for (int step = 0; step < 300; ++step, driver.step()) {
            std::vector<float> xs;
            for (const Node* tile : background->getChildren()) xs.push_back(tile->getX());
            // Tiles are moved round as they leave, so the order of the children need not be their
            // order from left to right.
            std::ranges::sort(xs);
            // With fewer than two tiles the loop below would compare nothing and pass.
            ASSERT_GE(xs.size(), 2u);
            for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_NEAR(xs[i] - xs[i - 1], 1050, 0.5f) << speed;
            wraps.push_back(xs.front());
        }
        // And they go round: the first of them is now far to the left, now far to the right.
        EXPECT_GT(std::ranges::max(wraps) - std::ranges::min(wraps), 1000) << speed;
    }
}

TEST_F(Media, AScrollingBackgroundNeverShowsAGap) {
    ASSERT_TRUE(Bitmap(512, 384).savePng(files::writableFolder() + "sky.png"));
    // At a scale of 0.7 a tile of 512 is only 358.4 wide, so two would not span the 1024 checked
    // and more are needed.
    for (const auto& [speed, scale] : {std::pair{900.f, -1.f}, {-900.f, -1.f}, {900.f, 1.f}, {-900.f, 0.7f}}) {
        auto* background = driver.show(BackgroundNode::createBackground("sky.png", speed, scale));
        for (int step = 0; step < 300; ++step, driver.step()) {
            // Looks for a tile under a point every 8 units along one horizontal line, so a gap
            // narrower than that could slip between two points.
            for (int x = 0; x <= 1024; x += 8) {
                const auto covers = [x](Node* tile) { return tile->getBoundingBox().contains(Vec2{x, 384}); };
                ASSERT_TRUE(std::ranges::any_of(background->getChildren(), covers)) << speed << ' ' << scale;
            }
        }
    }
}

TEST_F(Media, AScrollingBackgroundMovesAtItsSpeedTimesItsScale) {
    ASSERT_TRUE(Bitmap(512, 384).savePng(files::writableFolder() + "sky.png"));
    auto* background = driver.show(BackgroundNode::createBackground("sky.png", 0));
    background->setMovingSpeed(100);
    background->setSpeedScale(1.5f);
    // The getter answers with the product, 100 * 1.5, not with the speed that was set.
    EXPECT_FLOAT_EQ(background->getMovingSpeed(), 150);
    Node* tile = background->getChildren().front();
    const float before = tile->getX();
    // Called by hand with a fixed time, so the distance is exact: 150 * 0.1 = 15, and a positive
    // speed moves the tiles left.
    background->updateBackground(0.1f);
    EXPECT_FLOAT_EQ(tile->getX(), before - 15);
}

}  // namespace
