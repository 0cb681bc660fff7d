#include "games/phonics/rythmmatching/RythmMatching_Item.h"

#include "engine/Stage.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"rythmmatching"};
constexpr Size cardSize{200, 200};
/// The top card's and the place's middles from the slot's.
constexpr float cardOffset = 105;

}  // namespace

RythmMatching_Item::RythmMatching_Item(RM_ITEM_INFO info, Look look)
    : DraggablePiece(cardSize), _info(std::move(info)), _look(look) {
    constexpr std::string_view boxes[] = {"rm_frame_y", "rm_dash", "rm_frame_w"};
    _frame = addPicture(*this, assets.picture(boxes[static_cast<int>(look)]), cardSize.center());
    _content = add<Node>();
    _content->setCascadeOpacity(true);
    _content->setZ(1);
    if (look != Look::dash) showContent();
}

void RythmMatching_Item::showContent() {
    _content->removeAllChildren();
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
    _info = info;
    _frame->setPicture(assets.picture("rm_frame_w"));
    showContent();
}

void RythmMatching_Item::setHighlighted(bool lit) {
    if (_look == Look::dash) _frame->setPicture(assets.picture(lit ? "rm_dash_lit" : "rm_dash"));
}

void RythmMatching_Item::blinkWrong() {
    _frame->setPicture(assets.picture("rm_dash_wrong"));
    _frame->run(sequence(delayFor(0.4f), call([this] { _frame->setPicture(assets.picture("rm_dash")); })));
}

RythmMatching_Group::RythmMatching_Group(RM_ITEM_INFO top, RM_ITEM_INFO missing) {
    addPicture(*this, assets.picture("rm_chain"), {0, 250}, -1);
    _top = add<RythmMatching_Item>(std::move(top), RythmMatching_Item::Look::topBox);
    _top->setPosition({0, cardOffset});
    _top->setName("top");
    _place = add<RythmMatching_Item>(std::move(missing), RythmMatching_Item::Look::dash);
    _place->setPosition({0, -cardOffset});
    _place->setName("place");
    _place->setTouchEnabled(false);
}

void RythmMatching_Group::onShow(float delay) {
    const Vec2 home = getPosition();
    setPosition(home + Vec2{0, visibleSize().height});
    run(sequence(delayFor(delay), easeBackOut(moveTo(0.4f, home))));
}

void RythmMatching_Group::onPairItem(const RM_ITEM_INFO& card) {
    _place->fill(card);
    run(sequence(scaleTo(0.1f, 1.1f), scaleTo(0.15f, 1)));
}

void RythmMatching_Group::onHide(float delay) {
    run(sequence(delayFor(delay), easeBackIn(moveBy(0.4f, {0, visibleSize().height})), removeSelf()));
}
