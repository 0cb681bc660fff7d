/*
 * Slides the menu in from above the screen and turns one tap, or a long wait, into one call on the
 * delegate. Opening takes two steps: doAppear shows the panel, and startCountdown, which may come
 * later, makes the area beside it tappable and starts the wait. The choices meet in choose, which
 * starts the menu's disappearance before it reports.
 */
#include "lesson/KQLessonMenu.h"

#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "engine/widgets/Button.h"
#include "lesson/LessonRecord.h"
#include "quiz/framework/QuizGuideCenter.h"

using namespace engine;
using kq::delegate::LessonMenu;

namespace {

constexpr float slideSeconds = 0.3f;
constexpr float secondsUntilHidden = 16;

Vec2 placeAboveTop(float height) {
    return visibleSize().at(anchor::top) + Vec2{0, height};
}
constexpr float openHeight = 20;
constexpr float hiddenHeight = 220;

}  // namespace

KQLessonMenu::KQLessonMenu(LessonMenu* delegate) : _delegate(delegate) {
    kqhelper::ui::loadScreen(*this, "csb/lesson/lesson_menu.csb",
                             {{"onClose", [this] { choose(&LessonMenu::onMenuClose); }},
                              {"onBoard", [this] { onBoard(); }},
                              {"onTutorial", [this] { choose(&LessonMenu::onMenuTutorial); }},
                              {"onGuide", [this] { onGuide(); }}});
    kqhelper::ui::addGradientOverlay(this);
    onClick([this] { choose(&LessonMenu::onMenuHide); });
    // Touches beside the panel stay off until startCountdown, so an explanation shown over the
    // menu can come first.
    setTouchEnabled(false);
    setVisible(false);
    _content = need("content");
    _tutorialButton = need<Button>("button_tutorial");
    _guideButton = need<Button>("button_guide");
}

void KQLessonMenu::doAppear() {
    setVisible(true);
    kqhelper::ui::doAppearGradient(this);
    updateButtonGuide();
    _ready = false;
    _readying.after(slideSeconds, [this] { _ready = true; });
    // Dropping the old actions also drops a pending hide from the last slide out, which would
    // otherwise make the reopened menu invisible.
    _content->stopAllActions();
    _content->setPosition(placeAboveTop(hiddenHeight));
    _content->run(easeQuadOut(moveTo(slideSeconds, placeAboveTop(openHeight))));
}

void KQLessonMenu::startCountdown() {
    setTouchEnabled(true);
    _countdown.after(secondsUntilHidden, [this] { choose(&LessonMenu::onMenuHide); });
}

void KQLessonMenu::setTutorialEnabled(bool enabled) {
    _tutorialButton->setTouchEnabled(enabled);
    _tutorialButton->setBright(enabled);
}

void KQLessonMenu::choose(Report report) {
    // Taking the readiness away here lets one choice through for each opening. A second tap, or
    // the countdown after a tap, finds it false.
    if (!std::exchange(_ready, false)) return;
    doDisappear();
    if (_delegate) (_delegate->*report)();
}

void KQLessonMenu::doDisappear() {
    kqhelper::ui::playTap();
    kqhelper::ui::doDisappearGradient(this);
    setTouchEnabled(false);
    // Cancelled so that an old wait cannot close the next opening early.
    _countdown.cancel();
    _content->run(
        sequence(easeQuadIn(moveTo(slideSeconds, placeAboveTop(hiddenHeight))), call([this] { setVisible(false); })));
}

void KQLessonMenu::onBoard() {
    // Noted just when choose will accept the tap, so a tap during the slide does not count as
    // using the board.
    if (_ready) TWDefault::getInstance()->setBoolForKey(lesson::usedBoardKey, true);
    choose(&LessonMenu::onMenuBoard);
}

void KQLessonMenu::onGuide() {
    // Checked here as well, because the guide is switched before choose gets to refuse the tap.
    if (!_ready) return;
    QuizGuideCenter* guide = QuizGuideCenter::getGuideCenter();
    const bool wasOn = guide->isShowGuide();
    guide->setShowGuide(!wasOn);
    updateButtonGuide();
    kq::logEvent("change_guide_enable", {{"value", wasOn ? "on" : "off"}});
    choose(&LessonMenu::onMenuGuide);
}

void KQLessonMenu::updateButtonGuide() {
    const bool on = QuizGuideCenter::getGuideCenter()->isShowGuide();
    _guideButton->setPicture(on ? "ui/lesson_menu_guide_on.png" : "ui/lesson_menu_guide_off.png");
}
