/*
 * Builds a stone once, laying a word label over its animation, and then refills it: setNewData
 * puts both back to their unbroken state, and onDig plays the break while the word fades over 1.5
 * seconds.
 */
#include "games/level/diamond/GameDiamondDig_Item.h"

#include "core/media/GAFWrapper.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size stoneSize{882, 129};
constexpr Size wordBox{700, 100};
constexpr float fontSize = 37;
constexpr float smallestFont = 24;

}  // namespace

GameDiamondDig_Item::GameDiamondDig_Item() {
    loadLayout(*this, "csb/game/diamond_dig/GameDiamondDig_Item.csb");
    setContentSize(stoneSize);
    setTouchEnabled(true);
    _stoneAnimation = addAnimation(*this, "gaf/diamond_dig/dig_stone/dig_stone.gaf", stoneSize.center());
    _label = addLabel(*this, "", fontSize, stoneSize.center(), 10);
    _label->setName("text");
}

void GameDiamondDig_Item::setNewData(diamond::Stone stone) {
    _stone = std::move(stone);
    setName("stone_" + _stone.text);
    _stoneAnimation->playSequence("stop");
    // A fade begun by onDig may still be running; left alone it would go on pulling down the
    // opacity that the next line restores.
    _label->stopAllActions();
    _label->setOpacity(255);
    setTextToFit(*_label, _stone.text, fontSize, wordBox, smallestFont);
}

void GameDiamondDig_Item::onDig() {
    _stoneAnimation->playSequence("correct");
    _label->run(fadeOut(1.5f));
}
