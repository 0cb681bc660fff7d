#include "games/choice/matching/TWGameMatchingAnswer.h"

#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/Text.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

TWGameMatchingAnswer::TWGameMatchingAnswer(const matching::Pair& pair, matching::Theme theme)
    : DraggablePiece({}), _answer(pair.name) {
    loadLayout(*this,
               theme == matching::Theme::Fish ? "csb/game/matching/Answer_2.csb" : "csb/game/matching/Answer.csb");
    setTouchEnabled(true);
    need<Text>("text")->setText(pair.cardText);
    onPickUp = [this, voices = pair.voices] {
        playSound("sounds/answer_drag.mp3");
        speak(voices, *this);
    };
}
