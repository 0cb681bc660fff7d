/*
 * Shows a one-time explanation over the running scene and remembers that it was dismissed. Each
 * kind has its own stored flag, which counts as due until onDismissed sets it to false. The
 * caller's callback runs on both paths through show, so work that waits for it goes on even
 * without the overlay.
 */
#include "lesson/KQIngameOnboard.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "data/RealtimeDatabase.h"

using namespace engine;

namespace {

const char* keyOf(KQIngameOnboard::Type type) {
    return type == KQIngameOnboard::Type::Speaker ? "key.ingame.onboard.speaker" : "key.ingame.onboard.menu";
}

}  // namespace

bool KQIngameOnboard::isDue(Type type) {
    return TWDefault::getInstance()->getBoolForKey(keyOf(type), true);
}

void KQIngameOnboard::show(Type type, Callback dismissed) {
    auto* overlay = make<KQIngameOnboard>(type, dismissed);
    // _content stays null when the constructor could not load the layout.
    if (overlay->_content) return kqhelper::ui::addToRunningScene(overlay);
    if (dismissed) dismissed();
}

KQIngameOnboard::KQIngameOnboard(Type type, Callback dismissed) : _type(type), _dismissed(std::move(dismissed)) {
    if (!kqhelper::ui::loadScreen(*this, "csb/on_board_ingame.csb", {{"onDismissed", [this] { onDismissed(); }}})) {
        return;
    }
    if (type == Type::Speaker) {
        kqhelper::ui::addGradientOverlay(this);
        kqhelper::ui::doAppearGradient(this);
    }
    _content = need(type == Type::Speaker ? "speaker" : "menu");
    _content->setVisible(true);
    _content->setOpacity(0);
    _content->run(sequence(delayFor(0.5f), fadeIn(0.25f)));
    after(1, [this] { _canClose = true; });
}

void KQIngameOnboard::onDismissed() {
    // Taps in the first second are ignored, and so is a second tap during the fade, because the
    // exchange uses the permission up.
    if (!std::exchange(_canClose, false)) return;
    TWDefault::getInstance()->setBoolForKey(keyOf(_type), false);
    kq::RealtimeDatabase::getInstance()->updateUserSettings();
    kqhelper::ui::doDisappearGradient(this);
    _content->run(fadeOut(0.25f));
    after(0.5f, [this] {
        // The callback runs before the removal, which may destroy this overlay.
        if (_dismissed) _dismissed();
        removeFromParent();
    });
}
