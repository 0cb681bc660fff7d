#include "lesson/intro/IntroMenu.h"

#include <algorithm>

#include "core/kqhelper/Ui.h"
#include "engine/widgets/Button.h"
#include "games/framework/Overlays.h"
#include "quiz/content/model/Theme.h"

using namespace engine;

namespace {

/// Between the panel's buttons, and at its ends.
constexpr float gap = 50;
constexpr Size buttonSize{180, 75};
constexpr float slideSeconds = 0.5f;
constexpr float panelShownSeconds = 5;
constexpr Vec2 outOfSight{0, 250};

/// Top left, where every quiz and game has its pause.
Vec2 buttonPlace() {
    return visibleSize().at(anchor::topLeft) + Vec2{commongames::cornerInset.x, -commongames::cornerInset.y};
}

/// Hanging from the middle of the top edge; where that would cover the pause button, as the full panel would in a
/// window of 4:3, it stands a gap right of the button instead.
Vec2 panelPlace(const Node& panel) {
    const Vec2 top = visibleSize().at(anchor::top);
    const float clear = buttonPlace().x + buttonSize.width + gap / 2 + panel.getWidth() / 2;
    return {std::max(top.x, clear), top.y};
}

/// Where the panel waits, its own height and a half above the top edge.
Vec2 panelHidden(const Node& panel) {
    return panelPlace(panel) + Vec2{0, panel.getHeight() * 1.5f};
}

}  // namespace

IntroMenu::IntroMenu(const LayoutBindings& bindings) {
    kqhelper::ui::loadScreen(*this, "csb/lesson/intro_menu.csb", bindings);
    _panel = need("menu");
    _pauseButton = need<Button>("button_pause");
    _pauseButton->setAnchorPoint(anchor::topLeft);
    setFull(false);
    reset();
}

void IntroMenu::setFull(bool full) {
    const int buttons = full ? 3 : 2;
    _panel->setContentSize({gap + buttons * (buttonSize.width + gap), buttonSize.height * 1.7f});
    need("button_close")->setVisible(full);
    _panel->setX(panelPlace(*_panel).x);
}

void IntroMenu::reset() {
    cleanup();
    _panel->setPosition(panelHidden(*_panel));
    _pauseButton->setPosition(buttonPlace() + outOfSight);
    _pauseButton->setPicture(math::themed("gameui/guided_video/pause.png"));
}

void IntroMenu::showButton() {
    _pauseButton->setTouchEnabled(true);
    _pauseButton->run(easeSineOut(moveTo(slideSeconds, buttonPlace())));
}

void IntroMenu::hideButton() {
    _pauseButton->setTouchEnabled(false);
    _pauseButton->run(easeSineIn(moveBy(slideSeconds, outOfSight)));
}

void IntroMenu::showPaused(bool paused) {
    _pauseButton->setPicture(math::themed(paused ? "gameui/guided_video/resume.png" : "gameui/guided_video/pause.png"));
    slidePanel(paused);
    _hidePanel.cancel();
    if (paused) _hidePanel.after(panelShownSeconds, [this] { slidePanel(false); });
}

void IntroMenu::slidePanel(bool in) {
    _panel->stopAllActions();
    _panel->run(in ? easeSineOut(moveTo(slideSeconds, panelPlace(*_panel)))
                   : easeSineIn(moveTo(slideSeconds, panelHidden(*_panel))));
}
