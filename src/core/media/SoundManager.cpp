/*
 * Maps the interface's named sounds to files and hands them to the current JxAudioEngine. The
 * plain sounds are started and forgotten, as their ids are dropped; those with an owner pass their
 * callback on.
 */
#include "core/media/SoundManager.h"

#include <fmt/format.h>

#include "core/media/JxAudioEngine.h"

using namespace engine;

namespace {

// "start" becomes "sounds/start.mp3".
std::string fileOf(std::string_view sound) {
    return fmt::format("sounds/{}.mp3", sound);
}

void play(std::string_view sound) {
    // The player is fetched anew for each sound, because a reset may have replaced it since the
    // last one.
    JxAudioEngine::getInstance()->playEffect(fileOf(sound));
}

}  // namespace

void SoundManager::playClickedEffect(const Owner& owner, Callback done) {
    JxAudioEngine::getInstance()->playClickedEffect(owner, std::move(done));
}

void SoundManager::playClickedEffect() {
    JxAudioEngine::getInstance()->playEffect(clickedEffect);
}

void SoundManager::playCloseWindowsEffect(const Owner& owner, Callback done) {
    JxAudioEngine::getInstance()->play(fileOf("close_window"), false, 1, owner, std::move(done));
}

void SoundManager::playTapDigitsEffect() {
    play("tap_digits");
}

void SoundManager::playStartEffect() {
    play("start");
}

void SoundManager::playAppearEffect() {
    play("appear");
}

void SoundManager::playAppearHiddenMenuEffect() {
    play("show_hidden_menu");
}

void SoundManager::playDisappearEffect() {
    play("disappear");
}

void SoundManager::playChooseEffect() {
    play("choose_interest");
}

void SoundManager::playProgressBarEffect() {
    play("scroll_progress_bar");
}

void SoundManager::preloadSoundEffectAndMusic() {
    // Sounds not listed here, such as "close_window", are not read ahead. "clicked_effect" has to
    // give the same path as the clickedEffect constant.
    for (const char* sound : {"tap_digits", "start", "appear", "disappear", "choose_interest", "clicked_effect"}) {
        JxAudioEngine::getInstance()->preloadEffect(fileOf(sound));
    }
}
