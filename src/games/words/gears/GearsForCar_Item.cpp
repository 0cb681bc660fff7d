/*
 * Makes the two moving parts of the car game, sockets that swap pictures and cards that flip. A
 * card nests its picture and word in a back, and the pop-up and the flip scale that back, which
 * leaves the scale of the card itself to the game's pick-up effect.
 */
#include "games/words/gears/GearsForCar_Item.h"

#include "games/framework/FittedLabel.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

GearsForCar_Gear::GearsForCar_Gear() {
    _picture = addPicture(*this, "games/GearsForCar/slot.png", {});
    setContentSize(_picture->getContentSize());
    _effect = addAnimation(*this, "gaf/GearsForCar/effec/effec.gaf", {}, 10);
    _effect->setVisible(false);
}

void GearsForCar_Gear::setEmpty(bool empty) {
    _empty = empty;
    _picture->setPicture(empty ? "games/GearsForCar/empty_slot.png" : "games/GearsForCar/slot.png");
}

void GearsForCar_Gear::fill() {
    _picture->setPicture("games/GearsForCar/slot.png");
    _effect->setVisible(true);
    _effect->play();
    // The socket counts as full from here, before its animation ends, so a search for an empty one
    // passes it over at once.
    _empty = false;
    _picture->run(sequence(scaleTo(0.2f, 0.6f), scaleTo(0.2f, 1.1f), scaleTo(0.1f, 1), call([this] {
                               if (_filled) _filled();
                           })));
}

GearsForCar_Item::GearsForCar_Item(DataAdapter item, bool fits)
    : DraggablePiece({200, 200}), _item(std::move(item)), _fits(fits) {
    centersOnFinger = true;
    startsAfter = 7;
    returnMotion = [](Vec2 home) { return easeBackOut(moveTo(0.2f, home)); };
    _back = addPicture(*this, "games/GearsForCar/bg_item.png", getContentSize().center());
    _back->setCascadeOpacity(true);
    setCascadeOpacity(true);
    const Size back = _back->getContentSize();
    _picture = addPicture(*_back, _item.path, back.center());
    const float scale = _picture->getContentSize().scaleToFit(back * 0.6f);
    // A picture is shrunk to fit 60 % of the back but never enlarged, so a small one keeps its own
    // size.
    if (scale < 1) _picture->setScale(scale);
    _word = addLabel(*_back, "", 70, back.center(), 1);
    _word->setName("word");
    _word->setTextColor(colors::black);
    setTextToFit(*_word, _item.text, 70, back * 0.8f, 24);
    _word->setVisible(false);
}

void GearsForCar_Item::hideAway() {
    _back->setScale(0);
}

void GearsForCar_Item::appear() {
    playSound("sounds/GearsForCar/pop.mp3");
    setOpacity(255);
    _back->setOpacity(255);
    _back->run(scaleTo(0.3f, 1));
}

void GearsForCar_Item::showWord() {
    setTouchEnabled(false);
    const auto turn = [this](bool toWord) {
        // The face changes at a width of 0, where the swap can't be seen.
        return sequence(scaleTo(0.15f, 0, 1), call([this, toWord] {
                            _picture->setVisible(!toWord);
                            _word->setVisible(toWord);
                        }),
                        scaleTo(0.15f, 1, 1));
    };
    // The flip lasts 0.15 + 0.15 + 1 + 0.15 + 0.15 = 1.6 s with touches off. Another card may be
    // accepted meanwhile and lock this one, so touches come back only if it isn't locked.
    _back->run(sequence(turn(true), delayFor(1), turn(false), call([this] { setTouchEnabled(!isLocked()); })));
}
