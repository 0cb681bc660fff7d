/*
 * Stands in for a camera with a fixed list of grey pictures: `open` rewinds it, `next` walks
 * through it while the state is `Running`, and `load` makes a picture for it from an image file.
 */
#include "platform/Camera.h"

#include "engine/draw/Bitmap.h"

namespace platform {

Frame PictureCamera::load(const std::string& path) {
    const auto bitmap = engine::Bitmap::load(path);
    if (!bitmap) return {};
    Frame frame{bitmap->getWidth(), bitmap->getHeight(), {}};
    frame.grey.reserve(std::size_t(frame.width) * std::size_t(frame.height));
    for (const engine::Color pixel : bitmap->getPixels()) {
        // Transparent paper is white paper.
        const int luma = (pixel.r * 299 + pixel.g * 587 + pixel.b * 114) / 1000;
        // Blends with white by alpha: luma 100 at alpha 128 gives (12800 + 32385) / 255 = 177.
        frame.grey.push_back(std::uint8_t((luma * pixel.a + 255 * (255 - pixel.a)) / 255));
    }
    return frame;
}

CameraState PictureCamera::open() {
    _reads = 0;
    // An empty list is `Absent` whatever state was asked for, so `next` never indexes into
    // nothing.
    _state = _pictures.empty() ? CameraState::Absent : _openState;
    return _state;
}

std::optional<Frame> PictureCamera::next() {
    if (_state != CameraState::Running) return std::nullopt;
    if (_failAfter >= 0 && _reads >= _failAfter) {
        _state = CameraState::Failed;
        return std::nullopt;
    }
    // Two pictures are shown as 0, 1, 1, 1 and so on.
    const std::size_t index = std::min(std::size_t(_reads++), _pictures.size() - 1);
    return _pictures[index];
}

void PictureCamera::close() {
    // A failure stays readable after closing.
    if (_state == CameraState::Running) _state = CameraState::Absent;
}

}  // namespace platform
