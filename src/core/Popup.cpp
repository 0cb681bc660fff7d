/*
 * Takes a popup from loading to closing, with _closing as a latch that lets the first close
 * through and turns later ones away.
 */
#include "core/Popup.h"

using namespace engine;

bool Popup::load(std::string_view file, std::string panelName, const LayoutBindings& bindings) {
    if (!kqhelper::ui::loadScreen(*this, file, bindings)) return false;
    // Set after loading succeeds, as isLoaded tests this name; it must not be empty.
    _panelName = std::move(panelName);
    setTouchEnabled(true);
    kqhelper::ui::addGradientOverlay(this);
    return true;
}

void Popup::onEnter() {
    doAppear();
}

void Popup::doAppear() {
    if (isLoaded() && !_closing) kqhelper::ui::doAppearPopup(this, _panelName);
}

void Popup::doDisappear() {
    if (std::exchange(_closing, true)) return;
    kqhelper::ui::doDisappearPopup(this, _panelName, _purgesTextures, true);
}

void Popup::answer(Callback callback) {
    if (_closing) return;
    kqhelper::ui::playTap();
    doDisappear();
    if (callback) callback();
}
