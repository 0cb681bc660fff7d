/*
 * Shows an animal with its letters, or an empty place in its stead, under a touch area of the
 * item's own size. setSheepMissing switches between the two looks and also sets the first one from
 * the constructor, while playSheepSequence turns a name into one of the character's sequences and
 * moves the label along with it.
 */
#include "games/phonics/sheep/SheepVsWolves_Item.h"

#include <fmt/format.h>

#include "engine/Action.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using sheepvswolves::assets;

namespace {

constexpr Size itemSize{128, 128};
constexpr Vec2 labelPlace{0.425f * 128, 0.5f * 128};
constexpr int bounceAction = 5;

}  // namespace

SheepVsWolves_Item::SheepVsWolves_Item(sheepvswolves::PHONIC_INFO info, SheepVsWolvesType type)
    : _info(std::move(info)), _type(type) {
    setContentSize(itemSize);
    setAnchorPoint(anchor::center);
    setCascadeOpacity(true);
    _body = add<Node>();
    _body->setContentSize(itemSize);
    _body->setCascadeOpacity(true);
    _character = addAnimation(*_body, assets.animation("sheep_sheep/sheep_sheep"), {48, 64});
    _character->setCascadeOpacity(true);
    _character->playSequence("stand_idle", true);
    _placeholder = addPicture(*_body, assets.picture("sheepplacement"), itemSize.center());
    _label = addInkLabel(*_body, _info.text, 45, labelPlace, 6, colors::black);
    _touch = add<Layout>(itemSize);
    _touch->setZ(1000);
    _touch->setName("sheep_touch");
    setSheepMissing(_info.is_correct);
}

void SheepVsWolves_Item::onTap(Callback tapped) {
    _touch->onClick(std::move(tapped));
}

void SheepVsWolves_Item::setSheepFlipped(bool flipped) {
    _character->setFlippedX(flipped);
    _placeholder->setFlippedX(!flipped);
}

void SheepVsWolves_Item::setSheepMissing(bool missing) {
    _info.is_correct = missing;
    // The letters stay in _info while the label is empty, so finding the part later brings them
    // back.
    _label->setText(missing ? "" : _info.text);
    _label->setTextColor(missing ? colors::white : colors::black);
    _character->setVisible(!missing);
    _placeholder->setVisible(missing);
}

void SheepVsWolves_Item::setEnableClick(bool enabled) {
    _touch->setTouchEnabled(enabled);
}

bool SheepVsWolves_Item::isClickEnabled() const {
    return _touch->isTouchEnabled();
}

void SheepVsWolves_Item::playSheepSequence(std::string_view name, bool loop, GAFWrapper::SequenceCallback done) {
    // A hop that is cut short would leave the label off its place, so each sequence starts by
    // stopping it and putting the label back.
    _label->stopAllActions();
    _label->setPosition(labelPlace);
    if (name == "jump" || name == "wjump") {
        // A quarter of 0.75 s is 0.1875 s: the label rises for that long, stays up for 0.375 s and
        // comes down in the last quarter, back where it began, so a looped hop does not drift.
        const float move = jumpSeconds / 4;
        const Action hop = sequence(moveBy(move, {4, 30}), delayFor(2 * move), moveBy(move, {-4, -30}));
        _label->run(loop ? forever(hop) : hop, bounceAction);
    } else if (name == "sit_idle") {
        _label->setPosition({labelPlace.x, 0.35f * 128});
    } else if (name == "correct") {
        return _character->playSequence("s_correct", loop, std::move(done));
    } else if (name == "walk") {
        // The lead-in plays once and then starts the walk; the caller's callback goes to the walk
        // and not to the lead-in.
        return _character->playSequence(
            "walk_pre", false, [this, loop, done = std::move(done)] { _character->playSequence("walk", loop, done); });
    } else if (name == "bark") {
        // One draw picks the bark, a third of the range for each: 0.2 gives the first, 0.5 the
        // second and 0.9 the third.
        const float draw = randomFloat(0, 1);
        if (draw < 1.f / 3) {
            playEffect(assets.sound("sheep_bark1_1"));
            return _character->playSequence("w_bark", loop, std::move(done));
        }
        if (draw < 2.f / 3) {
            playEffect(assets.sound(fmt::format("sheep_bark2_{}", randomInt(1, 4))));
            return _character->playSequence("w_barkx1", loop, std::move(done));
        }
        playEffect(assets.sound(fmt::format("sheep_bark3_{}", randomInt(1, 2))));
        return _character->playSequence("w_barkx2", loop, std::move(done));
    }
    static constexpr std::string_view plain[] = {"run",        "hit",  "kicked", "stand_sit", "sit_stand",
                                                 "stand_idle", "wrun", "jump",   "wjump",     "sit_idle"};
    // The hops and "sit_idle" get here too, once their label has been placed.
    if (std::ranges::find(plain, name) != std::end(plain))
        _character->playSequence(std::string(name), loop, std::move(done));
}
