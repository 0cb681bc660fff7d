/*
 * The selected state is nothing but the visibility of a child picture, the mark. When a touch
 * ends, the mark is flipped and the change handler is called, in that order, so the handler
 * already reads the new state. The mark is centred and scaled again when the box's size or the
 * mark's picture changes.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/widgets/PictureBox.h"

namespace engine {

CheckBox::CheckBox() : _mark(addPictureBox(0)) {
    _mark->setAnchorPoint(anchor::center);
    _mark->setVisible(false);
    setTouchEnabled(true);
}

// Delegates first, so that the mark exists before its picture is set.
CheckBox::CheckBox(std::string_view picture, std::string_view mark) : CheckBox() {
    setPicture(picture);
    setMarkPicture(mark);
}

void CheckBox::setMarkPicture(std::string_view name) {
    _mark->setPicture(name);
    onSizeChanged();
}

bool CheckBox::isSelected() const {
    return _mark->isVisible();
}

void CheckBox::setSelected(bool selected) {
    _mark->setVisible(selected);
}

void CheckBox::onSizeChanged() {
    PictureWidget::onSizeChanged();
    // The mark shrinks or grows as the box's picture does: a 100x100 picture in a 50x50 box gives
    // 0.5, so a 40x40 mark becomes 20x20.
    _mark->setContentSize(_mark->getPictureSize() * getNaturalSize().scaleToFit(getContentSize()));
    _mark->setPosition(getContentSize().center());
}

void CheckBox::onStateChanged() {
    for (PictureBox* box : {&pictureBox(), _mark}) box->setDimmed(!isEnabled() || !isBright());
}

void CheckBox::onTouchPhase(TouchPhase phase, Vec2 /*world*/) {
    if (phase != TouchPhase::Ended) return;
    setSelected(!isSelected());
    _changeHandler(this);
}

Widget* CheckBox::makeCopy() const {
    auto* copy = makeCopyWithPicture<CheckBox>();
    copy->setMarkPicture(_mark->getPicture());
    copy->setSelected(isSelected());
    copy->onChange(_changeHandler);
    return copy;
}

}  // namespace engine
