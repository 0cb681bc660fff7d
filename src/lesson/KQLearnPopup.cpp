/*
 * Takes one lesson from its download to the push of the player, with setPhase fitting the buttons
 * and caption to each stage. The preparer reports back through the observer methods: prepare leads
 * to the question about the download, startDownload to progress and Ready, and extract to
 * startLearning. Learning from the checkpoint also waits for the spoken lesson name, while
 * learning anew waits for the unpacking alone. Failures lead back to NeedsDownload, directly or
 * through a retry.
 */
#include "lesson/KQLearnPopup.h"

#include <fmt/format.h>

#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/popups/KQAlert.h"
#include "core/popups/KQConnectionPopup.h"
#include "data/Profile.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "lesson/KQGameScene.h"
#include "lesson/KQTransitionScene.h"
#include "lesson/LessonRecord.h"
#include "quiz/content/media/AudioHelper.h"
#include "services/content/Downloader.h"

using namespace engine;
using kq::db::Lesson;
using lesson::partCount;
namespace language = kqhelper::language;

namespace {

// Used for loading the panel and for hiding it, so both must name the same node.
constexpr const char* panelName = "learn_popup";
constexpr float buttonFadeSeconds = 0.25f;

}  // namespace

KQLearnPopup* KQLearnPopup::createView(const Lesson& lesson, bool recordProgress) {
    return makeLoaded<KQLearnPopup>(lesson, recordProgress);
}

KQLearnPopup::KQLearnPopup(const Lesson& lesson, bool recordProgress)
    : _lesson(lesson), _recordProgress(recordProgress), _preparer(lesson, *this) {
    math::AudioHelper::getInstance()->stopDodEroza();
    const LayoutBindings bindings{{"onClose", [this] { onClose(); }},
                                  {"onDownload", [this] { onDownload(); }},
                                  {"onLearn", [this] { onLearn(); }},
                                  {"onRelearn", [this] { onRelearn(); }}};
    if (load("csb/lesson/learn.csb", panelName, bindings)) setUp();
}

void KQLearnPopup::setUp() {
    need<Text>("lesson_name")->setText(language::getCourseName("lesson", _lesson.lesson_id, _lesson.name));
    need<Text>("lesson.title")
        ->setText(_recordProgress ? fmt::format("{} {}", language::getDisplayTextForKey("lesson.title"), _lesson.weight)
                                  : "");
    setupCoinBar();
    setPhase(_preparer.isReady() ? Phase::Ready : Phase::NeedsDownload);
    runAmbient(forever(timeline(*this, "progress")));
}

void KQLearnPopup::setupCoinBar() {
    // The count is clamped because it sets the bar's width and the number of marks. With three
    // parts, a track 300 wide and 2 coins, the bar is 200 wide, separators stand at 50 and 150,
    // and coins at 100 and 200. Both coins are coloured, and the diamond stays grey until the
    // third.
    const int count = std::clamp(_lesson.learned_coin, 0, partCount);
    Node* bar = need("progress");
    Node* track = need("track");
    const float third = track->getWidth() / partCount;
    const auto mark = [track](std::string_view picture, float x) {
        auto* image = track->add<ImageView>(picture);
        image->setPosition({x, track->getHeight() / 2});
        return image;
    };
    bar->setContentSize({third * count, bar->getHeight()});
    bar->setVisible(count > 0);
    for (int part = 0; part < count; ++part) mark("ui/lesson_popup_separator.png", third * (part + 0.5f));
    for (int part = 1; part < partCount; ++part) {
        kqhelper::ui::setGrayscaleImage(mark("ui/lesson_popup_coin.png", third * part), count < part);
    }
    kqhelper::ui::setGrayscaleImage(need("diamond_image"), count < partCount);
}

void KQLearnPopup::onEnter() {
    lesson::logEvent("view_popup_start_learn", _lesson);
    Popup::onEnter();
}

void KQLearnPopup::setPhase(Phase phase) {
    _phase = phase;
    // The status is read afresh from the profile at each change of phase, while the coin bar is
    // drawn once from the lesson passed in.
    const kq::LessonStatus status = kq::Profile::getInstance()->getStatusOfLesson(_lesson.lesson_id);
    // A run counts as under way when it has steps behind it and a stored seed. A lesson with all
    // its coins but such a run is therefore midway, not finished: it offers "lesson.learn" to go
    // on, and the relearn button to begin anew.
    const bool isUnderWay = status.learned_step > 0 && lesson::seedOfRun(_lesson.lesson_id) != 0;
    const bool isFinished = status.learned_coin == partCount && !isUnderWay;
    const bool isMidway = !isFinished && status != kq::LessonStatus{};
    const bool isOnDisk = phase == Phase::Ready || phase == Phase::Starting;

    showDownloadButton(phase == Phase::NeedsDownload);
    need("button_learn")->setVisible(phase != Phase::NeedsDownload);
    need<Button>("button_learn")->setTouchEnabled(phase == Phase::Ready);
    need("button_relearn")->setVisible(isOnDisk && isMidway);
    need<Button>("button_relearn")->setEnabled(phase == Phase::Ready);
    // Closing is blocked during the download. While the lesson starts the button still takes
    // touches, but onClose answers them with the tap sound alone.
    need<Button>("Button_1")->setTouchEnabled(phase != Phase::Downloading);
    need("play_glyph")->setVisible(phase == Phase::Ready);
    const char* caption = phase != Phase::Ready ? "lesson.prepare" : isFinished ? "lesson.relearn" : "lesson.learn";
    setPercentage(isOnDisk ? 100 : 0, language::getDisplayTextForKey(caption));
}

void KQLearnPopup::showDownloadButton(bool shown) {
    auto* button = need<Button>("button_download");
    button->setTouchEnabled(shown);
    // A button already in the wanted state is left alone, so repeated phase changes do not replay
    // its fade. With a fade still running this does not hold: a button fading out is still
    // visible, and must be stopped and faded in again.
    if (shown == button->isVisible() && button->getActionCount() == 0) return;
    button->stopAllActions();
    button->setVisible(true);
    button->run(shown ? fadeIn(buttonFadeSeconds) : sequence(fadeOut(buttonFadeSeconds), hideSelf()));
}

void KQLearnPopup::setPercentage(float percent, const std::string& caption) {
    need<Text>("percent_download")->setText(caption);
    need<Text>("percent_under")->setText(caption);
    // The full width is that of the learn button, so 40 percent of a button 300 wide gives 120.
    // Stopping the previous resize lets the newest value win when reports come faster than 0.15
    // seconds.
    const Size full = need("button_learn")->getContentSize();
    Node* bar = need("download_progress");
    bar->stopAllActions();
    bar->run(resizeTo(0.15f, {full.width * percent / 100, full.height}));
}

void KQLearnPopup::onClose() {
    kq::logEvent("close_popup_start_learn");
    if (_phase == Phase::Starting) return kqhelper::ui::playTap();
    answer();
}

void KQLearnPopup::onDownload() {
    if (isClosing()) return;
    lesson::logEvent("start_download_lesson", _lesson);
    kqhelper::ui::playTap();
    setPhase(Phase::Downloading);
    _downloadStartTime = stage::time();
    _preparer.prepare();
}

void KQLearnPopup::onGotActivitiesOfLessons(const Lesson&) {
    // The phase stays Downloading while the question is open. Declining it sets NeedsDownload,
    // which brings the download button back.
    after(1, [this] { askToDownload(); });
}

void KQLearnPopup::askToDownload() {
    const float size = _preparer.getSize();
    const std::string question = language::formatDisplayText("lesson.download.ask", {fmt::format("{:.2f}", size)});
    KQAlert::show({"", question, "common.ok", "common.back"}, guarded([this] { _preparer.startDownload(); }),
                  guarded([this] { setPhase(Phase::NeedsDownload); }));
}

void KQLearnPopup::onLessonDownloadProgress(const Lesson&, float percent) {
    setPercentage(percent, fmt::format("{:.0f}%", percent));
}

void KQLearnPopup::onLessonPrepared(const Lesson&) {
    kq::logEvent("event_download_lesson_completed",
                 {{"time_download", static_cast<int>(stage::time() - _downloadStartTime)}});
    setPhase(Phase::Ready);
}

void KQLearnPopup::onLessonPrepareFailed(const Lesson&, const std::string& message) {
    // Trying the connection again would change nothing.
    if (message == kq::utils::emptyLesson) {
        setPhase(Phase::NeedsDownload);
        KQAlert::show({.title = "Zumbo Math", .message = "lesson.empty", .ok = "common.ok"});
        return;
    }
    // The popup is hidden, not removed, because retry makes this same one appear again. Declining
    // the retry removes it.
    kqhelper::ui::doDisappearPopup(this, panelName, false, false);
    const auto retry = [this] {
        setPhase(Phase::NeedsDownload);
        doAppear();
    };
    KQConnectionPopup::show(guarded(retry), guarded([this] { removeFromParent(); }), 0, kq::utils::isRefusal(message));
}

void KQLearnPopup::onLearn() {
    if (isClosing()) return;
    // Both flags describe a single run and are cleared before it. The lesson menu sets the board
    // flag when the draft board is chosen.
    TWDefault::getInstance()->setBoolForKey(lesson::skippedIntroKey, false);
    TWDefault::getInstance()->setBoolForKey(lesson::usedBoardKey, false);
    _relearn = false;
    beginStarting("start_learn_lesson");
    // By the clock, because a voice that is cut off never reports its end.
    const int voice = math::AudioHelper::getInstance()->playDodEroza(kqhelper::ui::getLessonAudio(_lesson.lesson_id));
    _nameAudioDone = false;
    after(math::AudioHelper::getInstance()->getDuration(voice), [this] {
        _nameAudioDone = true;
        startLearning();
    });
}

void KQLearnPopup::onRelearn() {
    if (isClosing()) return;
    // No name is spoken here, so that half of the wait is marked as done beforehand.
    _relearn = _nameAudioDone = true;
    beginStarting("start_relearn_lesson");
}

void KQLearnPopup::beginStarting(const char* event) {
    lesson::logEvent(event, _lesson);
    kqhelper::ui::playTap();
    setPhase(Phase::Starting);
    _preparer.extract();
}

void KQLearnPopup::onLessonExtracted(const Lesson&) {
    _extracted = true;
    startLearning();
}

void KQLearnPopup::onLessonExtractFailed(const Lesson&) {
    // Since the files on disk could not be unpacked, the download is offered again.
    setPhase(Phase::NeedsDownload);
}

void KQLearnPopup::startLearning() {
    // Called at the end of the unpacking and at the end of the voice, and the later call gets
    // through. With a voice of 2 seconds and an unpacking of 3, the lesson starts after 3. A popup
    // that is already closing starts nothing.
    if (!_extracted || !_nameAudioDone || isClosing()) return;
    KQGameScene::Activities activities;
    for (const kq::db::Activity& row : _preparer.getActivities()) activities.emplace_back(row);
    // The counts are reset in a copy, so the player begins at the first step while the popup's own
    // lesson keeps its values.
    Lesson record = _lesson;
    if (_relearn) record.learned_step = record.learned_coin = 0;
    stage::push(KQGameScene::createScene(std::move(activities), std::move(record), _recordProgress),
                KQTransitionScene::create(0.75f));
    doDisappear();
}
