/*
 * Plays the entries of a list one after the other, each a quiz or a game. createCurrent starts the
 * entry at _index, and its end goes through completedQuiz to the progress bar; the bar's report in
 * onProgressAnimated then moves _index on or leaves the lesson. An entry that cannot be made is
 * passed over without waiting for the bar. Once _leaving is set, late callbacks do nothing, and
 * tidyUp undoes what startLesson set up, just once, whichever way the scene goes. What is saved is
 * the step of the bar, not _index.
 */
#include "lesson/KQGameScene.h"

#include "analytics/EventLogger.h"
#include "analytics/KQAutoTestManager.h"
#include "core/DebugSwitches.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Utils.h"
#include "core/popups/KQAlert.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "games/factory/GameFactory.h"
#include "games/framework/TWGameBase.h"
#include "lesson/GameCurtains.h"
#include "lesson/KQIngameOnboard.h"
#include "lesson/KQLessonMenu.h"
#include "lesson/KQLessonProgress.h"
#include "lesson/LessonEndTransitions.h"
#include "lesson/LessonRecord.h"
#include "lesson/QuizFactory.h"
#include "lesson/intro/IntroQuizBase.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/LessonData.h"
#include "quiz/content/model/Theme.h"
#include "quiz/framework/QuizBackground.h"
#include "quiz/framework/QuizCelebration.h"
#include "quiz/framework/QuizTracking.h"

using namespace engine;
using lesson::PlayList;
using math::AudioHelper;

namespace {

constexpr const char* viewName = "gamescene_view";
constexpr int gameZ = topZ - 10;
constexpr int menuZ = topZ - 10;
constexpr int draftBoardZ = topZ - 9;
constexpr int progressZ = topZ - 2;
constexpr int celebrationZ = 100;
constexpr int shortestLoggedSeconds = 10;
/// How long a quiz that was made ahead waits after a game before it is put on the screen.
constexpr float quizAfterGameSeconds = 1.5f;

Scene* sceneFor(PlayList list, kq::db::Lesson record, KQGameScene::Options options) {
    Scene* scene = kqhelper::ui::sceneWith(make<KQGameScene>(std::move(list), std::move(record), options));
    scene->setName("gamescene");
    return scene;
}

void releaseQuizResources() {
    Math_Pool::getInstance()->resetAll();
    GAFAnimationPool::getInstance()->releaseUnusedAssets();
}

}  // namespace

Scene* KQGameScene::createScene(Activities activities, kq::db::Lesson record, bool recordProgress) {
    record.random_info = kq::Curriculum::getRandomInfoOfLesson(record.lesson_id);
    std::uint32_t seed = lesson::seedOfRun(record.lesson_id);
    // A finished lesson starts over, unless the child is in the middle of playing it again.
    if (record.learned_coin == lesson::partCount && seed == 0) record.learned_step = record.learned_coin = 0;
    // A run under way keeps the seed read above, because its stored step counts into the list made
    // from that seed. A run from step 0 takes a new one, and beginRun is called only where
    // progress is recorded.
    if (record.learned_step == 0) seed = recordProgress ? lesson::beginRun(record.lesson_id) : randomBits();
    PlayList list = PlayList::forLesson(std::move(activities), record.random_info, seed);
    return sceneFor(std::move(list), std::move(record), {.recordsProgress = recordProgress});
}

Scene* KQGameScene::createScene(const Activities& activities, int repetitions, bool autoTesting) {
    return sceneFor(PlayList::forTest(activities, repetitions), {}, {.autoTesting = autoTesting, .isTestForm = true});
}

Scene* KQGameScene::createScene(Activities entries) {
    return sceneFor(PlayList::of(std::move(entries)), {}, {.keepsFiles = true});
}

// Finds the view by the name its constructor sets, and gives null for no scene or one without such
// a view.
KQGameScene* KQGameScene::of(const Scene* scene) {
    return scene ? scene->getChildByName<KQGameScene>(viewName) : nullptr;
}

KQGameScene::KQGameScene(PlayList list, kq::db::Lesson record, Options options)
    : _list(std::move(list)), _lesson(std::move(record)), _options(options) {
    math::Theme::getInstance()->setTheme(math::MathTheme::Island);
    kqhelper::ui::loadScreen(
        *this, "game_scene.csb",
        {{"menuClicked", [this] { menuClicked(); }}, {"speakerClicked", [this] { speakerClicked(); }}});
    setName(viewName);
    if (options.isTestForm) setContentSize(visibleSize() * 0.9f);
    _gamePanel = need("gamepanel");
    _quizPanel = _gamePanel->need("panel");
    _tutorialPanel = _gamePanel->need("panel_transition");
    _menuPanel = need("menupanel");
    _coverPanel = need("panel");

    // The index and the record both take the step the list answers with, so they start out equal.
    // A lesson that starts at 0 holds no coins.
    _index = _lesson.learned_step = _list.startIndex(_lesson.learned_step);
    if (_index == 0) _lesson.learned_coin = 0;

    _background = QuizBackground::create();
    addChild(_background, -1);
    _menu = make<KQLessonMenu>(static_cast<kq::delegate::LessonMenu*>(this));
    addChild(_menu, menuZ);
    _draftBoard = KQDraftBoard::createView();
    if (_draftBoard) {
        _draftBoard->setDelegate(this);
        addChild(_draftBoard, draftBoardZ);
    }
    _progress = make<KQLessonProgress>(_list.parts, _index, static_cast<kq::delegate::LessonProgress*>(this));
    addChild(_progress, progressZ);
}

Math_Quiz* KQGameScene::getRunningQuiz() const {
    // A running tutorial comes before the quiz, which may already be loaded while the tutorial
    // plays.
    return _tutorial ? static_cast<Math_Quiz*>(_tutorial) : _quiz.get();
}

TWGameBase* KQGameScene::getRunningGame() const {
    return _game;
}

void KQGameScene::onEnterTransitionDidFinish() {
    // The flag lets the lesson start only once, even if the scene is entered again. It also tells
    // tidyUp and onCleanup whether there is anything to undo.
    if (!std::exchange(_started, true)) startLesson();
}

void KQGameScene::startLesson() {
    kq::logEvent("view_game_scene", {{"lesson_name", _lesson.name}, {"lesson_id", _lesson.lesson_id}});
    _startTime = stage::time();
    releaseQuizResources();
    kqdata::LessonData::getInstance()->reset();
    AudioHelper::getInstance()->stopMusicHome();
    AudioHelper::getInstance()->playMusic();
    stage::keepScreenOn(true);
    _gamePanel->addChild(QuizCelebration::getInstance(), celebrationZ);
    watchForLinks();
    // Must come before createCurrent, which reads the current entry at once.
    if (_list.entries.empty()) return giveUp();
    createCurrent();
}

void KQGameScene::createCurrent() {
    const float hideSeconds = removeQuiz();
    // Tracking begins with the first quiz that starts, in startQuiz. From then on each new entry
    // is announced here, before it is made.
    if (_trackingStarted) QuizTracking::getInstance()->goNext(currentEntry());
    const bool game = commongames::isGame(currentEntry().getActivity());
    // Stores the kind of this entry and returns that of the one before: for a game followed by a
    // quiz, afterGame is true and a preloaded quiz waits 1.5 s.
    const bool afterGame = std::exchange(_gameBefore, game);
    if (game) {
        onGameStart();
    } else {
        // One made ahead waits for the quiz before it to go, or after a game a little longer.
        createQuiz(afterGame ? quizAfterGameSeconds : hideSeconds);
    }
    preloadNextQuiz();
}

float KQGameScene::removeQuiz() {
    // The reference keeps the quiz alive through onHide although _quiz is already empty. The
    // result is how long the hiding takes, or 0.25 s if there was no quiz.
    const Ref<Math_Quiz> quiz = std::exchange(_quiz, nullptr);
    return quiz ? quiz->onHide(true) : 0.25f;
}

void KQGameScene::createQuiz(float delay) {
    // Taken out whether or not it holds a quiz, so the slot is empty for the next preloading.
    const Ref<Math_Quiz> preloaded = std::exchange(_preloadedQuiz, nullptr);
    _quiz = preloaded ? preloaded.get() : createQuizForActivity(currentEntry());
    // Put off because createCurrent, which called this, has still to finish, and passOver calls it
    // again for the next entry. Several refused entries in a row thus do not nest.
    if (!_quiz) return after(0, [this] { passOver(); });
    if (!preloaded) return loadCurrent();
    after(delay, [this] { loadCurrent(); });
}

void KQGameScene::preloadNextQuiz() {
    const int next = _index + 1;
    if (next >= _list.size() || commongames::isGame(_list.entries[next].getActivity())) return;
    post(*this, [this, next] {
        // The index may have moved on before this runs, for instance when the current entry was
        // passed over. Without the check a quiz for the wrong entry would be kept, and createQuiz
        // takes what it finds without comparing.
        if (!_leaving && _index + 1 == next) _preloadedQuiz = createQuizForActivity(_list.entries[next]);
    });
}

void KQGameScene::loadCurrent() {
    QuizTracking::getInstance()->resumeTracking();
    _menu->setTutorialEnabled(_options.recordsProgress && currentEntry().getTutorial().game_id != 0);
    // The index as the z-order puts a new quiz above the one before it, should that still be
    // hiding.
    _quizPanel->addChild(_quiz, _index);
    // An intro has a menu of its own.
    _menuPanel->setVisible(!dynamic_cast<IntroQuizBase*>(_quiz.get()));
    // The observer is told first, while _index still points at the entry that has ended.
    _quiz->setCompleteCallback(guarded([this](bool) {
        if (_leaving) return;
        tellObserver(Outcome::Finished);
        completedQuiz();
    }));
    _quiz->setSpeakerOnboarding(
        [](Callback dismissed) { KQIngameOnboard::show(KQIngameOnboard::Type::Speaker, std::move(dismissed)); });
    if (DebugSwitches::isShowActivityDebug()) _quiz->setDebugText();
    // If a tutorial starts, the method ends here, so the quiz is neither shown its background nor
    // started by the timer below.
    if (_options.recordsProgress && currentEntry().getPlayIntro() == 1 && startTutorial(0)) return;
    _background->onShow();
    after(0.5f, [this] { startQuiz(); });
}

void KQGameScene::startQuiz() {
    // Only the first quiz starts the tracking; later entries reach it through goNext in
    // createCurrent.
    if (!std::exchange(_trackingStarted, true)) {
        QuizTracking::getInstance()->startTracking(currentEntry(), *this, [this] { onShowInactivePopup(); });
    }
    logEntryStart("start_quiz");
    _quiz->onStart();
    if (_options.autoTesting) _quiz->onAutoTesting();
}

void KQGameScene::onGameStart() {
    KQAutoTestManager::getInstance()->saveActivity(currentEntry(), "games common");
    // The game is made only when the opening calls back, so that it appears behind the cover. If
    // it cannot be made, passOver goes on from there.
    lesson::playGameOpening(*this, [this] {
        logEntryStart("start_game");
        _game = commongames::createGame(currentEntry());
        if (!_game) return passOver();
        _game->setCompleteCallback(guarded([this](bool finished) { onGameCompleted(finished); }));
        addChild(_game, gameZ);
    });
}

void KQGameScene::onGameCompleted(bool finished) {
    // Emptying _game makes a second completion return at the next line. The local reference,
    // copied into the closing's callback, keeps the game alive until it is taken off the screen
    // behind the trees.
    const Ref<TWGameBase> game = std::exchange(_game, nullptr);
    if (!game || _leaving) return;
    // A game that was not finished is reported as skipped, but goes on to completedQuiz like a
    // finished one and counts as a step.
    tellObserver(finished ? Outcome::Finished : Outcome::Skipped);
    QuizTracking::getInstance()->pauseTracking();
    audio::stopAll();
    lesson::playGameClosing(*this, finished, [this, game] {
        AudioHelper::getInstance()->stopMusicGame();
        game->removeFromParent();
        completedQuiz();
    });
}

void KQGameScene::onTransitionGame() {
    lesson::playGameAnimation(*this, _game == nullptr);
}

void KQGameScene::completedQuiz() {
    // The menu's choices are about the quiz over which it was opened.
    if (_menuOpen) return after(0, [this] { completedQuiz(); });
    _playedAny = true;
    QuizTracking::getInstance()->pauseTracking();
    GAFAnimationPool::getInstance()->releaseUnusedAssets();
    kqhelper::ui::purgeTextureData();
    // Must precede saveProgress, which reads the step back from the bar. The bar answers later
    // through onProgressAnimated, and that is what moves the lesson on.
    _progress->setStep(_index + 1);
    // The bar takes seconds to show what the child has already earned.
    saveProgress();
}

void KQGameScene::passOver() {
    logWarning("Passing over the activity \"{}\" ({})", currentEntry().getActivity().name,
               currentEntry().getClassName());
    tellObserver(Outcome::Refused);
    // The bar is not moved here. If the entry at index 3 is refused and the one at 4 is completed,
    // the step goes straight to 5. A refused last entry counts as completed if anything was played
    // before it; otherwise the lesson is given up.
    if (_index + 1 < _list.size()) {
        ++_index;
        createCurrent();
    } else if (_playedAny) {
        completedQuiz();
    } else {
        giveUp();
    }
}

void KQGameScene::onProgressAnimated(Type type, int value) {
    if (_leaving) return;
    if (type != Type::Step) lesson::logEvent(type == Type::Coin ? "collect_coin" : "collect_diamon", _lesson);
    // The diamond that follows the last coin brings a report of its own. Going on for both would
    // move or leave twice.
    if (type == Type::Coin && value == lesson::partCount) return;
    if (_index + 1 == _list.size()) return onQuizScene(1);
    ++_index;
    createCurrent();
}

void KQGameScene::onQuizScene(float delay) {
    // Waits for the hiding of the quiz as well as for the given delay.
    leaveAfter(removeQuiz() + delay);
}

void KQGameScene::giveUp() {
    KQAlert::show({.message = "lesson.unplayable", .ok = "common.ok"}, guarded([this] { leaveAfter(0); }));
}

void KQGameScene::leaveAfter(float delay) {
    _leaving = true;
    // Has to come before the timer below, which it would otherwise cancel too. _leaving covers
    // what is not a timer, such as the completion of a quiz or a report from the bar.
    cancelAllTimers();
    after(delay, [this] {
        tidyUp();
        stage::pop(wayBack());
    });
}

Transition* KQGameScene::wayBack() const {
    // The map shows what is stored: nothing moves on while the progress waits.
    if (_options.recordsProgress && kq::Profile::getInstance()->isUnsaved(_lesson.lesson_id)) {
        return KQTransitionUnsavedLesson::create();
    }
    // The transition follows from the parts that the bar's step completes: all of them, all but
    // one, or fewer.
    const int partsDone = _list.parts.partsDone(_progress->getStep());
    if (partsDone == lesson::partCount) return KQTransitionFinishLesson::create();
    if (partsDone == lesson::partCount - 1) return KQTransition2CoinLesson::create(0.5f);
    return KQTransitionScene::create(1);
}

void KQGameScene::tidyUp() {
    // Reached from leaveAfter and again from onCleanup. The exchange lets only the first call
    // through, and a scene that never started has nothing to undo.
    if (!_started || std::exchange(_tidied, true)) return;
    _leaving = true;
    _preloadedQuiz = nullptr;
    if (_game) audio::stopAll();
    AudioHelper::getInstance()->stopMusic();
    AudioHelper::getInstance()->playMusicHome();
    releaseQuizResources();
    kqhelper::ui::purgeTextureData();
    // The celebration is a shared instance that startLesson added to this scene's panel, so it is
    // taken out before the panel goes.
    QuizCelebration::getInstance()->removeFromParent();
    QuizTracking::getInstance()->stopTracking();
    Math_Quiz::guide()->stopGuide();
    stage::keepScreenOn(false);
}

void KQGameScene::onExitTransitionDidStart() {
    // Also covers an exit that comes without a completed entry just before it.
    saveProgress();
}

void KQGameScene::onCleanup() {
    // Without a start there is no start time to log a duration from, and the extracted files are
    // left alone.
    if (!_started) return;
    tidyUp();
    logLesson();
    if (!_options.keepsFiles) files::remove(kq::paths::extracted());
}

void KQGameScene::saveProgress() const {
    // Lists that are not recorded, or that belong to no lesson, leave the stored progress
    // untouched.
    if (!_options.recordsProgress || _lesson.lesson_id == 0) return;
    lesson::saveRun(_lesson, _progress->getStep(), _list.parts.partsDone(_progress->getStep()));
}

void KQGameScene::logLesson() const {
    const int seconds = static_cast<int>(stage::time() - _startTime);
    // Only the duration event is held back for a short stay; the fuller event below is sent in any
    // case.
    if (seconds >= shortestLoggedSeconds) kq::logEvent("event_learn_lesson", {{"duration", seconds}});

    const kq::db::Skill skill = kq::Curriculum::getInstance()->getSkillById(_lesson.skill_id);
    const kq::Profile* profile = kq::Profile::getInstance();
    const TWDefault* settings = TWDefault::getInstance();
    const int step = _progress->getStep();
    // The finished share is a percentage: 3 steps of 12 give 25. The lower bound of 1 avoids a
    // division by zero for an empty list.
    kq::pushEvent(
        "learning_a_lesson",
        {{"lesson_id", _lesson.lesson_id},
         {"lesson_name", _lesson.name},
         {"skill_id", _lesson.skill_id},
         {"skill_name", skill.name},
         {"grade_id", skill.grade_id},
         {"grade_name", kq::Curriculum::getInstance()->getGradeNameById(skill.grade_id)},
         {"guided_video", settings->getBoolForKey(lesson::skippedIntroKey) ? "skip" : "finish"},
         {"total_activities", _list.size()},
         {"user_profile_age", profile->findProfile(profile->getCurrentProfileId()).value_or(kq::db::Profile{}).age},
         {"click_hint", Math_Quiz::guide()->isShowGuide() ? "on" : "off"},
         {"close_at", step},
         {"finish_a_lesson", step * 100.0 / std::max(_list.size(), 1)},
         {"click_board", settings->getBoolForKey(lesson::usedBoardKey)}});
}

void KQGameScene::logEntryStart(const char* event) const {
    const kq::db::Activity& row = currentEntry().getActivity();
    lesson::logEvent(event, _lesson, {{"activity_id", row.activity_id}, {"game_id", row.game_id}});
}

void KQGameScene::tellObserver(Outcome outcome) const {
    if (_entryObserver) _entryObserver(currentEntry(), outcome);
}
