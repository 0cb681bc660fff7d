/*
 * Builds a fish whose colour is drawn at random from three and whose swimming animation loops from
 * the start. It only looks alive here; the game moves it across the water.
 */
#include "games/catching/fishing/FishingShip_Item.h"

#include "engine/Random.h"

using namespace engine;
using namespace commongames;

FishingShip_Item::FishingShip_Item() : DraggablePiece({130, 80}) {
    centersOnFinger = true;
    constexpr std::string_view colours[] = {"green_fish", "orange_fish", "pink_fish"};
    const std::string_view colour = pickOne(colours);
    Node* body = add<Node>();
    body->setName("fish");
    body->setPosition(getContentSize().center());
    addAnimation(*body, AssetFolder{"fishingship"}.animationInFolder(colour), {})->playSequence("swim", true);
}
