/*
 * Shows an egg whose answer stays hidden and whose taps stay off until it is revealed, and then
 * moves it to show whether a tap was right.
 */
#include "games/choice/eggs/HatchingEggs_Item.h"

#include "engine/widgets/LayoutLoader.h"

using namespace engine;
using namespace commongames;

namespace {

Action wobble(float swingSeconds) {
    const Action swing = sequence(rotateTo(swingSeconds, -6), rotateTo(swingSeconds, 6));
    // Lasts 0.2 seconds plus four swings: 0.6 seconds at a swing of 0.1, and 1 second at 0.2. It
    // ends upright.
    return sequence(rotateTo(0.1f, 6), repeat(swing, 2), rotateTo(0.1f, 0));
}

Action jumpForJoy() {
    const Action squash = sequence(scaleTo(0.3f, 1.25f, 0.75f), scaleTo(0.2f, 1), delayFor(0.2f),
                                   scaleTo(0.1f, 1.25f, 0.75f), scaleTo(0.1f, 1));
    const Action jump = sequence(moveBy(0.2f, {0, 120}), delayFor(0.3f), moveBy(0.3f, {0, -120}));
    // The leap waits for the first squash to end at 0.3 seconds, and the egg is down again at 1.1.
    return spawn(squash, sequence(delayFor(0.3f), spawn(jump, wobble(0.1f))));
}

}  // namespace

HatchingEggs_Item::HatchingEggs_Item(const std::string& answer, Callback onTap) {
    loadLayout(*this, "csb/game/HatchingEggs/HatchingEggs_Item.csb");
    auto* nest = need<Layout>("chicken_layout");
    nest->onClick(std::move(onTap));
    _egg = addAnimation(*nest, "gaf/hatchingeggs/Wrong/Wrong.gaf", nest->getContentSize().at(0.4f, 0.65f), -3);
    _label = addLabel(*_egg, answer, 70, _egg->getContentSize().at(0.55f, 0.4f));
    _label->setName("answer");
    _label->setOpacity(0);
    shrinkToFit(*_label, _egg->getContentSize() * 0.7f);
    setEnabled(false);
}

void HatchingEggs_Item::reveal() {
    _label->run(fadeIn(0.2f));
    setEnabled(true);
}

void HatchingEggs_Item::showAnswer(bool right) {
    // A quick second tap must not run its movement on top of the last one.
    _egg->stopAllActions();
    if (right) return _egg->run(jumpForJoy());
    _egg->play();
    _egg->run(wobble(0.2f));
}
