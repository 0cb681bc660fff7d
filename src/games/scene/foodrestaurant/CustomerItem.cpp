#include "games/scene/foodrestaurant/CustomerItem.h"

#include "engine/Random.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;
using foodrestaurant::assets;

namespace {

constexpr std::string_view animals[] = {"cat", "dog", "sheep"};
/// The bubble's middle above the customer's, and the box in it that the order fills.
constexpr Vec2 bubbleAt{0, 168};
constexpr Size orderBox{130, 100};
constexpr float servingReach = 200;

}  // namespace

CustomerItem::CustomerItem(FoodRestaurantInfo info, bool showPicture, int animal, float fontSize)
    : _info(std::move(info)) {
    const int kind = animal >= 1 && animal <= 3 ? animal : randomInt(1, 3);
    _animal = addAnimation(*this, assets.animation(animals[kind - 1]), {});
    setContentSize(_animal->getContentSize());
    setAnchorPoint(anchor::center);
    _animal->setPosition(getContentSize().center());

    _order = add<Node>();
    _order->setZ(5);
    _order->setPosition(getContentSize().center() + bubbleAt);
    _order->setScale(0);
    addPicture(*_order, assets.picture("bubble"), {})->setName("bubble");
    // The order lies on the bubble, in its middle.
    Node* order = nullptr;
    if (showPicture) {
        order = addPicture(*_order, _info.adapter.path, {0, 8}, 1);
        fitInto(*order, orderBox);
    } else {
        order = addLabel(*_order, _info.adapter.text, fontSize, {0, 8}, 1);
        shrinkToFit(*static_cast<Label*>(order), orderBox);
    }
    order->setName("order");
}

void CustomerItem::showOrder(Callback shown) {
    _order->stopAllActions();
    _order->setPosition(getContentSize().center() + bubbleAt);
    _order->setScale(0);
    const Action shake = forever(sequence(moveBy(0.1f, {-2, 0}), moveBy(0.2f, {4, 0}), moveBy(0.1f, {-2, 0})));
    _order->run(sequence(easeBackOut(scaleTo(0.5f, 1)), call([this, shown, shake] {
                             _order->run(shake);
                             if (shown) shown();
                         })));
}

void CustomerItem::hideOrder() {
    _order->stopAllActions();
    _order->run(scaleTo(0.25f, 0));
}

void CustomerItem::playSequence(const std::string& name, bool loop, Callback done) {
    _animal->playSequence(name, loop, [done] {
        if (done) done();
    });
}

void CustomerItem::setFlipped(bool flipped) {
    _flipped = flipped;
    _animal->setFlippedX(flipped);
}

Rect CustomerItem::getServingBox() const {
    Rect box = getWorldBox();
    box.size.height += servingReach;
    return box;
}
