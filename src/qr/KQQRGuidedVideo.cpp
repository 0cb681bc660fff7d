/*
 * Plays one film over the page, in steps driven by the callbacks of a lesson preparer: prepare,
 * download, extract, then start the intro quiz. Each callback triggers the next step, and a
 * failure in any of them shows the failure node instead. A pause can arrive before there is a
 * quiz, so _paused and _extracted together decide whether the extraction or the resume starts it.
 * The film's end and the close button both lead to finish, which reports to the owner and leaves
 * removing the view to it.
 */
#include "qr/KQQRGuidedVideo.h"

#include "core/kqhelper/Ui.h"
#include "data/Curriculum.h"
#include "data/RunActivity.h"
#include "engine/Stage.h"
#include "lesson/QuizFactory.h"
#include "lesson/intro/IntroQuizBase.h"
#include "qr/WorksheetLinks.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/framework/QuizBackground.h"

using namespace engine;

namespace {

constexpr int quizZ = 10;
constexpr const char* introClassName = "IntroQuiz";

}  // namespace

KQQRGuidedVideo* KQQRGuidedVideo::createView(int activityId) {
    auto* video = make<KQQRGuidedVideo>();
    if (!kqhelper::ui::loadScreen(*video, "csb/qr_code/qr_guided_video.csb",
                                  {{"onClose", [video] { video->finish(); }}}))
        return nullptr;
    video->setName("qr_guided_video");
    video->didLoadFromCSB(activityId);
    return video;
}

KQQRGuidedVideo::~KQQRGuidedVideo() {
    // The preparer holds this view as its observer, so it goes first, while the other members
    // still exist. By declaration order _callback and _background would be destroyed before it.
    _preparer.reset();
}

void KQQRGuidedVideo::didLoadFromCSB(int activityId) {
    kqhelper::ui::changeDisplayLanguage(this);
    setTouchEnabled(true);
    setSwallowTouches(true);
    if (Node* failure = find("failure")) failure->setVisible(false);
    kq::db::Activity activity = kq::Curriculum::getActivityById(activityId);
    activity.game_id = qr::guidedVideoGameId;
    // A lookup that did not find the film shows by an id other than the one asked for.
    if (activity.activity_id != activityId) activity = qr::madeUpActivity(activityId, qr::guidedVideoGameId);
    _activity = activity;
    // The member is assigned before prepare is called, because the callbacks use _preparer. The
    // observer base is private, so observer() makes the conversion here, where make_unique could
    // not.
    _preparer = std::make_unique<kq::utils::LessonPreparer>(std::vector{_activity}, true, observer());
    _preparer->prepare();
}

void KQQRGuidedVideo::onEnter() {
    Layout::onEnter();
    stage::keepScreenOn(true);
    // Entering again keeps the background made the first time.
    if (!_background) {
        _background = QuizBackground::create();
        _background->onHideTop();
        _background->onHideFore();
        addChild(_background, 0);
    }
}

void KQQRGuidedVideo::onExit() {
    stage::keepScreenOn(false);
    Layout::onExit();
}

void KQQRGuidedVideo::onGotActivitiesOfLessons(const kq::db::Lesson&) {
    _preparer->startDownload();
}

void KQQRGuidedVideo::onLessonPrepared(const kq::db::Lesson&) {
    _preparer->extract();
}

void KQQRGuidedVideo::onLessonPrepareFailed(const kq::db::Lesson&, const std::string&) {
    showFailure();
}

void KQQRGuidedVideo::onLessonExtractFailed(const kq::db::Lesson&) {
    showFailure();
}

void KQQRGuidedVideo::onLessonExtracted(const kq::db::Lesson&) {
    math::AudioHelper::getInstance()->pauseMusicHome();
    // Remembered even while paused, so that onResume can start the film later.
    _extracted = true;
    if (!_paused) startIntro();
}

void KQQRGuidedVideo::startIntro() {
    kq::db::RunActivity run(_activity);
    // A film that the device made up from its id has no game row: it always plays as the lesson intro.
    if (run.getClassName().empty()) run.setClassName(introClassName);
    // A quiz of another class gives null here, as no quiz does, and counts as a failure.
    auto* quiz = dynamic_cast<IntroQuizBase*>(createQuizForActivity(run));
    if (!quiz) return showFailure();
    _quiz = quiz;
    quiz->setAnchorPoint({0.5f, 0.5f});
    // Set before onStart, so that an early end is still reported.
    quiz->setCompleteCallback(guarded([this](bool) { onTutorialCompleted(); }));
    addChild(quiz, quizZ);
    const Size screen = visibleSize();
    quiz->setPosition({screen.width / 2, screen.height / 2});
    quiz->ignoreEnding();
    quiz->onStart();
}

void KQQRGuidedVideo::onTutorialCompleted() {
    math::AudioHelper::getInstance()->resumeMusicHome();
    if (_background) _background->onHide();
    finish();
}

void KQQRGuidedVideo::showFailure() {
    _failed = true;
    if (Node* failure = find("failure")) failure->setVisible(true);
}

void KQQRGuidedVideo::finish() {
    if (_finished) return;
    _finished = true;
    // The end of the film comes here too, with no button pressed, so the tap is kept for leaving a
    // failed film.
    if (_failed) kqhelper::ui::playTap();
    stage::keepScreenOn(false);
    // The callback is moved into a local and called last, since the owner may remove this view
    // from within it.
    if (const Callback callback = std::exchange(_callback, {})) callback();
}

void KQQRGuidedVideo::onPause() {
    _paused = true;
    if (IntroQuizBase* quiz = _quiz.get()) quiz->onPause();
}

void KQQRGuidedVideo::onResume() {
    _paused = false;
    if (IntroQuizBase* quiz = _quiz.get()) return quiz->onResume();
    // Reached when the extraction ended during the pause; a failed start is not tried again.
    if (_extracted && !_failed) startIntro();
}
