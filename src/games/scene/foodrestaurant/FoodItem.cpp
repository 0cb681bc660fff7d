/*
 * Puts a food on a plate that can be dragged: the food's own picture, or a stock dish with the
 * food's word over it.
 */
#include "games/scene/foodrestaurant/FoodItem.h"

#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;
using foodrestaurant::assets;

namespace {

constexpr Size plateSize{248, 150};
constexpr std::string_view dishes[] = {"sausage", "hotdog", "meat"};

}  // namespace

FoodItem::FoodItem(FoodRestaurantInfo info, int type) : DraggablePiece(plateSize), _info(std::move(info)) {
    setName("plate");
    ImageView* plate = addPicture(*this, assets.picture("plate"), plateSize.center(), 1);
    // Type 2 takes dishes[1], the hot dog; a type outside 1 to 3 must not index the list and shows
    // the food's own picture.
    const bool stock = type >= 1 && type <= 3;
    _food = add<Node>();
    _food->setZ(2);
    _food->setCascadeOpacity(true);
    const Vec2 at = plateSize.at(0.5f, 0.575f);
    ImageView* food = addPicture(*_food, stock ? assets.picture(dishes[type - 1]) : _info.adapter.path, at);
    const Size plateBox = plate->getContentSize() * 0.75f;
    fitInto(*food, plateBox);
    if (stock) shrinkToFit(*addLabel(*_food, _info.adapter.text, 60, at, 3), plateBox);
}

void FoodItem::cleanPlate() {
    // Picture and word both lie under _food, whose opacity cascades, so they vanish together while
    // the plate stays.
    _food->setOpacity(0);
    setTouchEnabled(false);
}
