/*
 * Builds a draggable leaf with a word or a picture fitted to its middle, and adds a cancel flag
 * and a flash to the base piece's dragging. The leaf picture sets the size of the whole piece, and
 * the content is then measured against it.
 */
#include "games/words/frog/TextLeaf.h"

#include <algorithm>

#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;
using frogsentence::assets;

namespace {

constexpr float fullFontSize = 200;
constexpr float smallestFontSize = 90;
/// The share of the leaf that its word or picture may cover.
constexpr float face = 0.8f;
constexpr int flashTag = 3101;

}  // namespace

TextLeaf::TextLeaf(std::string text, bool isPicture) : DraggablePiece({}), _text(std::move(text)) {
    _leaf = addPicture(*this, assets.picture("2"), {});
    const Size size = _leaf->getContentSize();
    setContentSize(size);
    _leaf->setPosition(size.center());
    // On a leaf of 300 by 200 the content gets a box of 240 by 160, which keeps it off the rim.
    const Size box = size * face;
    if (isPicture) {
        ImageView* picture = addPicture(*this, _text, size.center(), 1);
        fitInto(*picture, box);
    } else {
        Label* label = addLabel(*this, "", fullFontSize, size.center(), 1);
        setTextToFit(*label, _text, fullFontSize, box, smallestFontSize);
        label->setName("word");
    }
}

void TextLeaf::onTouchPhase(TouchPhase phase, Vec2 world) {
    DraggablePiece::onTouchPhase(phase, world);
    // The flag outlives the touch: it stands until the next one begins, so wasCancelled can be
    // asked after the finger is gone.
    if (phase == TouchPhase::Began) _cancelled = false;
    if (phase == TouchPhase::Cancelled) _cancelled = true;
}

void TextLeaf::flash() {
    const float scale = getScale();
    stopAction(flashTag);
    _leaf->setPicture(assets.picture("2_white"));
    run(sequence(scaleTo(0.1f, 0.8f * scale), scaleTo(0.1f, scale),
                 call([this] { _leaf->setPicture(assets.picture("2")); })),
        flashTag);
}
