/*
 * Builds a coop from its layout: a word on a sign that widens to hold it, and a grid of places
 * sized to the number of chickens expected. The constructor lays the places out and shuffles them,
 * and putChicken uses them up one by one, so the coop is full once none is left. A coop made for
 * zero chickens is therefore full from the start.
 */
#include "games/sentence/chickens/TWCoop.h"

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float coopFontSize = 40;
constexpr float smallestCoopFont = 22;
/// A place fits a chicken looking out, and a little room beside it.
constexpr float placeSize = 44;
constexpr float placeStep = 46;

/// Up to three chickens sit in one row, up to eight in two, and more in three; the upper rows are the fuller.
void setOutPlaces(Node& area, int chickens, std::vector<Node*>& places) {
    const int rows = chickens <= 3 ? 1 : chickens <= 8 ? 2 : 3;
    // Rounded up, so that seven chickens in two rows make a row of 4 and then one of 3.
    const int perRow = (chickens + rows - 1) / rows;
    const Size box = area.getContentSize();
    // One row stands where the upper of two would.
    const float rowHeight = box.height / static_cast<float>(std::max(rows, 2));
    // The tightest of the three limits wins, so a crowded row closes up, and its places shrink in
    // the same proportion below.
    const float step = std::min({placeStep, box.width / static_cast<float>(perRow), rowHeight});
    for (int row = 0, left = chickens; left > 0; ++row) {
        const int inRow = std::min(perRow, left);
        left -= inRow;
        const float y = box.height - rowHeight * (static_cast<float>(row) + 0.5f);
        for (int i = 0; i < inRow; ++i) {
            auto* place = make<Node>();
            place->setContentSize({placeSize, placeSize});
            place->setAnchorPoint({0.5f, 0.5f});
            place->setScale(std::min(1.f, step / placeStep));
            // Centres the row on the box whatever its length: three places stand at -1, 0 and 1
            // steps from the middle, two at -0.5 and 0.5.
            place->setPosition({box.width / 2 + (static_cast<float>(i) - static_cast<float>(inRow - 1) / 2) * step, y});
            area.addChild(place);
            places.push_back(place);
        }
    }
}

}  // namespace

TWCoop::TWCoop(DataAdapter word, int chickens, float widestText) : _word(std::move(word)) {
    loadLayout(*this, "csb/game/chickens_to_coop/coop.csb");
    setOutPlaces(*need("places"), chickens, _freePlaces);
    // Places are taken from the front, so this makes the chickens appear in random spots rather
    // than row by row.
    shuffleList(_freePlaces);
    Node* text = need("text");
    _label = addLabel(*text->getParent(), "", coopFontSize, text->getBoundingBox().center(), 2);
    setTextToFit(*_label, _word.text, coopFontSize, {widestText, text->getHeight()}, smallestCoopFont);
    _label->setName("word");
    _sign = need("sign");
    // The layout's own width has to be read before fitSign first changes it, as it is the least
    // the sign may have.
    _narrowest = _sign->getWidth();
    fitSign();
}

float TWCoop::getFontSize() const {
    return _label->getFontSize();
}

void TWCoop::setFontSize(float size) {
    _label->setFontSize(size);
    fitSign();
}

float TWCoop::getSignWidth() const {
    return _sign->getWidth();
}

void TWCoop::fitSign() {
    // The label's scale counts towards the width its word takes up. Lettering the word smaller
    // later can narrow the sign again, though not below the layout's width.
    _sign->setContentSize(
        {std::max(_narrowest, _label->getTextSize().width * _label->getScale() + signMargin), _sign->getHeight()});
}

void TWCoop::putChicken() {
    // Without this, a full coop would read the front of an empty list.
    if (isFull()) return;
    GAFWrapper* chicken = GAFWrapper::createGAF("gaf/chicken_in_coop/ga_chuong.gaf", _freePlaces.front());
    chicken->play();
    _freePlaces.erase(_freePlaces.begin());
    ++_chickens;
}
