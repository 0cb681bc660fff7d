/*
 * Keeps a board of sounds that advances on the logic clock, with the device following it. play()
 * measures a file, enters it on the board under a new id and starts the device; later calls look
 * the id up, change the entry and pass the change on. SoundBoard::step() moves the times on, takes
 * ended sounds off and runs their callbacks. An id that is not on the board counts as stopped.
 */
#include "engine/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "engine/Tasks.h"
#include "engine/detail/SoundBoard.h"

namespace engine {

// Ended sounds are gathered first and handled after the loop, since a callback may play or stop
// sounds and so change the map that the loop walks.
void SoundBoard::step() {
    std::vector<audio::SoundId> ended;
    for (auto& [id, sound] : sounds) {
        if (sound.paused) continue;
        sound.time += stepSeconds;
        // Wraps the time back below the duration, so a looped sound does not end: at 2.1 of 2
        // seconds it goes on from 0.1.
        if (sound.loop) sound.time = std::fmod(sound.time, sound.duration);
        if (sound.time >= sound.duration) ended.push_back(id);
    }
    // The device is not told of a sound that it plays: it lags a little, and plays the last of the sound out by itself.
    // One at no volume it does not play, and lets go of only when told.
    for (const audio::SoundId id : ended) {
        const auto entry = sounds.extract(id);  // An earlier callback may have stopped it.
        if (entry && entry.mapped().volume <= 0) device->stop(id);
        // The entry is already off the board here, so the callback finds the sound stopped and may
        // play it anew.
        if (entry && entry.mapped().onEnd) entry.mapped().onEnd();
    }
    device->settle();
}

// The number of steps that can run before the one that ends a sound; INT_MAX when none is due to
// end. With 2.5 steps of sound left, due is 3 and the answer 2. The small subtraction keeps a
// rounding error from adding a step.
int SoundBoard::stepsBeforeEnd() const {
    int fewest = INT_MAX;
    for (const auto& [id, sound] : sounds) {
        if (sound.paused || sound.loop) continue;
        // As step() counts: the time grows by a step before it is compared.
        const double due = std::ceil((sound.duration - sound.time) / double{stepSeconds} - 1e-6);
        fewest = std::min(fewest, std::max(1, static_cast<int>(std::min<double>(due, INT_MAX))) - 1);
    }
    return fewest;
}

namespace audio {
namespace {

using Sound = SoundBoard::Sound;

Sound* find(SoundId id) {
    SoundBoard* board = SoundBoard::find();
    if (!board) return nullptr;
    const auto found = board->sounds.find(id);
    return found == board->sounds.end() ? nullptr : &found->second;
}

template <class Change>
void adjust(SoundId id, Change change) {
    Sound* sound = find(id);
    if (!sound) return;
    change(*sound);
    SoundBoard::get().device->adjust(id, sound->paused, sound->loop, sound->volume);
}

std::string& variant() {
    static std::string folder;
    return folder;
}

/// The path of the file's variant when there is one, else of the file.
std::string resolveSound(std::string_view file) {
    if (!variant().empty() && !file.empty()) {
        const auto name = file.rfind('/') + 1;  // 0 when it has no folder.
        const std::string path =
            files::resolve(fmt::format("{}{}/{}", file.substr(0, name), variant(), file.substr(name)));
        if (!path.empty()) return path;
    }
    return files::resolve(file);
}

// Each call rewrites the mark, so pausing by id a sound that pauseAll() had paused takes it out of
// what resumeAll() resumes.
void setPaused(SoundId id, bool paused, bool withAll) {
    adjust(id, [=](Sound& sound) {
        sound.paused = paused;
        sound.pausedWithAll = withAll;
    });
}

double measure(std::string_view file, const std::string& path) {
    if (file.empty()) return 0;
    if (path.empty()) {
        missing::report("sound", file);
        return 0;
    }
    const auto seconds = measureSound(path);
    if (!seconds) missing::reportDamaged("sound", file, "it is not an MP3 file");
    return seconds.value_or(0);
}

}  // namespace

SoundId play(std::string_view file, bool loop, float volume) {
    const std::string path = resolveSound(file);
    const double duration = measure(file, path);
    // Keeps sounds of no length off the board; step() divides by the duration to wrap a loop.
    if (duration == 0) return noSound;

    SoundBoard& board = SoundBoard::get();
    const SoundId id = ++board.lastId;
    volume = std::clamp(volume, 0.f, 1.f);
    board.sounds[id] = {.duration = duration, .volume = volume, .loop = loop};
    board.device->start(id, path, loop, volume);
    // Listeners run at once, so the sound is on the board and started before they hear of it.
    events::emit(startedEvent, file);
    return id;
}

void onEnd(SoundId id, const Owner& owner, Callback callback) {
    if (Sound* sound = find(id)) sound->onEnd = callback ? owner.guarded(std::move(callback)) : Callback();
}

void stop(SoundId id) {
    if (!find(id)) return;
    // The entry is held until the return, so its callback is destroyed, without having run, after
    // the device is told.
    const auto stopped = SoundBoard::get().sounds.extract(id);
    SoundBoard::get().device->stop(id);
}

void pause(SoundId id) {
    setPaused(id, true, false);
}

void resume(SoundId id) {
    setPaused(id, false, false);
}

State getState(SoundId id) {
    const Sound* sound = find(id);
    if (!sound) return State::Stopped;
    return sound->paused ? State::Paused : State::Playing;
}

void stopAll() {
    const auto& sounds = SoundBoard::get().sounds;
    while (!sounds.empty()) stop(sounds.begin()->first);
}

void pauseAll() {
    for (const auto& [id, sound] : SoundBoard::get().sounds) {
        if (!sound.paused) setPaused(id, true, true);
    }
}

void resumeAll() {
    for (const auto& [id, sound] : SoundBoard::get().sounds) {
        if (sound.pausedWithAll) resume(id);
    }
}

float getVolume(SoundId id) {
    return find(id) ? find(id)->volume : 0;
}

void setVolume(SoundId id, float volume) {
    adjust(id, [=](Sound& sound) { sound.volume = std::clamp(volume, 0.f, 1.f); });
}

float getDuration(SoundId id) {
    return find(id) ? static_cast<float>(find(id)->duration) : 0;
}

float getTime(SoundId id) {
    return find(id) ? static_cast<float>(find(id)->time) : 0;
}

void seek(SoundId id, float seconds) {
    Sound* sound = find(id);
    if (!sound) return;
    // A seek past the end lands on the duration, and the next step ends the sound unless it is
    // paused or loops.
    sound->time = std::clamp<double>(seconds, 0, sound->duration);
    SoundBoard::get().device->seek(id, sound->time);
}

void setVariant(std::string_view folder) {
    variant() = folder;
}

float lengthOf(std::string_view file) {
    return static_cast<float>(measure(file, resolveSound(file)));
}

void preload(std::string_view file) {
    // Measuring an MP3 reads it through.
    lengthOf(file);
}

void preload(std::string_view file, const Owner& owner, Callback done) {
    preload(file);
    if (done) post(owner, std::move(done));
}

int activeCount() {
    return static_cast<int>(SoundBoard::get().sounds.size());
}

}  // namespace audio
}  // namespace engine
