/*
 * Builds a tappable sheep from a touch area, an animation and letters fitted to size, and mirrors
 * it when it comes from the right.
 */
#include "games/words/ufo/Ufo_Sheep.h"

#include "core/media/GAFWrapper.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float fontSize = 80;

}  // namespace

Ufo_Sheep::Ufo_Sheep(const std::string& text, std::string audio, std::function<void(Ufo_Sheep&)> onTapped)
    : _audio(std::move(audio)) {
    _touchArea = add<Layout>(Size{200, 200});
    _touchArea->setAnchorPoint(anchor::center);
    _touchArea->setTouchEnabled(true);
    _touchArea->onClick([this, onTapped = std::move(onTapped)] { onTapped(*this); });
    _sheep = addAnimation(*this, "gaf/ufo/UFO_sheep/UFO_sheep.gaf", {});
    _label = addLabel(*this, "", fontSize, {-20, 0});
    setTextToFit(*_label, text, fontSize, {150, 90}, 36);
}

void Ufo_Sheep::faceLeft() {
    _sheep->getAnimationObject()->setFlippedX(true);
    // Flipping the animation does not move the label, which is a separate child, so its offset
    // changes from -20 to 20.
    _label->setPosition({20, 0});
}
