/*
 * Builds the pieces, the gaps and the pipe from their layouts, and measures the gaps for the drop
 * test. A piece shows either its picture or its word on its face, never both. The gaps and the
 * pipe are classes that layouts refer to by name, and registerLayoutClasses ties those names to
 * them.
 */
#include "games/sentence/waterpipe/WaterPipeNodes.h"

#include <algorithm>

#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Shake.h"

using namespace engine;
using namespace commongames;

namespace waterpipe {

namespace {

constexpr float fontSize = 40;
constexpr float fontFloor = 24;
/// Pictures stand this high on a piece.
constexpr float pictureHeight = 60;
constexpr float growSeconds = 0.75f;

}  // namespace

Choice::Choice(const PartInfo& part, bool isAnswer, Size size)
    : DraggablePiece(size), _text(part.item.text), _isAnswer(isAnswer) {
    loadLayout(*this, "csb/game/WaterPipe/Choice.csb");
    doLayout(*this, size);
    setAnchorPoint(anchor::center);
    setCascadeOpacity(true);
    _face = need("choice");
    const Vec2 middle = _face->getContentSize().center();
    Label* key = addLabel(*_face, "", fontSize, middle, 1);
    key->setName("key");
    if (part.isImage) {
        ImageView* picture = addPicture(*_face, part.item.path, middle, 1);
        picture->setName("image");
        // Brings a picture to a height of 60 whatever its file holds: one 120 high is scaled by
        // 0.5. The floor of 1 keeps a height of zero from dividing.
        picture->setScale(pictureHeight / std::max(picture->getHeight(), 1.f));
    } else {
        setTextToFit(*key, _text, fontSize, size - Size{24, 12}, fontFloor);
    }
}

Blank* Blank::createView() {
    return loadLayout<Blank>("csb/game/WaterPipe/Blank.csb");
}

void Blank::seal() {
    _sealed = true;
    setVisible(false);
}

Size Blank::getFaceSize() const {
    // Without a child named "blank" the gap's own size stands in; the two methods below fall back
    // in the same way.
    const Node* face = find("blank");
    return face ? face->getContentSize() : getContentSize();
}

Vec2 Blank::getWorldCenter() const {
    const Node* face = find("blank");
    return (face ? face : this)->getWorldBox().center();
}

bool Blank::inBlank(Vec2 world) const {
    const Node* face = find("blank");
    const Rect box = (face ? face : this)->getWorldBox();
    return world.distanceTo(box.center()) <= box.size.height;
}

void Pipe::showUp() {
    for (const Ref<Node>& child : getChildren()) {
        // The full size has to be read before the height drops to zero, because it is what the
        // part grows back to.
        const Size size = child->getContentSize();
        child->setContentSize({size.width, 0});
        child->run(resizeTo(growSeconds, size));
    }
}

void Pipe::viberate() {
    run(Shake::create(1.6f, 30, 3));
}

void registerLayoutClasses() {
    registerLayoutClass<Pipe>("WaterPipePanel");
    registerLayoutClass<Blank>("WaterPipeBlank");
}

}  // namespace waterpipe
