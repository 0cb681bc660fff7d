/*
 * Builds a card that shows its word, springs to where it is sent and makes a sound when picked up.
 * The question reads its word to judge a drop and silences it when it is let go.
 */
#include "games/choice/birdie/TWGameBirdieAnswer.h"

#include "engine/draw/Label.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

TWGameBirdieAnswer::TWGameBirdieAnswer(const DataAdapter& item, bool audioOnTouch)
    : DraggablePiece(size), _word(item.text), _voice(libs::SequenceAudio::create(item.list)) {
    setPicture("games/birdie/card.png");
    Label* word = addLabel(*this, _word, 56, size.center() + Vec2{0, 3});
    // The question looks the label up by this name to give all cards of a set one text size.
    word->setName("word");
    shrinkToFit(*word, size - Size{30, 10});
    centersOnFinger = true;
    returnMotion = [](Vec2 home) { return easeElasticOut(moveTo(0.5f, home), 0.7f); };
    lockMotion = [](Vec2 mouth) { return easeElasticOut(moveTo(0.75f, mouth), 0.5f); };
    onPickUp = [this, audioOnTouch] {
        playSound("sounds/birdie/drag.mp3");
        if (audioOnTouch) _voice->replay();
    };
}
