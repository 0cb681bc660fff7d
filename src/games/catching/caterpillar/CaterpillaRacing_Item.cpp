/*
 * Builds one bubble by drawing a word or a picture from the stage, fitting it into the panel and
 * keeping the path of its voice. A tap on the panel goes to the delegate, which can then ask for
 * that path; a bubble without a delegate ignores taps.
 */
#include "games/catching/caterpillar/CaterpillaRacing_Item.h"

#include "core/Palette.h"
#include "engine/Random.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float wordFontSize = 120;
constexpr Size wordBox{110, 80};
/// A word is drawn smaller than it is lettered.
constexpr float wordScale = 0.8f;
constexpr Size pictureSide{96, 96};

}  // namespace

CaterpillaRacing_Item::CaterpillaRacing_Item(const CaterpillaData::Game& game) : Layout(size) {
    setAnchorPoint(anchor::center);
    addPicture(*this, "games/caterpillaracing/bubble.png", size.center(), -1);
    auto* panel = add<Layout>(size);
    panel->setName("item_panel");
    panel->setAnchorPoint(anchor::center);
    panel->setPosition(size.center());
    panel->setTouchEnabled(true);
    panel->onClick([this] { onClickItem(); });

    // The coin is tossed only when the stage has both kinds; with one kind empty, the other is
    // taken. With both empty there would be nothing to pick from.
    const bool word = game.pictures.empty() || (!game.texts.empty() && randomInt(0, 1) == 0);
    const auto& [shown, audio] = pickOne(word ? game.texts : game.pictures);
    _audio = audio;
    if (word) {
        Label* label = addLabel(*panel, "", wordFontSize, size.center());
        // A long word shrinks until it keeps to its bubble, also at the window's edge, but is shown no smaller than the
        // smallest caption.
        setTextToFit(*label, shown, wordFontSize, wordBox, palette::smallestTextSize / wordScale);
        label->setName("child");
        panel->setScale(wordScale);
    } else {
        ImageView* picture = addPicture(*panel, shown, size.center());
        fitInto(*picture, pictureSide);
        picture->setName("child");
    }
}

// With an amplitude of 10 at (100, 200), an even index goes round (90, 200), (110, 190) and (100,
// 210), an odd one round (110, 210), (100, 210) and (90, 200), in 1.5 seconds a lap. The targets
// are fixed when this is called, so place the bubble first.
void CaterpillaRacing_Item::bubbleEffect(float amplitude, int index) {
    const Vec2 at = getPosition();
    const float a = amplitude;
    const bool even = index % 2 == 0;
    const Vec2 first = even ? at + Vec2{-a, 0} : at + Vec2{a, a};
    const Vec2 second = even ? at + Vec2{a, -a} : at + Vec2{0, a};
    const Vec2 third = even ? at + Vec2{0, a} : at + Vec2{-a, 0};
    run(forever(sequence(moveTo(0.5f, first), moveTo(0.5f, second), moveTo(0.5f, third))));
}

void CaterpillaRacing_Item::onClickItem() {
    if (_delegate) _delegate->onClickedDelegate(*this);
}
