/*
 * Draws the word cards and the hanging slots that join two of them, and animates how a slot
 * arrives, is filled and leaves. A card's look decides its box and whether its content is shown,
 * and showLook redraws both after the look changes. A slot's place starts as empty dashes and goes
 * through two steps, to the white box when it is filled and to the yellow one after the bounce.
 */
#include "games/phonics/rythmmatching/RythmMatching_Item.h"

#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;
using rythmmatching::assets;

namespace {

constexpr Size cardSize{200, 200};
/// The top card's and the place's middles from the slot's.
constexpr float cardOffset = 105;

}  // namespace

RythmMatching_Item::RythmMatching_Item(RM_ITEM_INFO info, Look look)
    : DraggablePiece(cardSize), _info(std::move(info)), _look(look) {
    setCascadeOpacity(true);
    _frame = addPicture(*this, assets.picture("rm_dash"), cardSize.center());
    _content = add<Node>();
    _content->setCascadeOpacity(true);
    _content->setZ(1);
    _wrongFrame = addPicture(*this, assets.picture("rm_dash_wrong"), cardSize.center(), 2);
    _wrongFrame->setVisible(false);
    showLook();
}

void RythmMatching_Item::showLook() {
    constexpr std::string_view boxes[] = {"rm_frame_y", "rm_dash", "rm_frame_w"};
    // The names stand in the order of the values of Look, which serves as the index; a new look
    // needs its name at the same position.
    _frame->setPicture(assets.picture(boxes[static_cast<int>(_look)]));
    _content->removeAllChildren();
    // The empty place does hold the missing word's content, but stops here so as not to give the
    // answer away.
    if (_look == Look::dash) return;
    // A card with a picture shows the picture alone, so that it does not name the card that it goes with.
    if (!_info.imagePath.empty()) {
        // On a yellow card a picture lies on a white face, so that a yellow shape is seen.
        if (_look == Look::topBox) addPicture(*_content, assets.picture("rm_face"), cardSize.center());
        fitInto(*addPicture(*_content, _info.imagePath, cardSize.center()), {150, 150});
        return;
    }
    shrinkToFit(*addLabel(*_content, _info.text, 64, cardSize.center()), {cardSize.width - 24, cardSize.height - 40});
}

void RythmMatching_Item::fill(const RM_ITEM_INFO& info) {
    // The content has to change before the step on, because that step redraws the card from _info.
    _info = info;
    if (_look == Look::dash) onItemCorrect();
}

void RythmMatching_Item::onItemCorrect() {
    if (_look == Look::topBox) return;
    _look = _look == Look::dash ? Look::dragBox : Look::topBox;
    showLook();
}

void RythmMatching_Item::setHighlighted(bool lit) {
    // A place that is already filled ignores the light, so its box is not replaced by dashes.
    if (_look == Look::dash) _frame->setPicture(assets.picture(lit ? "rm_dash_lit" : "rm_dash"));
}

void RythmMatching_Item::onItemWrong() {
    const bool empty = _look == Look::dash;
    _wrongFrame->setPicture(assets.picture(empty ? "rm_dash_wrong" : "rm_frame_r"));
    _wrongFrame->setName(empty ? "box_gr" : "box_r");
    // A second wrong drop cuts the first blink short and starts again from unseen, so two runs do
    // not fight over the frame.
    _wrongFrame->stopAllActions();
    _wrongFrame->setOpacity(0);
    _wrongFrame->setVisible(true);
    _wrongFrame->run(sequence(fadeIn(0.125f), hideSelf(), delayFor(0.125f), showSelf(), delayFor(0.25f), hideSelf()));
}

RythmMatching_Group::RythmMatching_Group(RM_ITEM_INFO top, RM_ITEM_INFO missing) {
    _chain = addPicture(*this, assets.picture("rm_chain"), {0, 250}, -1);
    _chain->setName("chain");
    _top = add<RythmMatching_Item>(std::move(top), RythmMatching_Item::Look::topBox);
    _top->setPosition({0, cardOffset});
    _top->setName("top");
    _place = add<RythmMatching_Item>(std::move(missing), RythmMatching_Item::Look::dash);
    _place->setPosition({0, -cardOffset});
    _place->setName("place");
    // The place is a draggable piece as well, and must not be picked up itself.
    _place->setTouchEnabled(false);
}

void RythmMatching_Group::onShow(float delay) {
    const Vec2 home = getPosition();
    setPosition(home + Vec2{0, 500});
    run(sequence(delayFor(delay), easeBackOut(moveTo(0.5f, home))));
}

void RythmMatching_Group::onShowDash(float delay) {
    _place->setOpacity(0);
    _place->run(sequence(delayFor(delay), fadeTo(0.2f, 255), fadeTo(0.2f, 100), fadeTo(0.2f, 255), fadeTo(0.2f, 100),
                         fadeTo(0.1f, 255)));
}

void RythmMatching_Group::onPairItem(const RM_ITEM_INFO& card) {
    _paired = true;
    // A blink that is still under way ends, so that the filled place is seen whole.
    _place->stopAllActions();
    _place->setOpacity(255);
    _place->fill(card);
    // After a bounce of 0.3 s the place dips by 10 and rises by 35, which is 25 in all and matches
    // the lift of the chain. It ends at 0.7 s, so a hide delayed by a second does not cut into it.
    run(sequence(moveBy(0.15f, {0, 25}), moveBy(0.15f, {0, -25}), call([this] {
                     _place->onItemCorrect();
                     _place->run(sequence(moveBy(0.15f, {0, -10}), moveBy(0.25f, {0, 35})));
                     _chain->run(sequence(delayFor(0.15f), moveBy(0.25f, {0, 25})));
                 })));
}

void RythmMatching_Group::onHide(float delay) {
    // The move is relative, so the slot needs to be at rest when the delay ends. It then takes
    // itself off the stage.
    run(sequence(delayFor(delay), moveBy(0.25f, {0, 500}), removeSelf()));
}
