#include "games/level/bulldozer/GameBulldozer_Item.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

struct BlockLayout {
    int houses;
    const char* panel;
    const char* rubble;
    int perRow;
};

constexpr BlockLayout layouts[] = {
    {4, "Type1", "games/bulldozer/bulldozer_6_b.png", 2},
    {6, "Type3", "games/bulldozer/bulldozer_5_s.png", 3},
    {9, "Type2", "games/bulldozer/bulldozer_5_s.png", 3},
};

constexpr float largestFont = 100;
constexpr float smallestFont = 28;
/// The word's share of a cell, below its picture.
constexpr float wordShare = 0.26f;

}  // namespace

GameBulldozer_Item::GameBulldozer_Item(const std::vector<bulldozer::House>& houses) {
    loadLayout(*this, "csb/game/bulldozer/GameBulldozerItem.csb");
    const auto chosen = std::ranges::find(layouts, static_cast<int>(houses.size()), &BlockLayout::houses);
    for (const BlockLayout& layout : layouts) {
        if (&layout != &*chosen) removeChildByName(layout.panel);
    }
    _panel = need(chosen->panel);
    _panel->setVisible(true);
    _rubblePath = chosen->rubble;
    _perRow = chosen->perRow;
    _boomPanel = need("boomPanel");

    // Every word gets the size of the one that needs the smallest, so that none looks more important.
    float fontSize = largestFont;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        auto* cell = _panel->need<Layout>(fmt::format("item{}", i + 1));
        cell->setCascadeOpacity(false);
        cell->setOpacity(0);
        const Size size = cell->getContentSize();
        // A house without a picture has its word in the middle, as large as the cell allows.
        const bool hasPicture = !houses[i].imagePath.empty();
        const float share = hasPicture ? wordShare : 0.5f;
        Label* label = addLabel(*cell, houses[i].text, largestFont, size.at(0.5f, hasPicture ? 0.17f : 0.35f), 2);
        label->setName("text");
        shrinkToFit(*label, {size.width * 0.8f, size.height * share * 0.8f});
        fontSize = std::min(fontSize, std::floor(label->getFontSize()));
        ImageView* picture = nullptr;
        if (hasPicture) {
            // In the wall, between the roof and the word, where a picture fitted to the whole cell would cover the
            // house and its word; it keeps its shape all the same.
            picture = addPicture(*cell, houses[i].imagePath, size.at(0.5f, 0.46f), 1);
            fitInto(*picture, {size.width * 0.6f, size.height * 0.3f});
            picture->setOpacity(0);
        }
        label->setOpacity(0);
        _cells.push_back({houses[i], cell, label, picture});
    }
    for (Cell& cell : _cells) cell.label->setFontSize(std::max(fontSize, smallestFont));

    // It goes off once, out of sight, as the block is built.
    _boom = addAnimation(*_boomPanel, "gaf/bulldozer/no/no.gaf", {-1000, -1000}, 100);
    _boom->play();
}

void GameBulldozer_Item::showHouses(float seconds) {
    for (Cell& cell : _cells) {
        cell.label->run(fadeIn(seconds));
        if (cell.picture) cell.picture->run(fadeIn(seconds));
    }
}

void GameBulldozer_Item::blink(std::size_t index) {
    _cells[index].cell->run(repeat(sequence(fadeIn(0.2f), fadeOut(0.2f)), 2));
}

void GameBulldozer_Item::knockDown(std::size_t index) {
    Cell& cell = _cells[index];
    const Vec2 middle = _boomPanel->toLocal(cell.cell->getWorldBox().center());
    _boom->setPosition(middle + Vec2{0, 50});
    _boom->play();
    cell.cell->setVisible(false);
    // The rubble of each layout is drawn at the size of its houses.
    cell.rubble = addPicture(*_boomPanel, _rubblePath, middle + Vec2{5, 0});
}

void GameBulldozer_Item::clearRubble() {
    const bool three = _perRow == 3;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (!_cells[i].rubble) continue;
        const float row = static_cast<float>(i / _perRow);
        const float wait = three && _cells.size() == 9 ? 0.15f + 0.5f * row : 0.2f + 0.65f * row;
        const float fade = _cells.size() == 9 || row == 0 ? (three && _cells.size() == 9 ? 0.15f : 0.2f) : 0.4f;
        _cells[i].rubble->run(sequence(delayFor(wait), fadeOut(fade)));
    }
}

void GameBulldozer_Item::hidePanel() {
    _panel->setVisible(false);
}
