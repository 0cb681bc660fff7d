#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Node;
}
namespace libs {
class SequenceAudio;
}

/// The voice of a block. The pool may keep a block longer than its quiz, so the end is reported only to a quiz that
/// still exists.
class BlockVoice {
public:
    /// Cuts off what is being said, whose end is then not reported. When nothing can be played, `done` runs at once.
    void speak(const engine::Node* block, std::vector<std::string> files, engine::Callback done);
    void stop();
    bool isSpeaking() const;

private:
    engine::Ref<libs::SequenceAudio> _player;
};
