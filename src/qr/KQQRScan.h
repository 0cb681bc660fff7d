#pragma once

#include <memory>
#include <string>

#include "data/Records.h"
#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "lesson/LessonPreparer.h"
#include "platform/Camera.h"
#include "qr/KQQRLoadingView.h"

namespace engine {
class Text;
}

/// The screen on which a child holds a printed worksheet's code before the camera. It reads the code, finds the page
/// that the code stands for, has the page's archive and its guided videos downloaded and unpacked behind a progress
/// popup, and then opens the worksheet page over itself. A link given at its creation, or one that reaches the app
/// from outside, takes the same road without the camera.
///
///     engine::stage::push(KQQRScan::createScene(""));
class KQQRScan final : public engine::Layout, kq::utils::LessonPrepareObserver {
public:
    /// What the screen is doing.
    enum class ScanState { Idle = 0, Scanning = 1, Stopped = 2, Resolving = 3, Preparing = 4, Failed = 5 };

    /// A scene "qr_scan_scene" with the view "qr_scan_view". An empty link means: scan. Null without its layout.
    static engine::Scene* createScene(const std::string& link);
    static KQQRScan* createView(const std::string& link);
    KQQRScan();
    ~KQQRScan() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    /// The camera stops whenever the screen leaves the stage.
    void onExit() override;

    /// Leaves the screen, unless a preparation runs.
    void onClose();
    void onLinkClicked();

    /// Takes a link of the site or a short link, and prepares the page that it names.
    void onDeepLinkReceived(const std::string& link);

    ScanState getScanState() const { return _scanState; }

private:
    enum class Phase { None, Page, Videos };

    void didLoadFromCSB(const std::string& link);
    void placeGuide();
    void startScan();
    void stopScan();
    void update(float seconds) override;
    void pollResolution();
    void pollScanning();
    /// Waits for what a short link stands for, behind the progress popup; the caller asks the links host.
    void beginLookUp();
    void showCameraProblem(platform::CameraState state);
    void onShowLoadingView();
    void onLoadingResult(bool succeeded);
    void showStat(KQQRLoadingView::LoadingStat stat, const std::string& messageKey);
    void resolveActivity();
    void fail();
    void startPhase(Phase phase, std::vector<kq::db::Activity> activities);
    void dropPreparer();

    kq::utils::LessonPrepareObserver& observer() { return *this; }
    void onGotActivitiesOfLessons(const kq::db::Lesson&) override;
    void onLessonDownloadProgress(const kq::db::Lesson&, float) override {}
    void onLessonPrepared(const kq::db::Lesson&) override;
    void onLessonPrepareFailed(const kq::db::Lesson&, const std::string& message) override;
    void onLessonExtracted(const kq::db::Lesson&) override;
    void onLessonExtractFailed(const kq::db::Lesson&) override;

    engine::WeakRef<KQQRLoadingView> _loadingView;
    bool _busy = false;
    kq::db::Activity _pageActivity;
    std::unique_ptr<kq::utils::LessonPreparer> _preparer;
    /// A preparer that was replaced inside one of its own reports, freed on the next step.
    std::unique_ptr<kq::utils::LessonPreparer> _retired;
    Phase _phase = Phase::None;
    std::string _acceptedScannedLink;
    std::string _handledLink;
    ScanState _scanState = ScanState::Idle;
    bool _loadingViewShown = false;
    bool _ready = false;
    bool _workbook = false;
    int _linkButtonY = 0;
    engine::Node* _cameraProblem = nullptr;
    /// Polls the reader while the screen waits for a code or an answer.
    engine::Timer _updates{*this};
    /// The screen takes codes a moment after it came in.
    engine::Timer _readying{*this};
    engine::Timer _lookUp{*this};
    engine::Timer _opening{*this};
    engine::Timer _resolving{*this};
    engine::Timer _freeing{*this};
};
