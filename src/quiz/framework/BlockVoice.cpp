/*
 * Plays a block's voice files in sequence through one player at a time, which is tied to the quiz
 * around the block.
 */
#include "quiz/framework/BlockVoice.h"

#include "core/media/SequenceAudio.h"
#include "quiz/framework/Math_Quiz.h"

using namespace engine;

namespace {

// The nearest quiz above the block, or the block itself when it stands in none.
const Node& quizOf(const Node* block) {
    for (const Node* node = block; node; node = node->getParent()) {
        if (dynamic_cast<const Math_Quiz*>(node)) return *node;
    }
    return *block;
}

}  // namespace

void BlockVoice::speak(const Node* block, std::vector<std::string> files, Callback done) {
    stop();
    _player = libs::SequenceAudio::create(std::move(files), {}, quizOf(block), [done](const std::string&) {
        if (done) done();
    });
    _player->play();
}

void BlockVoice::stop() {
    if (_player) _player->stop();
}

bool BlockVoice::isSpeaking() const {
    return _player && _player->isEnable();
}
