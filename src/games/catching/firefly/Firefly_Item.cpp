/*
 * Builds a draggable firefly that carries a word and moves it for the game: it can fly to a place,
 * pulse, show a wrong drop, or shrink into a basket and remove itself. Once caught, it reports
 * that it is out of play.
 */
#include "games/catching/firefly/Firefly_Item.h"

#include "core/Palette.h"
#include "engine/Random.h"
#include "games/framework/FittedLabel.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size itemSize{168, 112};
constexpr float fontSize = 40;
constexpr int pulseTag = 7101;

}  // namespace

Firefly_Item::Firefly_Item(const DataAdapter& word, int slot, int wordIndex)
    : DraggablePiece(itemSize), _word(word), _slot(slot), _wordIndex(wordIndex), _facingLeft(randomBool()) {
    centersOnFinger = true;
    _body = addAnimation(*this, "gaf/firefly/firefly/firefly.gaf", getContentSize().center());
    _body->playSequence("idle", true);
    // Only the body is mirrored, not the word. The label shifts instead, to 0.4 of the width on a
    // firefly that faces left and to 0.6 on the other.
    _body->setScaleX(_facingLeft ? -1 : 1);
    Label* label = addLabel(*this, "", fontSize, getContentSize().at(_facingLeft ? 0.4f : 0.6f, 0.425f), 1);
    label->setName("word");
    // Words of several parts ("hình tam giác") go onto lines of the body's width; a single long word may reach past
    // the firefly's body rather than shrink below the smallest caption.
    const Size wordBox{0.55f * itemSize.width, 0.5f * itemSize.height};
    label->setMaxLineWidth(wordBox.width);
    setTextToFit(*label, _word.text, fontSize, wordBox, palette::smallestTextSize);
    setOpacity(0);
    setCascadeOpacity(true);
    run(spawn(fadeIn(0.2f), scaleTo(0.2f, 1)));
}

void Firefly_Item::flyTo(Vec2 place, float seconds) {
    settleAt(place, seconds, {Curve::Rate, Ends::InOut, 5});
}

void Firefly_Item::pulse() {
    run(forever(sequence(scaleTo(0.4f, 1.4f), scaleTo(0.4f, 1))), pulseTag);
}

void Firefly_Item::catchInto(Vec2 place) {
    _playing = false;
    // A pulse or a flight still running would pull against the shrinking, so both end here.
    stopAllActions();
    lockMotion = [](Vec2 goal) { return spawn(scaleTo(0.3f, 0.1f), moveTo(0.3f, goal)); };
    lockAt(getParent()->toWorld(place), [this] {
        run(sequence(rotateTo(0.1f, 0), spawn(moveBy(0.2f, {0, -100}), fadeOut(0.2f)), removeSelf()));
    });
}

void Firefly_Item::showWrong() {
    _body->playSequence("lose");
    // The "lose" sequence gives way to the idle loop after half a second.
    _body->after(0.5f, [body = _body] { body->playSequence("idle", true); });
}
