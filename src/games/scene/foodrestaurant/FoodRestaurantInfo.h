#pragma once

#include <string>

#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

namespace foodrestaurant {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"foodrestaurant"};

}  // namespace foodrestaurant

/// A food: what a customer orders, or what rides on the belt.
struct FoodRestaurantInfo {
    commongames::DataAdapter adapter;
    /// How often a customer with this order is served.
    int repeat = 0;
    /// Two foods are the same when their keys are: the entry's "id", or else its picture's id.
    std::string key;

    bool isSame(const FoodRestaurantInfo& other) const { return key == other.key; }
};
