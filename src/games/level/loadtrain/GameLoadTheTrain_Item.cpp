/*
 * Keeps three draggable plates for the life of the item and gives them new contents at each
 * loadData. The constructor takes their places from marks in the layout and passes each drop on
 * with the plate's index. That index is shared by _items, _pictures, _homes and _colors, so the
 * caller can ask for the text, plate or colour of whatever was dropped.
 */
#include "games/level/loadtrain/GameLoadTheTrain_Item.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/level/loadtrain/TrainLevels.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size plateSize{170, 90};
constexpr float fontSize = 44;
constexpr float smallestFont = 24;
constexpr int colorCount = 6;

std::string plate(int color) {
    return fmt::format("games/load_the_train/{}.png", color);
}

}  // namespace

GameLoadTheTrain_Item::GameLoadTheTrain_Item(std::function<void(GameLoadTheTrain_Item&, std::size_t)> dropped)
    : _dropped(std::move(dropped)) {
    loadLayout(*this, "csb/game/load_the_train/GameLoadTheTrain_Item.csb");
    setAnchorPoint(anchor::center);
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        Node* mark = need(fmt::format("item{}", i + 1));
        // The mark only lends its position to the plate and is never shown itself.
        mark->setVisible(false);
        auto* picture = make<DraggablePiece>(plateSize);
        picture->startsAfter = 15;
        picture->setPosition(mark->getPosition());
        picture->setName(fmt::format("item{}_plate", i + 1));
        picture->onDrop = [this, i] { _dropped(*this, i); };
        addChild(picture, 1);
        _pictures[i] = picture;
        _homes[i] = mark->getPosition();
    }
}

// The items must hold an entry for each of the three plates. Everything the last round may have
// changed is undone first: a plate carried off to a wagon, hidden, greyed or caught tilted in a
// wiggle.
void GameLoadTheTrain_Item::loadData(const Items& items) {
    _items = items;
    std::array<int, colorCount> colors{};
    std::iota(colors.begin(), colors.end(), 1);
    // Shuffling the numbers 1 to 6 and taking the first three keeps the colours different: an
    // order of 4, 1, 6, 2, 5, 3 gives plates 4, 1 and 6.
    shuffleList(colors);
    std::vector<Label*> words;
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        DraggablePiece& picture = *_pictures[i];
        picture.stopAllActions();
        picture.removeAllChildren();
        picture.settleAt(_homes[i], 0);
        picture.setVisible(true);
        picture.setColor(colors::white);
        picture.setRotation(0);
        _colors[i] = colors[i];
        addPicture(picture, plate(_colors[i]), plateSize.center())->setName("plate");
        const DataAdapter& item = _items[i];
        if (!item.path.empty()) {
            // 50 high, a little above the middle, and no wider than the plate.
            ImageView* image = addPicture(picture, item.path, plateSize.center() + Vec2{0, 10}, 1);
            fitInto(*image, {plateSize.width, loadtrain::pictureHeight});
            image->setName("image_item");
        } else {
            Label* label = addLabel(picture, "", fontSize, plateSize.center(), 1);
            setTextToFit(*label, item.text, fontSize, plateSize * 0.9f, smallestFont);
            label->setName("text");
            words.push_back(label);
        }
    }
    // Each word was fitted alone and may have its own size; this evens them out once all are
    // known. Pictures take no part.
    shareOneSize(words);
}

void GameLoadTheTrain_Item::setDone(std::size_t index) {
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        DraggablePiece& picture = *_pictures[i];
        picture.setTouchEnabled(false);
        if (i == index) {
            picture.setVisible(false);
            continue;
        }
        // A plate carries either a word or a picture, so both names are tried.
        for (const char* name : {"text", "image_item"}) picture.removeChildByName(name);
        if (Node* plate = picture.getChildByName("plate")) plate->setGrey(true);
    }
}

void GameLoadTheTrain_Item::setPlayable(bool playable) {
    // A plate hidden by setDone stays closed to touches even when the item is made playable.
    for (DraggablePiece* picture : _pictures) picture->setTouchEnabled(playable && picture->isVisible());
}

// Every plate with this text wiggles, for 0.6 seconds, and ends upright.
void GameLoadTheTrain_Item::highLightItem(const std::string& text) {
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        if (_items[i].text != text) continue;
        _pictures[i]->run(sequence(rotateTo(0.1f, 5), rotateTo(0.2f, -5), rotateTo(0.2f, 5), rotateTo(0.1f, 0)));
    }
}
