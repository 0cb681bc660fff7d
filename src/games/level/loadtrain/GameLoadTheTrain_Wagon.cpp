/*
 * Holds one item and a plate that displays it. loadString prepares the plate out of sight,
 * loadColor gives it the colour of the dropped plate, and showCargo brings it into view with a
 * bounce. They are called in that order, and the wagon is reused from level to level.
 */
#include "games/level/loadtrain/GameLoadTheTrain_Wagon.h"

#include <fmt/format.h>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/level/loadtrain/TrainLevels.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int looks = 4;
constexpr float wagonFontSize = 40;
constexpr float smallestWagonFont = 22;

}  // namespace

GameLoadTheTrain_Wagon::GameLoadTheTrain_Wagon() {
    loadLayout(*this, "csb/game/load_the_train/GameLoadTheTrain_Wagon.csb");
    setContentSize(size);
    const int look = randomInt(1, looks);
    _animation =
        addAnimation(*this, fmt::format("gaf/load_the_train/toa_{0}/toa_{0}.gaf", look), {size.width / 2, 20 + 40});
    _animation->playSequence("run", true);
    _plate = need("img");
    _plate->setVisible(false);
}

void GameLoadTheTrain_Wagon::loadString(const DataAdapter& item) {
    _item = item;
    // The wagon may still carry the cargo of an earlier level, as a word or as a picture.
    for (const char* name : {"text", "image_item"}) _plate->removeChildByName(name);
    const Size area = _plate->getContentSize();
    if (!item.path.empty()) {
        ImageView* image = addPicture(*_plate, item.path, area.center() + Vec2{0, 10}, 1);
        fitInto(*image, {area.width, loadtrain::pictureHeight});
        image->setName("image_item");
    } else {
        Label* label = addLabel(*_plate, "", wagonFontSize, area.center(), 1);
        setTextToFit(*label, item.text, wagonFontSize, area * 0.9f, smallestWagonFont);
        label->setName("text");
    }
    // Hidden again last, as a plate loaded in the level before is still showing.
    _plate->setVisible(false);
}

void GameLoadTheTrain_Wagon::loadColor(int color) {
    // If the layout's node is not an ImageView, the colour is left as it is.
    if (auto* plate = dynamic_cast<ImageView*>(_plate))
        plate->setPicture(fmt::format("games/load_the_train/{}.png", color));
}

void GameLoadTheTrain_Wagon::showCargo(bool visible) {
    _plate->setVisible(visible);
    // The cargo bounces on the wagon's floor: about its bottom edge, which stays where it is.
    const Vec2 anchor = _plate->getAnchorPoint();
    const Vec2 home = _plate->getPosition();
    const Size size = _plate->getContentSize();
    _plate->setAnchorPoint(anchor::bottom);
    // Moves the position along with the anchor so the plate does not jump: with a centred anchor
    // and a height of 100, it goes down by 50.
    _plate->setPosition(home + Vec2{(0.5f - anchor.x) * size.width, -anchor.y * size.height});
    _plate->run(sequence(scaleTo(0.1f, 1, 1.1f), scaleTo(0.1f, 1, 0.97f), scaleTo(0.1f, 1, 1.05f), scaleTo(0.1f, 1),
                         call([this, anchor, home] {
                             // Anchor and position are restored together; otherwise the plate
                             // would stay registered at its bottom edge.
                             _plate->setAnchorPoint(anchor);
                             _plate->setPosition(home);
                         })));
}

void GameLoadTheTrain_Wagon::setRunning(bool running) {
    _animation->playSequence(running ? "run" : "idle", running);
}

Vec2 GameLoadTheTrain_Wagon::getCargoPosition() const {
    // The result follows the train as it moves, so it holds for a travelling plate only while the
    // train stands still.
    return _plate->getWorldBox().center();
}
