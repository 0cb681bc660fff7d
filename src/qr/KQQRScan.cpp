/*
 * Drives the way from a printed code to its worksheet page as a small state machine. While the
 * screen waits, update() polls the bridge for the camera's buttons, a scanned short link or the
 * address that it stands for. Once an address is known, onDeepLinkReceived() finds its activity,
 * and a preparer fetches first the page and then the films that its config names, reporting back
 * through the observer methods. The progress popup covers this work, and its result in
 * onLoadingResult() either opens the page or starts the camera again. _scanState decides which
 * reports and polls still count, so its order against other calls matters.
 */
#include "qr/KQQRScan.h"

#include "analytics/DynamicLinksListener.h"
#include "core/Json.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFAnimation.h"
#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/RunActivity.h"
#include "engine/Files.h"
#include "engine/Tasks.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "platform/QrReader.h"
#include "qr/KQQRMain.h"
#include "qr/Workbook.h"
#include "qr/WorksheetLinks.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"

using namespace engine;
using Stat = KQQRLoadingView::LoadingStat;
using platform::CameraState;

namespace {

constexpr float lineHeight = 30;
/// The scan animation is this high, and fits in what the guide leaves above a margin of this much.
constexpr float animationHeight = 500;
constexpr float animationMargin = 115;
/// On a screen of this width the animation is scaled to this at the most, and in proportion on others.
constexpr float referenceWidth = 961;
constexpr float widestScale = 0.6f;

KQQRScanHelper& bridge() {
    return *KQQRScanHelper::getInstance();
}

// Running never comes here, since pollScanning() sends only the other states; whatever has no text
// of its own falls to the general failure.
const char* problemKeyOf(CameraState state) {
    switch (state) {
        case CameraState::Absent: return "qr.camera.absent";
        case CameraState::Busy: return "qr.camera.busy";
        case CameraState::Refused: return "qr.camera.refused";
        default: return "qr.camera.failed";
    }
}

// A label that is missing counts as no line, while an empty one still takes the room of one.
int linesOf(Text* label) {
    return label ? std::max(1, label->getLabel()->getLineCount()) : 0;
}

}  // namespace

Scene* KQQRScan::createScene(const std::string& link) {
    KQQRScan* view = createView(link);
    if (!view) return nullptr;
    Scene* scene = kqhelper::ui::sceneWith(view);
    scene->setName("qr_scan_scene");
    return scene;
}

KQQRScan* KQQRScan::createView(const std::string& link) {
    auto* view = make<KQQRScan>();
    if (!kqhelper::ui::loadScreen(*view, "csb/qr_code/qr_scan.csb",
                                  {{"onClose", [view] { view->onClose(); }},
                                   {"onLinkClicked", [view] { view->onLinkClicked(); }},
                                   {"onTest", [] {}}}))
        return nullptr;
    view->setName("qr_scan_view");
    view->didLoadFromCSB(link);
    return view;
}

KQQRScan::KQQRScan() = default;

KQQRScan::~KQQRScan() {
    // dropPreparer() only sets the preparer aside for a timer to free. That timer goes away with
    // the screen, so the preparer is freed here by hand.
    dropPreparer();
    _retired.reset();
    stopScan();
}

void KQQRScan::didLoadFromCSB(const std::string& link) {
    kqhelper::ui::changeDisplayLanguage(this);
    // The screen fills the window in every shape.
    setContentSize(visibleSize());
    TWDefault::getInstance()->setStringForKey(kq::analytics::DynamicLinksListener::receivedLinkKey, "");
    _handledLink = link;
    _workbook = false;
    // Global devices get other guide texts, copied from labels 5 and 6 of the same layout, and a
    // link button that fetches the workbook. Elsewhere _workbook stays false and the button only
    // makes its tap sound.
    if (kqhelper::device::isGlobal()) {
        _workbook = true;
        auto* guide2 = find<Text>("lb.qr.scan.guide.2");
        auto* guide3 = find<Text>("lb.qr.scan.guide.3");
        if (auto* source = find<Text>("lb.qr.scan.guide.5"); source && guide2) guide2->setText(source->getText());
        if (auto* source = find<Text>("lb.qr.scan.guide.6"); source && guide3) guide3->setText(source->getText());
    }
    // Must follow the change of texts above, because it measures their widths and counts their
    // lines.
    placeGuide();
    _cameraProblem = find("camera_problem");
    if (_cameraProblem) _cameraProblem->setVisible(false);
}

// Stacks the guide from the top down by the number of lines that each text takes. With the first
// label's upper edge at 600 and two lines in it, the second goes to 600 - 60 - 30 = 510; if that
// has one line, the button goes to 510 - 30 - 30 = 450. That height is kept in _linkButtonY, which
// startScan() hands to the camera.
void KQQRScan::placeGuide() {
    auto* guide1 = find<Text>("lb.qr.scan.guide.1");
    auto* guide2 = find<Text>("lb.qr.scan.guide.2");
    auto* caption = find<Text>("lb.qr.scan.guide.3");
    auto* button = find<Button>("button_link");
    if (caption && button) {
        caption->setAnchorPoint({0.5f, 0});
        const float width = caption->getLabel()->getContentSize().width;
        button->setContentSize({width + 30, button->getContentSize().height});
        caption->setContentSize({button->getContentSize().width, caption->getContentSize().height});
        caption->setPosition({button->getContentSize().width / 2, caption->getPosition().y});
    }
    float top = guide1 ? guide1->getBoundingBox().maxY() : visibleSize().height - 60;
    top -= float(linesOf(guide1)) * lineHeight + lineHeight;
    if (guide2) guide2->setPosition({guide2->getPosition().x, top});
    top -= float(linesOf(guide2)) * lineHeight + lineHeight;
    if (button) button->setPosition({button->getPosition().x, top});
    _linkButtonY = int(top);

    const Size screen = visibleSize();
    // The smaller limit wins. With top at 365 on a screen 961 wide, the height allows (365 - 115)
    // / 500 = 0.5 and the width 0.6, so the scale is 0.5.
    const float scale =
        std::min((top - animationMargin) / animationHeight, widestScale * screen.width / referenceWidth);
    if (GAFAnimation* animation = GAFAnimationPool::getInstance()->getGAFOFullpath("GAFs/ui/scan/scan.gaf")) {
        // Beside the camera's view, which takes the right half below the guide.
        animation->setAnchorPoint({0.5f, 0.5f});
        animation->setPosition({0.25f * screen.width, top / 2});
        animation->setScale(scale);
        addChild(animation, 100);
        animation->play(true);
    }
}

void KQQRScan::onEnter() {
    Layout::onEnter();
    _acceptedScannedLink.clear();
    _scanState = ScanState::Idle;
    // Keeps update() from acting until a second after the transition is over.
    _ready = false;
    math::AudioHelper::getInstance()->pauseMusicHome();
    _updates.cancel();
}

void KQQRScan::onEnterTransitionDidFinish() {
    Layout::onEnterTransitionDidFinish();
    if (const std::string read = bridge().getReadedDeepLink(); !read.empty()) {
        // Cleared before the replacement is made, because the new screen does this same check when
        // it comes in and would find the link again and replace itself in turn.
        bridge().cleanReadedDeepLink();
        _readying.after(1, [read] {
            if (Scene* scene = createScene(read)) stage::replace(scene);
        });
        return;
    }
    _readying.after(1, [this] { _ready = true; });
    _loadingViewShown = false;
    _busy = false;
    if (_cameraProblem) _cameraProblem->setVisible(false);
    if (_handledLink.empty() || qr::isCover(_handledLink)) return startScan();
    // Set before the call, since a short link moves the state on to Resolving there, and setting
    // it afterwards would undo that and leave the answer unpolled.
    _scanState = ScanState::Preparing;
    onDeepLinkReceived(_handledLink);
    _updates.everyStep([this](float seconds) { update(seconds); });
}

void KQQRScan::onExit() {
    stopScan();
    Layout::onExit();
}

void KQQRScan::startScan() {
    if (_scanState == ScanState::Scanning) return;
    bridge().startScan(Rect(0, float(_linkButtonY), 0, 0));
    bridge().cleanQRLink();
    _loadingViewShown = false;
    // Forgetting the last code lets the same page be scanned again after a failed or cancelled
    // preparation.
    _acceptedScannedLink.clear();
    _handledLink.clear();
    _updates.everyStep([this](float seconds) { update(seconds); });
    _scanState = ScanState::Scanning;
}

void KQQRScan::stopScan() {
    // Does nothing unless the camera was scanning, so it can be called from anywhere. It leaves
    // Stopped behind, so a caller that goes on to another state sets that state after this call.
    if (_scanState != ScanState::Scanning) return;
    _scanState = ScanState::Stopped;
    bridge().stopScan();
}

void KQQRScan::update(float) {
    // Buttons of the camera's view are polled too, and come before the answers, so closing wins
    // over a link that arrives in the same step. Preparing and Stopped poll nothing but these
    // buttons.
    if (!_ready || _scanState == ScanState::Idle || _scanState == ScanState::Failed) return;
    if (bridge().isScanCloseClicked()) return onClose();
    if (bridge().isScanLinkClicked()) return onLinkClicked();
    if (_scanState == ScanState::Resolving) return pollResolution();
    if (_scanState == ScanState::Scanning) return pollScanning();
}

void KQQRScan::pollResolution() {
    const std::string resolved = bridge().getDeepLink();
    // Nothing has been answered yet, or the answer is the link already in hand.
    if (resolved.empty() || resolved == _handledLink) return;
    if (resolved == platform::QrReader::failedResolution) {
        bridge().cleanDeepLink();
        // Failed also ends the polling in update(), so the failure is shown once.
        _scanState = ScanState::Failed;
        return showStat(Stat::Failed, "qr.loading.page_info_failed");
    }
    if (qr::isCover(resolved)) return;
    _scanState = ScanState::Preparing;
    // Both copies in the bridge are emptied before the link is passed on, so that a later poll or
    // a later entry does not take the same page again.
    bridge().cleanReadedDeepLink();
    bridge().cleanDeepLink();
    onDeepLinkReceived(resolved);
}

void KQQRScan::pollScanning() {
    // Camera trouble is looked at first; then a full link that the bridge already holds, which
    // needs no look-up; then a scanned code.
    if (const CameraState camera = bridge().getCameraState(); camera != CameraState::Running) {
        return showCameraProblem(camera);
    }
    if (const std::string read = bridge().getReadedDeepLink(); !read.empty() && !qr::isCover(read)) {
        stopScan();
        _scanState = ScanState::Preparing;
        bridge().cleanReadedDeepLink();
        bridge().cleanDeepLink();
        return onDeepLinkReceived(read);
    }
    const std::string scanned = bridge().getQRLink();
    if (scanned.empty() || scanned == _acceptedScannedLink || !qr::isShortLink(scanned)) return;
    // Remembered before the test for a cover, so that a cover held before the camera is dropped by
    // the comparison above in the following steps, while scanning goes on.
    _acceptedScannedLink = scanned;
    if (qr::isCoverQR(scanned)) return;
    stopScan();
    beginLookUp();
    _lookUp.after(0.1f, [this] { bridge().parseDeepLink(_acceptedScannedLink); });
}

void KQQRScan::beginLookUp() {
    _scanState = ScanState::Resolving;
    onShowLoadingView();
    showStat(Stat::PageInfo, "qr.loading.page_info");
    // An answer left from an earlier look-up must not be taken for this one's.
    bridge().cleanDeepLink();
}

void KQQRScan::showCameraProblem(CameraState state) {
    // Needs the state to be Scanning still, or the camera would not be told to stop. With Stopped
    // set, pollScanning() is not reached again and the message stays, while the close button is
    // still polled.
    stopScan();
    _scanState = ScanState::Stopped;
    if (!_cameraProblem) return;
    if (auto* message = _cameraProblem->find<Text>("xlb.qr.camera.problem"))
        message->setText(kqhelper::language::getDisplayTextForKey(problemKeyOf(state)));
    _cameraProblem->setVisible(true);
}

void KQQRScan::onLinkClicked() {
    kqhelper::ui::playTap();
    if (!_workbook) return;
    qr::getWorkbook("/live/workbook/workbook.zip", qr::Reader::child);
}

void KQQRScan::onClose() {
    TWDefault::getInstance()->setBoolForKey("no_fetch_when_qr_scan", true);
    kqhelper::ui::playTap();
    stopScan();
    _scanState = ScanState::Stopped;
    if (_busy) return;
    // Ends the polling first, so that no further step calls this method again while the screen
    // leaves.
    _updates.cancel();
    stage::pop();
}

void KQQRScan::onShowLoadingView() {
    // A short link comes through here twice, once for its look-up and once for the page that it
    // names. The second time the popup already stands and only its message changes.
    if (_loadingViewShown) return;
    _loadingViewShown = true;
    stopScan();
    TWDefault::getInstance()->setBoolForKey("no_fetch_when_qr_scan", true);
    KQQRLoadingView* view =
        KQQRLoadingView::createView(guarded([this](bool succeeded) { onLoadingResult(succeeded); }));
    if (!view) return;
    addChild(view, KQQRMain::overlayZ);
    _loadingView = view;
}

void KQQRScan::showStat(Stat stat, const std::string& messageKey) {
    if (KQQRLoadingView* view = _loadingView.get()) view->updateStat(stat, messageKey);
}

void KQQRScan::onLoadingResult(bool succeeded) {
    // Lets one result through for each popup; a repeated one finds the flag down and is dropped.
    if (!_loadingViewShown) return;
    _loadingViewShown = false;
    _busy = false;
    _handledLink.clear();
    _acceptedScannedLink.clear();
    _scanState = ScanState::Idle;
    _loadingView = nullptr;
    if (succeeded) {
        _opening.after(0.5f, [this] {
            if (Scene* page = KQQRMain::createScene(_pageActivity)) stage::push(page);
        });
        return;
    }
    // The child gave up or the work failed, so the preparer is let go and the camera starts
    // afresh.
    dropPreparer();
    startScan();
}

void KQQRScan::onDeepLinkReceived(const std::string& given) {
    // The link may be one of this screen's own, which the steps below change.
    const std::string link = given;
    if (!qr::isWorksheetLink(link)) return;
    if (qr::isShortLink(link)) {
        // A short link from outside is looked up first, as a scanned one is.
        _handledLink.clear();
        // The look-up must begin before the bridge is asked, because beginLookUp() clears the
        // bridge's answer and could otherwise wipe out the new one.
        beginLookUp();
        bridge().parseDeepLink(link);
        return;
    }
    onShowLoadingView();
    showStat(Stat::Initializing, "qr.loading.initializing");
    _handledLink = link;
    _resolving.after(0.5f, [this] { resolveActivity(); });
}

void KQQRScan::resolveActivity() {
    const int id = qr::activityIdOf(_handledLink);
    // A link that names no page has nothing to fetch.
    if (id <= 0) return fail();
    _pageActivity = kq::Curriculum::getActivityById(id);
    // A different id in the result means that the curriculum has no such activity. One is then
    // made up, with an archive address worked out from the id.
    if (_pageActivity.activity_id != id) _pageActivity = qr::madeUpActivity(id, qr::pageGameId);
    startPhase(Phase::Page, {_pageActivity});
}

void KQQRScan::startPhase(Phase phase, std::vector<kq::db::Activity> activities) {
    // Comes before _phase is set, since it puts the phase back to None.
    dropPreparer();
    _busy = true;
    _phase = phase;
    _preparer = std::make_unique<kq::utils::LessonPreparer>(std::move(activities), true, observer());
    _preparer->prepare();
}

// The check for a live preparer matters when this runs twice in one step: moving an empty pointer
// into _retired would free the waiting preparer at once, perhaps in the middle of its report.
void KQQRScan::dropPreparer() {
    // The preparer may be the one reporting: it is freed once its report is over.
    if (_preparer) _retired = std::move(_preparer);
    _phase = Phase::None;
    _freeing.after(0, [this] { _retired.reset(); });
}

void KQQRScan::fail() {
    _busy = false;
    _phase = Phase::None;
    post(lifetime(), [this] {
        // The popup may have been closed before this step runs. A new scan may then be under way,
        // and marking it Failed would stop its polling.
        if (!_loadingView.get()) return;
        _scanState = ScanState::Failed;
        showStat(Stat::Failed, "qr.loading.initializing_failed");
    });
}

void KQQRScan::onGotActivitiesOfLessons(const kq::db::Lesson&) {
    if (_preparer) _preparer->startDownload();
}

void KQQRScan::onLessonPrepared(const kq::db::Lesson&) {
    // Reports that arrive after the popup was closed find another state and are ignored.
    if (_scanState != ScanState::Preparing || !_preparer) return;
    const std::vector<kq::db::Activity> activities = _preparer->getActivities();
    if (activities.empty()) return;
    kq::db::Connector::getInstance()->addActivities(activities);
    if (_phase == Phase::Page) {
        // The page has to be unpacked before its config can be read, so the work goes on in
        // onLessonExtracted(). The films' round ends below without that step.
        _preparer->extract();
        post(lifetime(), [this] { showStat(Stat::Initializing, ""); });
        return;
    }
    _busy = false;
    _phase = Phase::None;
    post(lifetime(), [this] { showStat(Stat::Ready, ""); });
}

// Reads the unpacked page's config for its films and starts the second round with them. A config
// that cannot be read counts as one without rows.
void KQQRScan::onLessonExtracted(const kq::db::Lesson&) {
    if (_scanState != ScanState::Preparing || _phase != Phase::Page) return;
    const kq::db::RunActivity page(_pageActivity);
    std::vector<kq::db::Activity> videos;
    for (const qr::PageItem& item :
         qr::pageItemsOf(files::readIfPresent(page.getGamePath() + "config.json").value_or(""))) {
        // A row without a film has nothing to fetch.
        if (item.guidedVideoId <= 0) continue;
        kq::db::Activity video = kq::Curriculum::getActivityById(item.guidedVideoId);
        if (video.activity_id != item.guidedVideoId)
            video = qr::madeUpActivity(item.guidedVideoId, qr::guidedVideoGameId);
        videos.push_back(std::move(video));
    }
    if (videos.empty()) {
        // A page without films is ready as it is: its question, its answer and its lessons are all there, and a
        // printed page is not refused for films that it never had.
        dropPreparer();
        _busy = false;
        post(lifetime(), [this] { showStat(Stat::Ready, ""); });
        return;
    }
    // This runs inside the page preparer's own report, which is why startPhase() retires that
    // preparer instead of destroying it.
    startPhase(Phase::Videos, std::move(videos));
}

void KQQRScan::onLessonPrepareFailed(const kq::db::Lesson&, const std::string&) {
    fail();
}

void KQQRScan::onLessonExtractFailed(const kq::db::Lesson&) {
    // The preparer has deleted the damaged archive and told the child; the popup says that the page failed.
    fail();
}
