/*
 * Keeps a picture's name, size and style, and passes name, style and the widget's size on to the
 * box that draws it. setSliced and setFit both go through setPictureStyle.
 */
#include "engine/widgets/PictureWidget.h"

#include "engine/widgets/PictureBox.h"

namespace engine {

PictureWidget::PictureWidget() : _box(addPictureBox(-1)) {
    setAutoSize(true);
}

PictureBox* PictureWidget::addPictureBox(int z) {
    auto* box = make<PictureBox>();
    addPart(box, z);
    return box;
}

void PictureWidget::setPicture(std::string_view name) {
    _picture = name;
    _box->setPicture(_picture);
    // Must be stored before refreshSize, as getNaturalSize returns it.
    _pictureSize = _box->getPictureSize();
    // A widget that was sliced before it had a picture has no size yet.
    if (!isAutoSize() && getContentSize() == Size{} && _style.sliced) setContentSize(_pictureSize);
    refreshSize();
    onPictureChanged();
}

void PictureWidget::setSliced(bool sliced) {
    setPictureStyle({_style.fit, sliced, _style.borders});
}

void PictureWidget::setFit(Fit fit) {
    setPictureStyle({fit, _style.sliced, _style.borders});
}

void PictureWidget::setPictureStyle(const PictureStyle& style) {
    _style = style;
    _box->setStyle(style);
    // Automatic sizing can only be lost here: going back to an unsliced Stretch does not switch it
    // on again.
    setAutoSize(isAutoSize() && !style.sliced && style.fit == Fit::Stretch);
}

Size PictureWidget::getNaturalSize() const {
    return _pictureSize;
}

void PictureWidget::onSizeChanged() {
    _box->setContentSize(getContentSize());
}

}  // namespace engine
