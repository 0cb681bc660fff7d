/*
 * Builds a letter stone from a glow, a picture and fitted text, and gives it its motions:
 * breathing at rest and a springy flight home. The glow's visibility is also the record of whether
 * the effect is on. The breathing flag and the tagged action work as a pair, so entering the scene
 * again adds no second loop until stopBreathing has cleared the flag.
 */
#include "games/words/wizard/WizardCauldron_TextNode.h"

#include <fmt/format.h>

#include "core/media/GAFWrapper.h"
#include "engine/Action.h"
#include "engine/Random.h"
#include "engine/draw/Sprite.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size stoneSize{130, 130};
constexpr Size textBox{108, 84};
constexpr float textSize = 80;
constexpr float smallestText = 40;
constexpr int breathTag = 7301;
/// Points a second at which a stone comes home.
constexpr float returnSpeed = 2500;

}  // namespace

namespace WizardCauldron {

Color stoneColour(int number) {
    switch (number) {
        case 5: return {244, 43, 11, 255};
        case 6: return {226, 226, 5, 255};
        case 7: return {63, 97, 239, 255};
        case 8: return {249, 89, 0, 255};
        default: return {242, 102, 215, 255};
    }
}

// Colour 0, the default, lies outside 4 to 8 and so is drawn at random. The label reads _record
// because the argument has already been moved from.
TextNode::TextNode(DataAdapter record, int colour)
    : DraggablePiece(stoneSize),
      _record(std::move(record)),
      _colour(colour >= firstColour && colour <= lastColour ? colour : randomInt(firstColour, lastColour)) {
    _glow = addAnimation(*this, "gaf/wizardcauldron/effect.gaf", stoneSize.center());
    _glow->setScale(1.5f);
    _glow->setVisible(false);
    addPicture(*this, fmt::format("games/wizardcauldron/{}.png", _colour), stoneSize.center());
    Label* label = addLabel(*this, "", textSize, stoneSize.center());
    setTextToFit(*label, _record.text, textSize, textBox, smallestText);
    // The time grows with the distance to keep one speed: 500 points take 0.2 seconds.
    returnMotion = [this](Vec2 home) {
        return easeBackOut(moveTo(getPosition().distanceTo(home) / returnSpeed, home));
    };
}

void TextNode::setBasePosition(Vec2 position) {
    _base = position;
    setPosition(position);
}

void TextNode::setEffectEnabled(bool enabled) {
    if (enabled == _glow->isVisible()) return;
    _glow->setVisible(enabled);
    // It stands still while hidden.
    if (enabled) return _glow->play(true);
    _glow->reset();
}

bool TextNode::isEffectEnabled() const {
    return _glow->isVisible();
}

void TextNode::stopBreathing() {
    _breathing = false;
    stopAction(breathTag);
}

void TextNode::onEnter() {
    DraggablePiece::onEnter();
    if (std::exchange(_breathing, true)) return;
    // Read before the loop starts, so the swell is a tenth of the stone's own size.
    const float scale = getScale();
    run(sequence(delayFor(static_cast<float>(randomInt(0, 4)) * 0.12f),
                 forever(sequence(scaleTo(0.3f, 1.1f * scale), scaleTo(0.3f, scale)))),
        breathTag);
}

}  // namespace WizardCauldron
