/*
 * Draws a word over a looping leaf animation and plays the pad's reactions, which start their
 * actions and return at once, so a caller has to time its next step itself.
 */
#include "games/choice/frog/TWGameJumpingFrog_Item.h"

#include <fmt/format.h>

#include "games/framework/TargetRounds.h"

using namespace engine;
using namespace commongames;

TWGameJumpingFrog_Item::TWGameJumpingFrog_Item(DataAdapter word, int look)
    : Layout({250, 220}), _word(std::move(word)) {
    setAnchorPoint(anchor::center);
    _leaf = addAnimation(*this, fmt::format("gaf/beo{0}/beo{0}.gaf", look), getContentSize().center());
    _leaf->playSequence("idle", true);
    _label = addLabel(*this, _word.text, 40, getContentSize().center(), 1);
    // A long word is made smaller to stay within 200 of the pad's 250 points.
    shrinkToFit(*_label, {200, getHeight()});
}

void TWGameJumpingFrog_Item::whenWrongAnswer() {
    setEnabled(false);
    _label->setVisible(false);
    // The withered pad shrinks and fades but stays in the scene.
    run(spawn(scaleTo(0.25f, 0.35f), fadeTo(0.25f, 120)));
}

void TWGameJumpingFrog_Item::sink() {
    playThenLoop(*_leaf, "deepwater", "idle");
    _label->run(sequence(scaleTo(0.25f, 0.85f), delayFor(0.3f), scaleTo(0.275f, 1)));
}

void TWGameJumpingFrog_Item::fadeWord() {
    _label->run(fadeOut(0.5f));
}
