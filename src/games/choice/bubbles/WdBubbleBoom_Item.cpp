/*
 * Draws a bubble, fills it with what it carries and bursts it, and keeps used bubbles for another
 * round. The contents sit in an inner body, so that hovering, trembling and swelling act on the
 * body while the game moves the bubble itself. A pooled bubble goes through getItem, fill, burst
 * and releaseItem, and fill has to undo what the burst changed.
 */
#include "games/choice/bubbles/WdBubbleBoom_Item.h"

#include <fmt/format.h>

#include "engine/Random.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size bubbleSize{200, 200};
constexpr Vec2 middle = bubbleSize.center();
constexpr float largestFontSize = 120;
constexpr std::string_view haloName = "effect_1";
constexpr std::string_view handName = "guide_gaf";

// Plays the offsets one after another, each from where the last one ended, so a loop stays in
// place only if they add up to zero.
Action movesBy(float secondsEach, std::initializer_list<Vec2> offsets, bool eased) {
    std::vector<Action> moves;
    for (const Vec2 offset : offsets) {
        const Action move = moveBy(secondsEach, offset);
        moves.push_back(eased ? easeQuadInOut(move) : move);
    }
    return sequence(std::move(moves));
}

}  // namespace

std::string bubbleBoomAnimation(std::string_view name) {
    return fmt::format("gaf/wdbubbleboom/wd_bubbleboom_{0}/bubbleboom_{0}.gaf", name);
}

std::string WdBubbleBoom_Item::drawPicture(bool star) {
    return fmt::format("games/wdbubbleboom/wd_bubbleboom_{}{}.png", star ? "bubblestar" : "bubble", randomInt(1, 5));
}

WdBubbleBoom_Item::WdBubbleBoom_Item(bool star)
    : Layout(bubbleSize),
      _star(star),
      _body(add<Layout>(bubbleSize)),
      _film(addPicture(*_body, {}, middle)),
      _toy(addPicture(*_body, {}, middle)),
      _label(addLabel(*_body, {}, largestFontSize, middle)) {
    _toy->setName("toy");
    setAnchorPoint(anchor::center);
    _body->setAnchorPoint(anchor::center);
    if (!star) return;

    GAFWrapper* halo = addAnimation(*_body, bubbleBoomAnimation("finbb_1"), middle, 2);
    halo->setName(std::string(haloName));
    halo->play(true);
    addAnimation(*_body, bubbleBoomAnimation("finbb_2"), middle, 2)->play(true);
}

void WdBubbleBoom_Item::fill(const DataAdapter& item, Content content) {
    _content = content;
    _voice = isPhonicBubble() ? item.pluralAudio : item.audio;
    _boomed = false;
    setEnabled(true);
    hideTapGuideGame();
    // A bubble from the pool is drawn afresh, without what its last burst left of it.
    _body->setPosition(middle);
    _body->setScale(1);
    _film->setPicture(drawPicture(_star));
    _film->setVisible(true);

    const bool hasText = content != Content::Picture;
    // A toy is shown for a picture, and on a star beside its text as well. An item without a
    // picture file leaves it empty.
    const bool hasToy = (!hasText || _star) && !item.path.empty();
    _toy->setPicture(hasToy ? item.path : std::string());
    fitInto(*_toy, bubbleSize * 0.8f);
    showText(!hasText ? std::string() : isPhonicBubble() ? item.pluralText : item.text);
    // Only a star can have both, and stars do not come from the pool, so a plain bubble never has
    // to undo these places. The toy is fitted into 84 by 84 at height 134, and the text into 110
    // by 80 at height 56.
    if (hasText && hasToy) {
        fitInto(*_toy, bubbleSize * 0.42f);
        _toy->setY(0.67f * bubbleSize.height);
        shrinkToFit(*_label, {0.55f * bubbleSize.width, 0.4f * bubbleSize.height});
        _label->setY(0.28f * bubbleSize.height);
    }
}

void WdBubbleBoom_Item::showText(const std::string& text) {
    _label->setText(text);
    // The burst leaves the label scaled, and an earlier long text may have left it a small font,
    // so both are reset before it is fitted again.
    _label->setScale(1);
    _label->setFontSize(largestFontSize);
    shrinkToFit(*_label, bubbleSize * 0.75f);
}

void WdBubbleBoom_Item::burst(Callback done) {
    // A second burst does nothing, and its callback is not called.
    if (std::exchange(_boomed, true)) return;
    stopAllActions();
    hideTapGuideGame();
    _body->removeChildByName(haloName);
    // Only the film goes; the toy and the text stay in view and the label springs up, so the child
    // sees what was in the bubble.
    _film->setVisible(false);
    GAFWrapper* splash = addAnimation(*_body, bubbleBoomAnimation("boom"), middle, 1);
    splash->playSequence("action", false, [splash] { splash->removeFromParent(); });
    _body->run(scaleTo(0.15f, 0.95f));
    _label->setScale(0.1f);
    _label->run(scaleTo(0.1f, 1.15f));
    if (done) after(0.7f, std::move(done));
}

void WdBubbleBoom_Item::hover() {
    // The offsets add up to zero both ways, 15 - 31 + 29 - 13 across and 1.5 - 4.5 + 3 up, so the
    // endless loop does not drift.
    _body->run(forever(movesBy(1.5f, {{15, 1.5}, {-31, 0}, {29, -4.5}, {-13, 3}}, true)));
}

// Ten jolts of 0.075 seconds take 0.75, as long as the shrinking beside them and as the game waits
// before it pops the star. They too add up to zero, so the body ends where it began.
void WdBubbleBoom_Item::tremble() {
    // clang-format off
    const Action jolts = movesBy(0.075f, {{15, 3.5}, {-12, -1}, {9, -1.5}, {-12.5, -2.3}, {0.5, 1.3},
                                          {-0.5, 3.6}, {3.7, -1}, {8.8, -1.6}, {-12.5, -2.3}, {0.5, 1.3}}, false);
    // clang-format on
    _body->stopAllActions();
    _body->run(spawn(scaleTo(0.75f, 0.65f), jolts));
}

void WdBubbleBoom_Item::showTapGuideGame(std::string_view hand) {
    // The hand is a child of the body and so travels with the bubble. It is named so that a tap or
    // a refill can remove it early.
    playOnce(*_body, hand, middle, topZ)->setName(std::string(handName));
}

void WdBubbleBoom_Item::hideTapGuideGame() {
    _body->removeChildByName(handName);
}

WdBubbleBoom_Item* WdBubbleBoom_Pool::getItem() {
    // The pool grows by need and only makes plain bubbles. Whatever comes from it may still carry
    // its last contents, so it has to be filled before it is shown.
    if (_bubbles.empty()) return make<WdBubbleBoom_Item>();
    WdBubbleBoom_Item* bubble = _bubbles.back();
    _bubbles.pop_back();
    return bubble;
}

void WdBubbleBoom_Pool::releaseItem(WdBubbleBoom_Item* bubble) {
    // The bubble is put into the pool before its parent lets go of it, so that it is not left
    // without a holder in between.
    _bubbles.emplace_back(bubble);
    bubble->removeFromParent();
}
