/*
 * Show and hide work on one shared weak reference to the indicator on screen. Show only posts its
 * work, while hide removes at once and then posts a second removal.
 */
#include "core/widgets/KQIndicator.h"

#include "core/kqhelper/Ui.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

WeakRef<KQIndicator>& shown() {
    return shared<WeakRef<KQIndicator>>();
}

void removeShown() {
    if (shown()) shown()->removeFromParent();
    shown() = nullptr;
}

}  // namespace

bool KQIndicator::show() {
    post([] {
        // An indicator left in a scene that no longer runs does not count as shown: it is removed
        // and a new one made.
        if (shown() && shown()->getParent() == stage::running()) return;
        removeShown();
        shown() = createView();
        kqhelper::ui::addToRunningScene(shown());
    });
    return true;
}

void KQIndicator::hide() {
    removeShown();
    // Posts run in order, so this undoes the shows before it and none after it.
    post(removeShown);
}

KQIndicator* KQIndicator::createView() {
    auto* indicator = make<KQIndicator>();
    if (!kqhelper::ui::loadScreen(*indicator, "csb/indicator.csb")) return nullptr;
    indicator->setName("kq.ui.indicator");
    indicator->setTouchEnabled(true);
    indicator->need("img_indicator")->run(forever(rotateBy(0.5f, 360)));
    return indicator;
}
