/*
 * Shows one word on a card that drops into place, and passes a tap to the callback it was built
 * with. One flag, `_answerable`, gates that path: the end of the slide-in sets it and `showRight`
 * clears it, so taps outside that span are dropped. `showWrong` leaves the flag alone and animates
 * just the label.
 */
#include "games/level/typing/TWGameTyping_ItemAnswer.h"

#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size cardSize{217, 132};
constexpr float fontSize = 64;
constexpr float smallestFont = 30;
constexpr Color wordColor = colors::white;
constexpr Color rightColor = Color::hex(0x1C7ED6);
constexpr Color wrongColor = Color::hex(0xE03131);

}  // namespace

TWGameTyping_ItemAnswer::TWGameTyping_ItemAnswer(std::string word, std::function<void(TWGameTyping_ItemAnswer&)> onTap)
    : _word(std::move(word)) {
    loadLayout(*this, "csb/game/typing/GameTyping_ItemAnswer.csb");
    setContentSize(cardSize);
    _label = addLabel(*this, "", fontSize, cardSize.center());
    _label->setName("text");
    setTextToFit(*_label, _word, fontSize, {cardSize.width - 30, cardSize.height - 30}, smallestFont);
    setName(commongames::answerName(_word));
    onClick([this, onTap = std::move(onTap)] {
        if (_answerable) onTap(*this);
    });
    setTouchEnabled(true);
}

void TWGameTyping_ItemAnswer::onEnter() {
    Layout::onEnter();
    // The resting place is read before the card is lifted by its own height, 132 points, so the
    // card must be positioned before it enters the stage.
    const Vec2 home = getPosition();
    setOpacity(50);
    setPosition(home + Vec2{0, cardSize.height});
    run(sequence(spawn(fadeIn(0.25f), easeBackOut(moveTo(0.25f, home))), call([this] { _answerable = true; })));
}

void TWGameTyping_ItemAnswer::showRight(Callback done) {
    // While the card is still sliding in, or on a second call, this returns at once and `done` is
    // not called.
    if (!std::exchange(_answerable, false)) return;
    _label->setColor(rightColor);
    const Action pulse = sequence(scaleTo(0.15f, 1.25f), scaleTo(0.15f, 1));
    _label->run(repeat(pulse, 2));
    // In the corner, so that the word stays readable.
    playOnce(*this, "gaf/typing/tick_typing/tick_typing.gaf", {cardSize.width - 24, cardSize.height - 16}, 10000,
             std::move(done));
}

void TWGameTyping_ItemAnswer::showWrong() {
    // A quick second tap restarts the wobble midway; both tracks end on absolute values, scale 1
    // and angle 0, so no tilt builds up.
    _label->stopAllActions();
    _label->setColor(wrongColor);
    _label->run(spawn(sequence(scaleTo(0.25f, 1.5f), scaleTo(0.25f, 1)),
                      sequence(rotateTo(0.1f, -3), rotateTo(0.2f, 6), rotateTo(0.1f, 0),
                               call([this] { _label->setColor(wordColor); }))));
}
