/*
 * Draws a slot as two pictures of one size with a caption below them, and remembers by pointer the
 * one object that sits on it. A change of size goes through setSlotSize, which lays out both
 * pictures and hands a new font size to setFontSize, which in turn places the caption again. The
 * object stays a child of its own parent: setLinker only moves it onto the slot, and onHide tells
 * it to leave before the slot plays its own exit.
 */
#include "quiz/framework/Math_Slot.h"

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/Math_Object.h"

using namespace engine;

namespace {

constexpr int slotTag = 2005;
constexpr float cornerRatio = 0.45f;

}  // namespace

Math_Slot::Math_Slot()
    : Math_Block("mathcore/math_slot.csb", "Math_Slot", slotTag),
      _frame(need<ImageView>("bg")),
      _filling(need<ImageView>("filling")),
      _caption(math::text::makeCaption(30)) {
    math::func::setSlicedPicture(_filling, math::themed("common/slot_bg.png"), cornerRatio, cornerRatio);
    _caption->setVisible(false);
    addChild(_caption, 10);
    setSlotSize({150, 150});
}

void Math_Slot::setEndble(int id, ImageRef frame) {
    _id = id;
    _enabled = true;
    // A former object is only forgotten here; it is neither moved nor hidden.
    _linker = nullptr;
    setSlotBGColor(colors::white);
    setSlotBG(std::move(frame));
}

void Math_Slot::setSlotBG(ImageRef frame) {
    setSlotBGVisible(frame != nullptr);
    if (frame) math::func::setSlicedPicture(_frame, frame->path, cornerRatio, cornerRatio);
}

void Math_Slot::setSlotBGVisible(bool visible) {
    _frame->setVisible(visible);
    _filling->setVisible(visible);
}

void Math_Slot::setSlotBGColor(Color tint) {
    _frame->setColor(tint);
    _filling->setColor(tint);
}

void Math_Slot::setSlotSize(Size size) {
    setContentSize(size);
    for (ImageView* part : {_frame, _filling}) {
        part->setFixedSize(size);
        part->setPosition(size.center());
    }
    // The letters follow the height: the first size of 150 gives 52.5. A font size set by hand
    // lasts until the next setSlotSize.
    setFontSize(0.35f * size.height);
}

void Math_Slot::placeCaption() {
    // Its middle a caption's height below the slot, so that it clears the frame by half its height; an empty one is
    // placed by the height of a line.
    const float height = _caption->getText().empty() ? _caption->getLineHeight() : _caption->getContentSize().height;
    _caption->setPosition({getContentSize().width / 2, -height});
}

void Math_Slot::setSlotText(const std::string& text) {
    _caption->setText(text);
    placeCaption();
}

std::string Math_Slot::getSlotText() const {
    return _caption->getText();
}

void Math_Slot::showSlotText(bool visible) {
    _caption->setVisible(visible);
}

void Math_Slot::setFontSize(float size) {
    // Lettered as an answer's or a value's caption is.
    _caption->setFontSize(size);
    _caption->setOutline(math::text::darkBlue, math::text::blockOutlineFor(size));
    placeCaption();
}

float Math_Slot::getFontSize() const {
    return _caption->getFontSize();
}

bool Math_Slot::isCorrect(const Math_Object* object, Key key) const {
    return object->isEqual(_value, key);
}

bool Math_Slot::isPointInnerSlot(Vec2 worldPoint, float margin) const {
    // A negative inset widens the box: with a margin of 10, a point 8 outside the edge still
    // counts.
    return getWorldBox().inset(-margin).contains(worldPoint);
}

void Math_Slot::setLinker(Math_Object* object, float pop) {
    constexpr float snapSeconds = 0.1f;
    _linker = object;
    const Node* carrier = object->getParent();
    // The target must be in the coordinates of the object's parent. Under a common parent the
    // slot's own position already is; otherwise it goes by way of world coordinates.
    const bool apart = carrier && getParent() && carrier != getParent();
    object->run(easeBackOut(moveTo(snapSeconds, apart ? carrier->toLocal(getWorldPosition()) : getPosition())));
    if (pop > 0.5f) object->onDropObject(snapSeconds, pop);
}

void Math_Slot::onShow(float delay, ShowType type) {
    playEntrance(delay, type, {.plainFade = 0.25f});
}

void Math_Slot::onHide(float delay, ShowType type) {
    // The pointer is cleared before the object is told to hide, so isUsed is already false during
    // that call.
    if (Math_Object* linker = std::exchange(_linker, nullptr)) linker->onHide(delay, type);
    // A slot that turns as it leaves turns a little quicker than it shrinks.
    playExit(delay, type, {.leavingTurn = turnSeconds});
}

void Math_Slot::setDisable(float delay, ShowType type) {
    _enabled = false;
    onHide(delay, type);
}
