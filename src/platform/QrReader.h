#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "platform/Camera.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace platform {

/// What reads worksheet codes: the camera with its view and its own close and link buttons over the running scene,
/// the last code read, what a short link stands for, and a link that reached the app from outside. Screens poll it;
/// it calls nobody back. For the UI thread only; the camera is read and its pictures decoded on workers.
class QrReader {
public:
    static QrReader& get();

    /// Opens the camera and shows its view over the running scene, below `top` (in points from the bottom).
    void startScan(int top);
    /// Closes the camera and takes its view away.
    void stopScan();
    bool isScanning() const { return _scanning; }
    /// `Running` while the camera sends pictures, or is being opened; otherwise why it does not.
    CameraState cameraState() const { return _cameraState; }

    /// The text of the last code read; empty when none has been since it was cleaned.
    const std::string& scannedLink() const { return _scanned; }
    void cleanScannedLink() { _scanned.clear(); }

    /// Asks the links host what the short link stands for. The answer, or "error", is then `resolvedLink`.
    void resolve(const std::string& link);
    const std::string& resolvedLink() const { return _resolved; }
    void cleanResolvedLink() { _resolved.clear(); }

    const std::string& readLink() const { return _read; }
    void setReadLink(std::string link) { _read = std::move(link); }

    /// Each press of the view's buttons is told once.
    bool takeCloseClick() { return std::exchange(_closeClicked, false); }
    bool takeLinkClick() { return std::exchange(_linkClicked, false); }

    /// The answer when a resolution fails.
    static constexpr const char* failedResolution = "error";

private:
    struct Read {
        CameraState state = CameraState::Failed;
        std::optional<Frame> frame;
        std::string text;
    };

    void showView(int top);
    void hideView();
    void readNext();
    void onRead(int generation, Read read);
    /// Closes the stopped camera.
    void closeCamera();
    void showFrame(const Frame& frame);

    engine::Owner _owner;
    engine::Timer _cameraReads{_owner};
    std::shared_ptr<Camera> _camera;
    /// A camera that was stopped, to be closed once no read holds it.
    std::shared_ptr<Camera> _stopped;
    bool _scanning = false;
    bool _reading = false;
    int _generation = 0;
    CameraState _cameraState = CameraState::Running;
    engine::Node* _view = nullptr;
    engine::Lifetime _viewAlive;
    engine::Sprite* _picture = nullptr;
    std::string _scanned;
    std::string _resolved;
    std::string _read;
    bool _closeClicked = false;
    bool _linkClicked = false;
    int _resolution = 0;
};

}  // namespace platform
