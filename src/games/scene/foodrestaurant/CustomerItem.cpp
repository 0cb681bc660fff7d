#include "games/scene/foodrestaurant/CustomerItem.h"

#include "engine/Random.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;
using foodrestaurant::assets;

namespace {

constexpr std::string_view animals[] = {"cat", "dog", "sheep"};
/// The bubble's middle above the customer's, and the boxes in it that the order's picture or word fills.
constexpr Vec2 bubbleAt{0, 168};
constexpr Size pictureBox{100, 100};
constexpr Size wordBox{130, 100};
/// The bubble grows out of its tail, and then the order fades in on it.
constexpr float bubbleGrows = 0.25f;
constexpr float orderFadesIn = 0.25f;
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
    _bubble = addPicture(*_order, assets.picture("bubble"), {});
    _bubble->setName("bubble");
    // The order lies on the bubble, in its middle.
    if (showPicture) {
        _wanted = addPicture(*_order, _info.adapter.path, {0, 8}, 1);
        fitInto(*_wanted, pictureBox);
    } else {
        Label* word = addLabel(*_order, _info.adapter.text, fontSize, {0, 8}, 1);
        shrinkToFit(*word, wordBox);
        _wanted = word;
    }
    _wanted->setName("order");
}

void CustomerItem::showOrder(Callback shown) {
    _order->stopAllActions();
    _order->setPosition(getContentSize().center() + bubbleAt);
    _order->setScale(1);
    // The bubble grows out of its tail, which stays where it points.
    _bubble->stopAllActions();
    _bubble->setAnchorPoint(anchor::bottom);
    _bubble->setPosition({0, -_bubble->getContentSize().height / 2});
    _bubble->setScale(0);
    _bubble->run(scaleTo(bubbleGrows, 1));
    _wanted->stopAllActions();
    _wanted->setOpacity(0);
    const Action shake = forever(sequence(moveBy(0.1f, {-2, 0}), moveBy(0.2f, {4, 0}), moveBy(0.1f, {-2, 0})));
    _wanted->run(sequence(delayFor(bubbleGrows), fadeIn(orderFadesIn), call([this, shown, shake] {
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
