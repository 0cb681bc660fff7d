#include "games/framework/Turn.h"

#include "games/framework/Sounds.h"

namespace commongames {

bool Answers::answer(bool right, const std::string& voice) {
    ++(right ? _right : _wrong);
    playSound(right ? _rightSound : _wrongSound);
    if (right) playSound(voice);
    return right;
}

}  // namespace commongames
