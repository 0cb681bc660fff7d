/*
 * Turns a percentage into the stretch of the picture's width that the box draws; both setters
 * store their value and go through onSizeChanged, which works the stretch out again.
 */
#include "engine/widgets/LoadingBar.h"

#include "engine/widgets/PictureBox.h"

namespace engine {

LoadingBar::LoadingBar(std::string_view picture, float percent) {
    setPicture(picture);
    setPercent(percent);
}

void LoadingBar::setPercent(float percent) {
    // A share of nothing, 0 / 0, counts as none.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
    onSizeChanged();
}

void LoadingBar::setFromRight(bool fromRight) {
    _fromRight = fromRight;
    onSizeChanged();
}

void LoadingBar::onSizeChanged() {
    PictureWidget::onSizeChanged();
    const float share = _percent / 100;
    // At 30 percent this is 0 to 0.3, or 0.7 to 1 from the right.
    pictureBox().setShownSpan(_fromRight ? 1 - share : 0, _fromRight ? 1 : share);
}

Widget* LoadingBar::makeCopy() const {
    auto* copy = makeCopyWithPicture<LoadingBar>();
    copy->setFromRight(_fromRight);
    copy->setPercent(_percent);
    return copy;
}

}  // namespace engine
