/*
 * Turns a card by squeezing one side to no width and then widening the other. The constructor
 * shows one of the layout's faces by kind and fills it from the item. A card stops counting as
 * face down as soon as turnUp begins, but counts as face down again only when the flip of turnDown
 * has ended.
 */
#include "games/choice/memory/TWGameMakeAMatch_Item.h"

#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/Text.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

TWGameMakeAMatch_Item::TWGameMakeAMatch_Item(DataAdapter item, Kind kind) : _item(std::move(item)) {
    loadLayout(*this, "csb/game/makeamatch/GameMakeAMatch_Item.csb");
    _back = need("box1");
    // The back starts edge-on, so the first turnDown has a side to widen.
    _back->setScaleX(0);
    _face = need("box2");

    // The kind's number is the node's name: a picture card shows the node "2".
    Node* content = need(std::to_string(static_cast<int>(kind)));
    content->setVisible(true);
    if (kind != Kind::Picture) {
        auto* text = content->need<Text>("text");
        text->setText(_item.text);
        // A word card letters its word at 30, and a short word, less than 100 wide at that, at 35.
        if (kind == Kind::Word && text->getLabel()->getTextSize().width < 100) text->setFontSize(35);
    }
    if (kind != Kind::Word) content->need<ImageView>("image")->setPicture(_item.path);
}

void TWGameMakeAMatch_Item::turnUp() {
    _faceDown = false;
    flipCard(_back, _face, [] {});
    playSound(_item.audio);
}

void TWGameMakeAMatch_Item::turnDown(engine::Callback done) {
    flipCard(_face, _back, [this, done = std::move(done)] {
        _faceDown = true;
        if (done) done();
    });
}

void TWGameMakeAMatch_Item::setOnResults() {
    need("box_bg1")->setVisible(true);
    need("box_bg2")->setVisible(false);
}

void TWGameMakeAMatch_Item::flipCard(Node* from, Node* to, Callback done) {
    constexpr float halfTurn = 0.25f;
    playSound("sounds/makeamatch/makeamatch_latbai.mp3");
    from->run(scaleTo(halfTurn, 0, 1));
    // Closing takes 0.25 s and opening another 0.25 s, so the callback comes after half a second.
    to->run(sequence(delayFor(halfTurn), scaleTo(halfTurn, 1), call(std::move(done))));
}
