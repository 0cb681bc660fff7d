#include "core/media/SoundManager.h"

#include <fmt/format.h>

#include "core/media/JxAudioEngine.h"

using namespace engine;

namespace {

std::string fileOf(std::string_view sound) {
    return fmt::format("sounds/{}.mp3", sound);
}

void play(std::string_view sound) {
    JxAudioEngine::getInstance()->playEffect(fileOf(sound));
}

}  // namespace

void SoundManager::playTapDigitsEffect() {
    play("tap_digits");
}
