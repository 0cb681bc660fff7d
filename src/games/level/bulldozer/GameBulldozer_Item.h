#pragma once

#include <vector>

#include "engine/widgets/Layout.h"
#include "games/level/bulldozer/BulldozerHouses.h"

class GAFWrapper;
namespace engine {
class ImageView;
class Label;
}  // namespace engine

/// The block of houses on the plot: four, six or nine cells, each with a word and a picture, and the dust of a house
/// that is knocked down.
class GameBulldozer_Item final : public engine::Layout {
public:
    struct Cell {
        bulldozer::House house;
        engine::Layout* cell = nullptr;
        engine::Label* label = nullptr;
        engine::ImageView* picture = nullptr;
        engine::ImageView* rubble = nullptr;
        bool crashed = false;
    };

    explicit GameBulldozer_Item(const std::vector<bulldozer::House>& houses);

    std::vector<Cell>& getCells() { return _cells; }
    const std::vector<Cell>& getCells() const { return _cells; }
    /// The houses' words and pictures come into sight.
    void showHouses(float seconds);
    /// The cell lights up and goes dark twice.
    void blink(std::size_t index);
    /// A house falls: dust, and rubble in its place.
    void knockDown(std::size_t index);
    /// All rubble fades, row by row.
    void clearRubble();
    /// The block's houses are hidden, for the explosion of the whole block.
    void hidePanel();

private:
    std::vector<Cell> _cells;
    engine::Node* _panel = nullptr;
    engine::Node* _boomPanel = nullptr;
    GAFWrapper* _boom = nullptr;
    std::string _rubblePath;
    int _perRow = 2;
};
