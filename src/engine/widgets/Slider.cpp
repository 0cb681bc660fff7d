/*
 * Keeps a whole percentage and lays out a fill and a thumb from it. A touch is turned into a
 * percentage and passed to setPercent(), which reruns onSizeChanged(); only the touch path calls
 * the change handler.
 */
#include "engine/widgets/Slider.h"

#include "engine/widgets/PictureBox.h"

namespace engine {

Slider::Slider() : _fill(addPictureBox(0)), _thumb(addPictureBox(1)) {
    _thumb->setAnchorPoint(anchor::center);
    setTouchEnabled(true);
}

Slider::Slider(std::string_view groove, std::string_view thumb) : Slider() {
    setPicture(groove);
    setThumbPicture(thumb);
}

void Slider::setFillPicture(std::string_view name) {
    _fill->setPicture(name);
}

void Slider::setThumbPicture(std::string_view name) {
    _thumb->setPicture(name);
    _thumb->setContentSize(_thumb->getPictureSize());
}

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, 100);
    onSizeChanged();
}

bool Slider::hitTest(Vec2 world) const {
    // The thumb is centred on its point, so at 0 and 100 half of it hangs over the groove's end.
    return containsWorldPoint(world) || _thumb->containsWorldPoint(world);
}

void Slider::onSizeChanged() {
    PictureWidget::onSizeChanged();
    const float share = static_cast<float>(_percent) / 100;
    _fill->setStyle(getPictureStyle());
    _fill->setContentSize(getContentSize());
    // The fill is as large as the groove and only its shown part follows the percentage.
    _fill->setShownSpan(0, share);
    _thumb->setPosition(getContentSize().at(share, 0.5f));
}

void Slider::onStateChanged() {
    for (PictureBox* box : {&pictureBox(), _fill, _thumb}) box->setDimmed(!isEnabled() || !isBright());
}

void Slider::onTouchPhase(TouchPhase phase, Vec2 world) {
    // A width of 0 would divide by 0 below.
    if ((phase != TouchPhase::Began && phase != TouchPhase::Moved) || getWidth() <= 0) return;
    // A touch at 50 of 200 gives 25; one beyond an end gives 0 or 100.
    const int percent = static_cast<int>(std::lround(std::clamp(toLocal(world).x / getWidth(), 0.f, 1.f) * 100));
    // Small movements within one percent are not reported.
    if (percent == _percent) return;
    setPercent(percent);
    _changeHandler(this);
}

Widget* Slider::makeCopy() const {
    auto* copy = makeCopyWithPicture<Slider>();
    copy->setFillPicture(_fill->getPicture());
    copy->setThumbPicture(_thumb->getPicture());
    copy->setPercent(_percent);
    copy->onChange(_changeHandler);
    return copy;
}

}  // namespace engine
