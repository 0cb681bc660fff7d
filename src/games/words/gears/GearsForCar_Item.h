#pragma once

#include "games/framework/DataAdapter.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"

/// A socket of the car: empty, or holding its gear.
class GearsForCar_Gear final : public engine::Node {
public:
    GearsForCar_Gear();

    void setEmpty(bool empty);
    bool isEmpty() const { return _empty; }
    /// A gear drops in, and the callback runs once it has settled.
    void fill();
    void setCallBack(engine::Callback filled) { _filled = std::move(filled); }

private:
    bool _empty = false;
    engine::Callback _filled;
    engine::ImageView* _picture;
    GAFWrapper* _effect;
};

/// A picture card that the child drags to the car. A tap may turn it to show its word.
class GearsForCar_Item final : public commongames::DraggablePiece {
public:
    GearsForCar_Item(commongames::DataAdapter item, bool fits);

    const commongames::DataAdapter& getItem() const { return _item; }
    bool fits() const { return _fits; }

    void hideAway();
    void appear();
    void showWord();

private:
    commongames::DataAdapter _item;
    bool _fits;
    engine::ImageView* _back;
    engine::ImageView* _picture;
    engine::Label* _word;
};
