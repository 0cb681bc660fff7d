// What interrupts a lesson: its menu, an intro, a child who has gone away, and a link from outside.
#include "analytics/EventLogger.h"
#include "core/popups/KQAlert.h"
#include "engine/Engine.h"
#include "games/framework/TWGameBase.h"
#include "lesson/KQGameScene.h"
#include "lesson/KQInactiveNotice.h"
#include "lesson/KQIngameOnboard.h"
#include "lesson/KQLessonMenu.h"
#include "lesson/LessonRecord.h"
#include "lesson/QuizFactory.h"
#include "lesson/intro/IntroQuizBase.h"
#include "platform/KQQRScanHelper.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/framework/QuizBackground.h"
#include "quiz/framework/QuizTracking.h"

using namespace engine;
using math::AudioHelper;
using Onboard = KQIngameOnboard::Type;

namespace {

// An intro pushes the menu panel this far up, and its end brings the panel back to zero.
constexpr Vec2 menuPanelSlide{0, 150};
/// A lesson closed from its menu leaves this long after the quiz has been told to end.
constexpr float closedLessonLeavesAfter = 0.5f;

}  // namespace

void KQGameScene::menuClicked() {
    // With no quiz, or one in another state than playing, the tap does nothing. The second check
    // follows the logging, so a tap it refuses is still logged.
    if (!_quiz || _quiz->getState() != Math_Quiz::State::playing) return;
    kq::logEvent("view_lesson_menu");
    if (_menuOpen || _leaving || KQIngameOnboard::isDue(Onboard::Speaker)) return;
    _menuOpen = true;
    kqhelper::ui::playTap();
    _coverPanel->setVisible(true);
    _menu->doAppear();
    _quiz->pauseQuiz();
    // While the menu's explanation is due, the countdown waits until it has been tapped away.
    // Started at once, it could hide the menu beneath the explanation.
    if (!KQIngameOnboard::isDue(Onboard::Menu)) return _menu->startCountdown();
    KQIngameOnboard::show(Onboard::Menu, guarded([this] { _menu->startCountdown(); }));
}

void KQGameScene::speakerClicked() {
    if (_quiz && !_tutorial) _quiz->speakQuestion(true, false);
}

// The common way back to the quiz, also taken when the board or the intro cannot be opened.
// Without it the quiz would stay paused under the cover.
void KQGameScene::hideMenu() {
    _menuReopens.after(0.5f, [this] { _menuOpen = false; });
    _coverPanel->setVisible(false);
    if (_quiz) _quiz->resumeQuiz();
}

void KQGameScene::onMenuClose() {
    leaveAfter(closedLessonLeavesAfter);
    if (_quiz->getState() != Math_Quiz::State::ended) _quiz->onComplete();
}

void KQGameScene::onMenuBoard() {
    lesson::logEvent("view_draft_board", _lesson);
    if (!_draftBoard) return hideMenu();
    _draftBoard->doAppear();
}

void KQGameScene::onMenuTutorial() {
    lesson::logEvent("view_tutorial", _lesson);
    if (!startTutorial(0.5f)) return hideMenu();
    _background->onHide();
}

// Nothing on screen changes until the cast has shown that the row made an intro, so on false the
// caller can simply hide the menu. The lesson id is copied from the entry's own activity.
bool KQGameScene::startTutorial(float delay) {
    kq::db::Activity row = currentEntry().getTutorial();
    row.lesson_id = currentEntry().getActivity().lesson_id;
    _tutorial = dynamic_cast<IntroQuizBase*>(createQuizForActivity(kq::db::RunActivity(row)));
    if (!_tutorial) return false;

    AudioHelper::getInstance()->pauseMusic();
    _quizPanel->setVisible(false);
    _coverPanel->setVisible(false);
    _tutorialPanel->setVisible(true);
    _tutorialPanel->addChild(_tutorial);
    _quiz->pauseQuiz();
    _menuPanel->run(easeQuartIn(moveTo(0.5f, menuPanelSlide)));

    _tutorial->setCompleteCallback(guarded([this](bool) { onTutorialCompleted(); }));
    _tutorial->setShowBGCallback(guarded([this] { _background->onShow(); }));
    // Leaving the lesson from the intro is offered just before the first entry's quiz has begun.
    // For example, index 0 with a created quiz gets the quit callback, while index 2, or index 0
    // in mid-quiz, gets replay mode.
    if (_index > 0 || _quiz->getState() != Math_Quiz::State::created) {
        _tutorial->setReplayMode();
    } else {
        _tutorial->setQuitLessonCallback(guarded([this] { onQuizScene(0); }));
    }
    _tutorialStarts.after(delay, [this] { _tutorial->onStart(); });
    return true;
}

void KQGameScene::onTutorialCompleted() {
    // The member is emptied before the intro hides, so from here on getRunningQuiz gives the quiz
    // again.
    std::exchange(_tutorial, nullptr)->onHide(true);
    if (_leaving) return;
    _tutorialEnds.after(0.5f, [this] {
        AudioHelper::getInstance()->resumeMusic();
        _quizPanel->setVisible(true);
        _tutorialPanel->setVisible(false);
        _menuPanel->run(easeQuartOut(moveTo(0.5f, {})));
        // An intro shown ahead of the quiz leads to its start. One opened from the menu finds the
        // quiz already begun, and hideMenu resumes it.
        if (_quiz->getState() == Math_Quiz::State::created) startQuiz();
        hideMenu();
    });
}

void KQGameScene::onShowInactivePopup() {
    setPlayPaused(true);
    KQInactiveNotice::show(guarded([this] {
        setPlayPaused(false);
        QuizTracking::getInstance()->hideInactivePopup();
    }));
}

void KQGameScene::watchForLinks() {
    _linkWatch.everyStep([this](float) {
        if (!KQQRScanHelper::getInstance()->getReadedDeepLink().empty()) showPopupQRReceived();
    });
}

void KQGameScene::showPopupQRReceived() {
    // The watch looks at each step, so it must stop here or the same link would open another alert
    // at the next one.
    _linkWatch.cancel();
    setPlayPaused(true);
    // The link stays with the reader, for the screen below to open.
    const auto accept = [this] {
        cancelAllTimers();
        tidyUp();
        stage::pop();
    };
    const auto refuse = [this] {
        // The link is cleared before the watch starts again, or it would be found at once.
        KQQRScanHelper::getInstance()->cleanReadedDeepLink();
        watchForLinks();
        // A quiz that the menu had paused stays paused until the menu hides. An intro opened from
        // the menu runs while _menuOpen is still set, hence the second condition.
        if (!_menuOpen || _tutorial) setPlayPaused(false);
    };
    KQAlert::show({"lesson.link.title", "lesson.link.question", "common.ok", "lesson.link.refuse"}, guarded(accept),
                  guarded(refuse));
}

void KQGameScene::setPlayPaused(bool paused) {
    if (auto* intro = dynamic_cast<IntroQuizBase*>(getRunningQuiz())) {
        paused ? intro->onPause() : intro->onResume();
    } else if (_quiz) {
        paused ? _quiz->pauseQuiz() : _quiz->resumeQuiz();
    } else if (_game) {
        // A game is paused node by node, passing over those named "particle".
        _game->forEachInTree([paused](Node& node) {
            if (node.getName() != "particle") paused ? node.pause() : node.resume();
        });
    }
}
