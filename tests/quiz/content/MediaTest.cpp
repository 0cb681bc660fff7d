/*
 * Checks how sounds are played, paused and replaced, how animation names become paths, and how
 * ready-made actions change a node over time. The tests reach the audio helper through its shared
 * instance and read the outcome from the audio engine: volumes, states and the number of active
 * sounds. Where time matters, driver.wait lets it pass before the check.
 */
#include <gmock/gmock.h>

#include "core/Resources.h"
#include "engine/Audio.h"
#include "engine/Driver.h"
#include "quiz/content/media/AnimationHelper.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/Theme.h"

namespace {

using namespace engine;
using math::SoundType;

class QuizMedia : public testing::Test {
protected:
    QuizMedia() { core::setUpResources(); }

    /// Ids count up, so the sound before a new one is the last that was started.
    int lastStarted() {
        const int probe = audio::play(voice);
        // The probe is stopped at once, so that it does not add to the active sounds that a test
        // counts.
        audio::stop(probe);
        return probe - 1;
    }

    // Members are built in this order and before the constructor's body, so the driver is there
    // when the resources are set up.
    Driver driver;
    math::AudioHelper& sound = *math::AudioHelper::getInstance();
    const std::string voice = "storage/numbers/7.mp3";
};

TEST_F(QuizMedia, SoundsPlayAtTheirStoredVolumes) {
    sound.preload(voice);
    EXPECT_EQ(audio::activeCount(), 0) << "a preload plays nothing";
    sound.setEffectVol(0.25f);
    sound.setSoundVol(0.75f);
    EXPECT_EQ(audio::getVolume(sound.play(voice, false, SoundType::EFFECT)), 0.25f);
    EXPECT_EQ(audio::getVolume(sound.play(voice)), 0.75f);
    EXPECT_EQ(audio::getVolume(sound.play(voice, true, SoundType::MUSIC)), 0.2f);
    // A helper built anew reads the same volume, so the setting is kept outside the object.
    EXPECT_EQ(math::AudioHelper().getEffectVol(), 0.25f);
}

TEST_F(QuizMedia, AGamesMusicObeysTheMusicSwitch) {
    for (const auto& [setting, volume] : {std::pair{1.f, 0.5f}, {0.f, 0.f}}) {
        sound.setMusicVol(setting);
        sound.playMusicGame(voice);
        EXPECT_EQ(audio::getVolume(lastStarted()), volume);
    }
}

TEST_F(QuizMedia, EachChannelHoldsOneSound) {
    // Three channels are started over and over; were a channel's earlier sound left running, the
    // count would grow past three.
    for (int i = 0; i < 10; ++i) {
        sound.playMusicHome();
        sound.playMusic();
        sound.playEffect(voice);
        ASSERT_EQ(audio::activeCount(), 3);
    }
    sound.playMusicGame(voice);
    sound.stopMusicGame();
    sound.setMusicVol(0);
    EXPECT_EQ(audio::activeCount(), 2);
}

TEST_F(QuizMedia, TheEffectAndTheMascotPauseAndResumeAndTheHomeVolumeIsKept) {
    sound.setMusicHomeVol(0.5f);
    EXPECT_EQ(math::AudioHelper().getMusicHomeVol(), 0.5f);
    // No effect or mascot line has been started in this test yet, and both calls must cope with
    // that.
    sound.pauseEffect();
    sound.resumeDodEroza();
    EXPECT_EQ(math::AudioHelper().getDodErozaID(), math::AudioHelper::noSound);

    sound.playEffect(voice);
    const int effect = lastStarted();
    sound.pauseEffect();
    EXPECT_EQ(audio::getState(effect), audio::State::Paused);
    sound.resumeEffect();
    EXPECT_EQ(audio::getState(effect), audio::State::Playing);

    const int line = sound.playDodEroza(voice);
    EXPECT_EQ(sound.getDodErozaID(), line);
    sound.pauseDodEroza();
    EXPECT_EQ(audio::getState(line), audio::State::Paused);
    sound.resumeDodEroza();
    EXPECT_EQ(audio::getState(line), audio::State::Playing);
}

TEST_F(QuizMedia, TheMascotsNewLineCutsOffTheOldEvenWhenPaused) {
    Owner owner;
    std::string heard;
    sound.playDodEroza(voice, owner, [&](const std::string&) { heard += "old"; });
    sound.pauseDodEroza();
    sound.playDodEroza(voice, owner, [&](const std::string&) { heard += "new"; });
    // The wait lets the new line end and report. The old line's callback must stay silent although
    // its sound was cut off.
    driver.wait(3);
    EXPECT_EQ(heard, "new");
    EXPECT_EQ(audio::activeCount(), 0);
}

TEST_F(QuizMedia, AnAnimationsShortNameLeadsIntoTheTheme) {
    EXPECT_EQ(GAFAnimationPool::pathOf("shark"), "GAFs/default/shark/shark.gaf");
    // The theme is read at the time of the call, so the short name above still led to the default
    // folder.
    math::Theme::getInstance()->setTheme(math::MathTheme::Island);
    EXPECT_EQ(GAFAnimationPool::pathOf("tracing/arrow"), "GAFs/island/tracing/arrow/arrow.gaf");
    EXPECT_EQ(GAFAnimationPool::pathOf("GAFs/ui/crab.gaf"), "GAFs/ui/crab.gaf");
    EXPECT_EQ(GAFAnimationPool::getInstance()->getGAFO("nothing"), nullptr);
}

TEST_F(QuizMedia, TheEyeCatchingActionsShakeFadeAndBlinkForEver) {
    using math::animation::Helper;
    auto* shaken = driver.show(make<Node>());
    shaken->setPosition({100, 100});
    shaken->run(Helper::shake(0.2f));
    driver.wait(0.2f);
    EXPECT_NEAR(shaken->getY(), 108, 0.5f);
    driver.wait(0.2f);
    EXPECT_NEAR(shaken->getY(), 100, 0.5f);

    auto* faded = driver.show(make<Node>());
    faded->run(Helper::fade());
    driver.wait(0.5f);
    EXPECT_NEAR(faded->getOpacity(), 100, 3);
    driver.wait(0.5f);
    EXPECT_EQ(faded->getOpacity(), 255);

    auto* blinking = driver.show(make<Node>());
    blinking->run(Helper::blink());
    std::vector<bool> shown;
    // Samples fall at 0.2 s, 0.4 s and so on. The node is off from 0 to 0.35, 0.7 to 1.05 and 1.4
    // to 1.75, which catches samples 1, 4, 5, 7 and 8.
    for (int step = 0; step < 12; ++step) {
        driver.wait(0.2f);
        shown.push_back(blinking->getOpacity() == 255);
    }
    // Off and on every 0.35 s three times, and then shown for a rest of 0.5 s.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, false, true, false, false, true, true, true, true}));
    EXPECT_GT(blinking->getActionCount(), 0);
}

}  // namespace
