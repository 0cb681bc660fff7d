#pragma once

#include <functional>

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

class GAFWrapper;
namespace engine {
class Label;
}

/// A meteorite that carries a text or a picture and can be tapped, or the spaceship that shoots at it.
class SpaceShip_Item final : public engine::Layout {
public:
    static SpaceShip_Item* createMeteorite(const commongames::DataAdapter& content);
    static SpaceShip_Item* createShip();

    const commongames::DataAdapter& getContent() const { return _content; }
    /// Where a tap takes the meteorite, in the window.
    engine::Vec2 getTouchPoint() const;
    void setOnTapped(std::function<void(SpaceShip_Item&)> onTapped) { _onTapped = std::move(onTapped); }
    void playSequence(std::string name, bool loop = false, std::function<void()> done = {});
    /// Fires at a point of the ship's own space, and calls back when the bullet gets there.
    void shoot(engine::Vec2 target, std::function<void()> done);
    /// Bursts, and calls back when the burst is over.
    void explosive(std::function<void()> done);
    void showItemImage();
    void fadeLabel();

private:
    commongames::DataAdapter _content;
    engine::Layout* _touchArea = nullptr;
    engine::Label* _label = nullptr;
    engine::Node* _picture = nullptr;
    GAFWrapper* _animation = nullptr;
    std::function<void(SpaceShip_Item&)> _onTapped;
};
