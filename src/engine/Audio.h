#pragma once

#include <string_view>

#include "engine/Object.h"

/// Sounds, which are MP3 files. With or without a device, a sound lasts its real length on the logic clock.
namespace engine::audio {

/// Ids start at 1 and are never reused. An id whose sound has ended is harmless.
using SoundId = int;
constexpr SoundId noSound = -1;

enum class State { Stopped, Playing, Paused };

/// noSound when the file is missing or damaged.
SoundId play(std::string_view file, bool loop = false, float volume = 1);
/// Calls back when the sound has played to its end: not when it is stopped, nor when the owner is gone.
void onEnd(SoundId id, const Owner& owner, Callback callback);
void stop(SoundId id);
void pause(SoundId id);
void resume(SoundId id);
State getState(SoundId id);

void stopAll();
/// Pauses what is playing. resumeAll() resumes those sounds, and not the ones that were paused by id.
void pauseAll();
void resumeAll();

float getVolume(SoundId id);
void setVolume(SoundId id, float volume);
/// In seconds; 0 for an id that is not playing.
float getDuration(SoundId id);
float getTime(SoundId id);
void seek(SoundId id, float seconds);

/// From now on a sound that has a version in a folder of this name beside it ("voices/vi/hello.mp3" for
/// "voices/hello.mp3") plays that one, as does its length: a language's voices. Empty for none.
void setVariant(std::string_view folder);

/// The length of a file in seconds, without playing it; 0 when it is missing or damaged.
float lengthOf(std::string_view file);
/// Reads the file through once, so that the machine holds it when it is played, and calls back on the next step,
/// whether or not the file could be read.
void preload(std::string_view file, const Owner& owner, Callback done);
void preload(std::string_view file);
/// How many sounds are playing or paused.
int activeCount();
/// Raised as an event with the file's name whenever a sound starts, so that a test can listen.
constexpr std::string_view startedEvent = "engine.sound.started";

}  // namespace engine::audio
