#pragma once

#include <array>
#include <functional>

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"
#include "games/framework/DraggablePiece.h"

/// Three items on coloured plates, one above another, of which the child drags the one that belongs on a wagon.
class GameLoadTheTrain_Item final : public engine::Layout {
public:
    /// `dropped` hears which plate was let go.
    explicit GameLoadTheTrain_Item(std::function<void(GameLoadTheTrain_Item&, std::size_t)> dropped);

    /// New items on plates of three different colours, all at home and undone.
    void loadData(const commongames::Items& items);
    const commongames::DataAdapter& getItem(std::size_t index) const { return _items[index]; }
    commongames::DraggablePiece& getPicture(std::size_t index) const { return *_pictures[index]; }
    int getColor(std::size_t index) const { return _colors[index]; }
    /// The plate goes onto the wagon; the other two grey out, blank, and take no more touches.
    void setDone(std::size_t index);
    /// Whether its plates take touches.
    void setPlayable(bool playable);
    /// The plate with the text wiggles.
    void highLightItem(const std::string& text);

private:
    std::function<void(GameLoadTheTrain_Item&, std::size_t)> _dropped;
    commongames::Items _items;
    std::array<commongames::DraggablePiece*, 3> _pictures{};
    std::array<engine::Vec2, 3> _homes{};
    std::array<int, 3> _colors{};
};
