/*
 * Runs the scan of worksheet codes and the lookup of short links. While a scan is on, a timer
 * calls `readNext`, which has a worker fetch and decode one picture; `onRead` then shows it and
 * keeps any text for the screens to poll. `_generation` changes at each start and stop, so a read
 * begun earlier is known to be stale. Cameras are opened, read and closed on workers, as these
 * calls may wait. `resolve` is independent of the scan and counts its own requests.
 */
#include "platform/QrReader.h"

#include <fmt/format.h>

#include "engine/Http.h"
#include "engine/Shared.h"
#include "engine/Stage.h"
#include "engine/Tasks.h"
#include "engine/Value.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/LayoutLoader.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "platform/desktop/QrCode.h"

using namespace engine;

namespace platform {
namespace {

constexpr const char* viewLayout = "csb/qr_code/qr_camera.csb";
constexpr const char* viewName = "qr_camera_view";
constexpr const char* pictureAreaName = "camera_picture";
/// Above every screen and popup.
constexpr int viewZ = 2147483640;
constexpr float viewMargin = 30;
constexpr int resolutionSeconds = 10;
/// A picture is decoded at most this often: enough for a page held still, and it spares the processor.
constexpr float readSeconds = 0.1f;

// Works byte by byte on UTF-8: "a b/é" becomes "a%20b%2F%C3%A9". The bytes are unsigned because
// std::isalnum is undefined for negative values.
std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += char(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

// The frame must not be empty in the sense of `isEmpty`, so that there are as many grey values as
// pixels; `showFrame` checks this first.
Bitmap bitmapOf(const Frame& frame) {
    Bitmap bitmap(frame.width, frame.height);
    auto pixels = bitmap.getPixels();
    for (std::size_t i = 0; i < frame.grey.size(); ++i) {
        const int grey = frame.grey[i];
        pixels[i] = Color(grey, grey, grey);
    }
    return bitmap;
}

}  // namespace

QrReader& QrReader::get() {
    return shared<QrReader>();
}

void QrReader::startScan(int top) {
    // A camera that failed leaves `_scanning` set, so a new try needs `stopScan` first.
    if (_scanning) return;
    _scanning = true;
    _cameraState = CameraState::Running;
    ++_generation;
    if (!_camera) _camera = std::shared_ptr<Camera>(services().camera());
    showView(top);
    _cameraReads.every(readSeconds, [this] { readNext(); });
}

void QrReader::stopScan() {
    if (!_scanning) return;
    _scanning = false;
    // Makes the result of a read under way stale, so its picture and text are dropped.
    ++_generation;
    _cameraReads.cancel();
    hideView();
    // A read under way ends first, on the camera that it holds; the next scan has a camera of its own.
    _stopped = std::move(_camera);
    if (!_reading) closeCamera();
}

void QrReader::readNext() {
    // One read at a time: if one takes 0.25 s, the ticks that fall within it do nothing. After a
    // failure no tick tries the camera again.
    if (_reading || !_camera || _cameraState != CameraState::Running) return;
    _reading = true;
    runOnWorker(
        _owner,
        [camera = _camera] {
            Read read;
            // The first read of a scan opens the camera here, off the UI thread.
            if (camera->state() != CameraState::Running && camera->open() != CameraState::Running) {
                read.state = camera->state();
                return read;
            }
            // No picture while the state is still `Running` only means that none has come yet.
            read.frame = camera->next();
            read.state = camera->state();
            if (read.frame) read.text = desktop::readQrCode(*read.frame);
            return read;
        },
        [this, generation = _generation](Read read) { onRead(generation, std::move(read)); });
}

void QrReader::onRead(int generation, Read read) {
    // Cleared even for a stale read, which would otherwise block every later one.
    _reading = false;
    if (generation != _generation) {
        // The scan was stopped during this read, so `stopScan` left the closing to this point.
        closeCamera();
        return;
    }
    _cameraState = read.state;
    if (read.frame) showFrame(*read.frame);
    // A picture without a code does not wipe the last one read.
    if (!read.text.empty()) _scanned = std::move(read.text);
    if (_cameraState != CameraState::Running) {
        // The view stays up until `stopScan`; screens learn of the failure from `cameraState`.
        _stopped = std::move(_camera);
        closeCamera();
    }
}

void QrReader::closeCamera() {
    if (!_stopped) return;
    // It may wait for the device, so it is closed where the pictures are read.
    runOnWorker(
        _owner, [camera = std::move(_stopped)] { camera->close(); }, [] {});
}

void QrReader::showView(int top) {
    hideView();
    Scene* scene = stage::running();
    // Without a scene or a layout the scan goes on unseen.
    if (!scene) return;
    Node* view = loadLayout(viewLayout, {{"onCameraClose", [this] { _closeClicked = true; }},
                                         {"onCameraLink", [this] { _linkClicked = true; }}});
    if (!view) return;
    // The lower right of the screen, under the scan screen's guide and beside its picture.
    const Size screen = visibleSize();
    // Clear of the scan screen's button, which hangs below that height.
    const float height = std::max(200.f, float(top) - 2 * viewMargin - 80);
    // With `top` 600 the height is 600 - 60 - 80 = 460, and the width 460 * 4 / 3 + 40 = 653,
    // unless half the screen is narrower. A `top` of 300 would leave 160, so the height is held at
    // 200.
    const float width = std::min(screen.width * 0.5f, height * 4 / 3 + 40);
    view->setName(viewName);
    view->setAnchorPoint({1, 0});
    view->setPosition({screen.width - viewMargin, viewMargin});
    doLayout(*view, {width, height});
    scene->addChild(view, viewZ);
    _view = view;
    // The scene may be destroyed with the view in it, and only this tells whether `_view` and
    // `_picture` still point to anything.
    _viewAlive = view->lifetime();
    _picture = nullptr;
    if (Node* area = view->find(pictureAreaName)) {
        _picture = make<Sprite>();
        _picture->setPosition({area->getWidth() / 2, area->getHeight() / 2});
        area->addChild(_picture);
    }
}

void QrReader::hideView() {
    if (_view && !_viewAlive.expired()) _view->removeFromParent();
    _view = nullptr;
    _picture = nullptr;
}

void QrReader::showFrame(const Frame& frame) {
    if (!_picture || _viewAlive.expired() || frame.isEmpty()) return;
    _picture->setTexture(Texture::fromBitmap(bitmapOf(frame)));
    const Size area = _picture->getParent()->getContentSize();
    // The smaller ratio fits the whole picture in: 1280 x 720 in an area of 400 x 300 takes 0.3125
    // and fills 400 x 225.
    _picture->setScale(std::min(area.width / float(frame.width), area.height / float(frame.height)));
}

// Only the newest request may answer. `cleanResolvedLink` does not cancel it, so its answer can
// still arrive after the cleaning.
void QrReader::resolve(const std::string& link) {
    const int resolution = ++_resolution;
    const std::string host = config().hosts.links;
    const auto answer = [this, resolution](std::string resolved) {
        // An empty answer becomes "error", as an empty `_resolved` tells a polling screen that
        // nothing has come yet.
        if (resolution == _resolution) _resolved = resolved.empty() ? failedResolution : std::move(resolved);
    };
    // Fails through the timer, so this answer too is found by polling.
    if (host.empty()) return _owner.after(0, [answer] { answer(""); });
    http::send(_owner,
               {.url = fmt::format("{}/links/resolve?link={}", host, percentEncoded(link)),
                .timeoutSeconds = resolutionSeconds,
                .firstByteSeconds = resolutionSeconds},
               [answer](const http::Response& response) {
                   if (!response.isSuccess()) return answer("");
                   const auto reply = Value::fromJson(response.body);
                   // A reply such as {"link": 5} counts as a failure, not as a link.
                   const bool hasLink = reply && reply->isMap() && reply->has("link") && (*reply)["link"].isString();
                   answer(hasLink ? (*reply)["link"].asString() : "");
               });
}

}  // namespace platform
