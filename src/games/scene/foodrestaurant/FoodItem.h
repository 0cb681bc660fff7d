#pragma once

#include "games/framework/DraggablePiece.h"
#include "games/scene/foodrestaurant/FoodRestaurantInfo.h"

/// A plate with a food on it, which rides the belt and which the child drags to a customer.
class FoodItem final : public commongames::DraggablePiece {
public:
    /// Type 0 or 4 shows the food's picture; 1 to 3 a sausage, a hot dog or a piece of meat with the food's word.
    FoodItem(FoodRestaurantInfo info, int type);

    const FoodRestaurantInfo& getInfo() const { return _info; }
    /// The food and its word go, and the plate takes no more touches.
    void cleanPlate();
    /// While the guide shows it, or it is served, the belt leaves it be.
    bool isOnBelt() const { return isResting() && !_offBelt; }
    void setOffBelt(bool off) { _offBelt = off; }

private:
    FoodRestaurantInfo _info;
    Node* _food;
    bool _offBelt = false;
};
