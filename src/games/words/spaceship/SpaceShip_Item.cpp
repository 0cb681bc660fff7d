/*
 * Builds the two actors of the spaceship game from one class: a meteorite with an animation, a
 * touch area and a label, or a ship with an animation alone. The game drives both through
 * playSequence and learns from callbacks when a sequence or a bullet has ended. getTouchPoint,
 * explosive, showItemImage and fadeLabel use the touch area or the label, so they may be called on
 * a meteorite only.
 */
#include "games/words/spaceship/SpaceShip_Item.h"

#include "core/media/GAFWrapper.h"
#include "engine/Stage.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size touchSize{170, 150};
constexpr float fontSize = 100;
constexpr float fontFloor = 40;
constexpr float bulletSpeed = 2560;

}  // namespace

SpaceShip_Item* SpaceShip_Item::createMeteorite(const DataAdapter& content) {
    auto* item = make<SpaceShip_Item>();
    item->_content = content;
    item->_animation = addAnimation(*item, "gaf/spaceship/thienthach/thienthach.gaf", {180, 10}, 5);
    item->_touchArea = item->add<Layout>(touchSize);
    item->_touchArea->setZ(6);
    item->_touchArea->setAnchorPoint({0, 0.5f});
    item->_touchArea->setTouchEnabled(true);
    // The handler is looked up at the moment of the tap, so it can be set after creation; until
    // then a tap does nothing.
    item->_touchArea->onClick([item] {
        if (item->_onTapped) item->_onTapped(*item);
    });
    item->_label = addLabel(*item->_touchArea, "", fontSize, touchSize.center(), 6);
    item->_label->setName("lbl_info");
    setTextToFit(*item->_label, content.text, fontSize, touchSize, fontFloor);
    return item;
}

SpaceShip_Item* SpaceShip_Item::createShip() {
    auto* item = make<SpaceShip_Item>();
    item->_animation = addAnimation(*item, "gaf/spaceship/ship/ship.gaf", {0, -170}, 5);
    return item;
}

Vec2 SpaceShip_Item::getTouchPoint() const {
    return _touchArea->getWorldBox().center();
}

void SpaceShip_Item::playSequence(std::string name, bool loop, std::function<void()> done) {
    if (done) return _animation->playSequence(std::move(name), loop, [done = std::move(done)] { done(); });
    _animation->playSequence(std::move(name), loop);
}

// The bullet starts at the ship's origin, so the length of the target is the way it has to fly:
// 1280 takes half a second, after a wait of 0.1 s.
void SpaceShip_Item::shoot(Vec2 target, std::function<void()> done) {
    ImageView* bullet = addPicture(*this, "games/spaceship/spaceship_bullet.png", {});
    const float distance = target.length();
    _animation->playSequence("shot", false, [this] { _animation->playSequence("fly", true); });
    bullet->run(sequence(delayFor(0.1f), moveTo(distance / bulletSpeed, target), call([done] {
                             if (done) done();
                         }),
                         removeSelf()));
}

void SpaceShip_Item::explosive(std::function<void()> done) {
    _label->setVisible(false);
    // There is a picture only after showItemImage.
    if (_picture) _picture->setVisible(false);
    playSequence("no", false, std::move(done));
}

void SpaceShip_Item::showItemImage() {
    // Hidden and not removed, because explosive and fadeLabel still use the label.
    _label->setVisible(false);
    _picture = addPicture(*_touchArea, _content.path, touchSize.center(), 6);
    _picture->setName("img_item");
    fitInto(*_picture, {150, 140});
}

void SpaceShip_Item::fadeLabel() {
    _label->run(fadeOut(0.5f));
}
