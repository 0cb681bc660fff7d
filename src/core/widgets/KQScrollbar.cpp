/*
 * Ties slider and scroll view together in both directions. The view is held weakly, so the bar
 * does nothing once the view is gone.
 */
#include "core/widgets/KQScrollbar.h"

#include "engine/widgets/ScrollView.h"

using namespace engine;

KQScrollbar* KQScrollbar::createBar(ScrollView* view) {
    return make<KQScrollbar>(view);
}

KQScrollbar::KQScrollbar(ScrollView* view) : Slider("ui/slider_background.png", "ui/slider_ball.png"), _view(view) {
    view->onScroll(Callback(guarded([this] { updatePercent(); })));
    onChange([this] {
        if (_view) _view->scrollToPercentVertical(static_cast<float>(getPercent()));
    });
}

void KQScrollbar::replacePlaceholder(Node* placeholder) {
    setSliced(true);
    setContentSize(placeholder->getContentSize());
    setRotation(placeholder->getRotation());
    setPosition(placeholder->getPosition());
    setAnchorPoint(placeholder->getAnchorPoint());
    // The parent is read while the placeholder is still attached; after the removal there would be
    // none to add the bar to.
    if (Node* parent = placeholder->getParent()) parent->addChild(this);
    placeholder->removeFromParent();
}

void KQScrollbar::updatePercent() {
    // The slider is given whole percentages, so 33.6 becomes 34.
    if (_view) setPercent(static_cast<int>(std::lround(_view->getScrolledPercent().y)));
}
