#include "games/phonics/seapearl/Seapearl_Item.h"

#include "engine/Random.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"seapearl"};
constexpr Size fishSize{250, 240};
constexpr int wanderAction = 7;

}  // namespace

Seapearl_Item::Seapearl_Item(CHARACTER_INFO letter, Callback onTap) : _letter(std::move(letter)) {
    setContentSize(fishSize);
    setAnchorPoint(anchor::center);
    _fish = addAnimation(*this, assets.animation("sp_fish"), fishSize.center());
    _fish->playSequence("swim_slow");
    _label = addLabel(*this, _letter.text, 100, {125, 110}, 1);
    shrinkToFit(*_label, {150, 120});
    _touch = add<Layout>(fishSize);
    _touch->setZ(10);
    _touch->setName("fish_touch");
    _touch->onClick(std::move(onTap));
    _touch->setTouchEnabled(false);
}

void Seapearl_Item::setFlipped(bool flipped) {
    _flipped = flipped;
    _fish->setFlippedX(flipped);
}

void Seapearl_Item::swim(Rect area) {
    const Vec2 to{area.minX() + area.size.width * randomFloat(0, 1),
                  area.minY() + area.size.height * randomFloat(0, 1)};
    const float seconds = std::max(0.1f, getPosition().distanceTo(to) * 0.0625f);
    run(sequence(easeInOut(moveTo(seconds, to), 2), call([this, area] { swim(area); })), wanderAction);
}

void Seapearl_Item::setTouchable(bool touchable) {
    _touch->setTouchEnabled(touchable);
}
