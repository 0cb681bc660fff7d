#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Node.h"

namespace commongames {

/// Plays a voice or a short sound once, beside whatever else is heard. An empty name plays nothing.
engine::audio::SoundId playSound(const std::string& file);
/// Plays a short sound in the one channel of effects, cutting the one that plays there, so that a game's effects do
/// not pile up and its ending can stop the last of them.
void playEffect(const std::string& file);
/// Cuts short the effect that plays in that channel, for an ending that wants quiet.
void stopEffect();
/// Plays the files one after another and then calls back, at once when none can be played.
void speak(std::vector<std::string> files, const engine::Owner& owner, engine::Callback done = {});

/// A sound that loops for as long as this node is on stage: add it to what makes the noise, and remove it for silence.
class LoopedSound final : public engine::Node {
public:
    explicit LoopedSound(std::string file) : _file(std::move(file)) {}

    /// A share of the parent's voice volume, from 0 to 1.
    void setLevel(float level);
    const std::string& getFile() const { return _file; }
    /// Whether its sound is heard now: from when the node is on stage until it leaves.
    bool isPlaying() const { return engine::audio::getState(_sound) == engine::audio::State::Playing; }

    void onEnter() override;
    void onExit() override;

private:
    std::string _file;
    engine::audio::SoundId _sound = engine::audio::noSound;
    float _level = 1;
};

}  // namespace commongames
