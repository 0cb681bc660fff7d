#include "games/choice/matching/TWGameMatchingAnswer.h"

#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/Text.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

/// In points a second.
constexpr float glideSpeed = 1000;
/// A card's word, smaller only where it would be wider than the card.
constexpr float cardFont = 30;

}  // namespace

TWGameMatchingAnswer::TWGameMatchingAnswer(const matching::Pair& pair, matching::Theme theme)
    : DraggablePiece({}), _answer(pair.name) {
    loadLayout(*this,
               theme == matching::Theme::Fish ? "csb/game/matching/Answer_2.csb" : "csb/game/matching/Answer.csb");
    setTouchEnabled(true);
    auto* text = need<Text>("text");
    // On one line, however long: the card's width makes the word smaller, and never breaks it.
    text->setTextAreaSize({});
    text->setText(pair.cardText);
    text->setFontSize(cardFont);
    const float card = need("background")->getContentSize().width;
    if (const float width = text->getLabel()->getTextSize().width; width > card)
        text->setFontSize(card * cardFont / width - 2);
    centersOnFinger = true;
    const auto glideTo = [this](Vec2 goal) { return moveTo(getPosition().distanceTo(goal) / glideSpeed, goal); };
    returnMotion = [glideTo](Vec2 home) { return easeElasticOut(glideTo(home), 0.5f); };
    lockMotion = [glideTo](Vec2 place) { return easeExpoOut(glideTo(place)); };
    onPickUp = [this, voices = pair.voices] {
        playSound("sounds/answer_drag.mp3");
        speak(voices, *this);
    };
}
