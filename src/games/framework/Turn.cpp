#include "games/framework/Turn.h"

#include "engine/Node.h"
#include "games/framework/Sounds.h"

namespace commongames {

std::optional<Move> tapOnAnswer(const engine::Node& game, const std::string& word) {
    const engine::Node* button = word.empty() ? nullptr : game.find("answer_" + word);
    if (!button || button->getActionCount() > 0) return std::nullopt;
    return Move::tapAt(button->getWorldBox().center());
}

bool Answers::answer(bool right, const std::string& voice) {
    ++(right ? _right : _wrong);
    playSound(right ? _rightSound : _wrongSound);
    if (right) playSound(voice);
    return right;
}

void Answers::answerAfterVoice(const std::string& voice, const engine::Owner& owner) {
    ++_right;
    speak({voice, _rightSound}, owner);
}

}  // namespace commongames
