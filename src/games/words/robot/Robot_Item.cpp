#include "games/words/robot/Robot_Item.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size pictureSize{200, 200};
constexpr float imageBox = 100;
constexpr float fontSize = 70;
constexpr float fontFloor = 32;
/// Inside the card's rim and clear of its bolts: a long word such as "seven" shrinks to it.
constexpr Size wordBox{150, 110};

}  // namespace

Robot_Item::Robot_Item(Phonic phonic) : DraggablePiece(pictureSize), _phonic(std::move(phonic)) {
    loadLayout(*this, "csb/game/Robot/Robot_Item.csb");
    setAnchorPoint(anchor::center);
    setCascadeOpacity(true);
    centersOnFinger = true;
    returnMotion = [](Vec2 home) { return easeBackOut(moveTo(0.2f, home)); };
    Node* area = need("it_layout");
    const Size size = area->getContentSize();
    // Every picture is shown at the card's size, whatever its own.
    ImageView* picture = addPicture(*area, _phonic.item.path, size.center());
    picture->setContentSize(pictureSize);
    picture->setName("card_picture");
    if (!_phonic.imagePath.empty() && files::exists(_phonic.imagePath)) {
        ImageView* image = addPicture(*area, _phonic.imagePath, size.at(0.5f, 0.45f), 1);
        image->setScale(std::min(imageBox / image->getWidth(), imageBox / image->getHeight()));
        image->setName("card_image");
        return;
    }
    Label* word = addLabel(*area, "", fontSize, size.center(), 1);
    word->setName("card_word");
    setTextToFit(*word, _phonic.item.text, fontSize, wordBox, fontFloor);
}
