#include "games/sentence/chickens/TWCoop.h"

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float fontSize = 40;
constexpr float smallestFont = 22;
/// With three chickens of a word, the coop has its first row of places only.
constexpr int fewChickens = 3;

}  // namespace

TWCoop::TWCoop(DataAdapter word, int chickensPerWord) : _word(std::move(word)) {
    loadLayout(*this, "csb/game/chickens_to_coop/coop.csb");
    for (const Ref<Node>& place : need("row_1")->getChildren()) _freePlaces.push_back(place.get());
    Node* second = need("row_2");
    if (chickensPerWord == fewChickens) {
        second->removeFromParent();
    } else {
        for (const Ref<Node>& place : second->getChildren()) _freePlaces.push_back(place.get());
    }
    shuffleList(_freePlaces);
    Node* text = need("text");
    Label* label = addLabel(*text->getParent(), "", fontSize, text->getBoundingBox().center(), 2);
    setTextToFit(*label, _word.text, fontSize, text->getContentSize(), smallestFont);
    label->setName("word");
}

void TWCoop::putChicken() {
    if (isFull()) return;
    GAFWrapper* chicken = GAFWrapper::createGAF("gaf/chicken_in_coop/ga_chuong.gaf", _freePlaces.front());
    chicken->play();
    _freePlaces.erase(_freePlaces.begin());
}
