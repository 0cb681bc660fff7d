#include "quiz/kit/HiddenPicture.h"

#include "engine/Engine.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace kit {

void revealHiddenPicture(Quiz& quiz, const Quiz::Objects& dots, Math_Object* picture, Callback clearLines) {
    hideInTurn(dots, 0, ObjectShowType::fade, 0);
    quiz.after(1, [picture, clearLines = std::move(clearLines)] {
        clearLines();
        picture->playAudio("name_1");
        Quiz::playEffect(randomBool() ? "common/end_1.mp3" : "common/end_2.mp3");
    });
    const Action rock =
        sequence(rotateTo(0.1f, 10), rotateTo(0.2f, -10), rotateTo(0.2f, 10), rotateTo(0.2f, -10), rotateTo(0.1f, 0));
    picture->setOpacity(0);
    picture->setImageVisible(true);
    picture->run(sequence(delayFor(1), fadeIn(0.5f), spawn(easeQuintOut(scaleTo(1, 1.25f)), rock),
                          easeBackIn(scaleTo(0.5f, 1))));
}

}  // namespace kit
