#pragma once

#include "engine/Node.h"
#include "games/scene/foodrestaurant/FoodRestaurantInfo.h"

class GAFWrapper;

/// An animal that walks in, orders a food in a bubble, eats what it ordered or frowns at what it did not, and walks
/// out.
class CustomerItem final : public engine::Node {
public:
    /// Animal 1 is a cat, 2 a dog, 3 a sheep; any other is one of them at random.
    CustomerItem(FoodRestaurantInfo info, bool showPicture, int animal, float fontSize);

    const FoodRestaurantInfo& getInfo() const { return _info; }
    void setRepeat(int repeat) { _info.repeat = repeat; }

    /// The bubble grows and the order fades in on it; then the two shake until they are hidden, and it calls back.
    void showOrder(engine::Callback shown = {});
    void hideOrder();
    void playSequence(const std::string& name, bool loop, engine::Callback done = {});
    void setFlipped(bool flipped);
    bool isFlipped() const { return _flipped; }
    /// The box in which a plate let go is judged for this customer: its own, grown 200 upward.
    engine::Rect getServingBox() const;

private:
    FoodRestaurantInfo _info;
    GAFWrapper* _animal;
    /// The bubble and the order on it.
    Node* _order;
    Node* _bubble;
    /// The food's picture or word.
    Node* _wanted;
    bool _flipped = false;
};
