#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// One picture of the camera in 8-bit grey, rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;

    bool isEmpty() const {
        return width <= 0 || height <= 0 || grey.size() != std::size_t(width) * std::size_t(height);
    }
};

/// How a camera is doing. Every state but `Running` ends the scan.
enum class CameraState {
    Running,
    /// There is no camera on this machine.
    Absent,
    /// Another program holds it.
    Busy,
    /// This user may not open it.
    Refused,
    /// It stopped sending pictures while it ran.
    Failed,
};

/// Where the scanner's pictures come from: a real camera, or pictures of printed pages in tests and in the player.
/// It is opened, read and closed on one worker thread at a time, never on the UI thread, as each call may wait.
class Camera {
public:
    virtual ~Camera() = default;

    virtual CameraState open() = 0;
    /// The next picture, waiting a little for it. None while none has come; `state` then tells whether one will.
    virtual std::optional<Frame> next() = 0;
    virtual CameraState state() const = 0;
    virtual void close() = 0;
};

/// Shows pictures in place of a camera, one a read and then the last one for ever. It can be made to fail:
/// to open in a given state, or to stop after so many pictures.
class PictureCamera final : public Camera {
public:
    explicit PictureCamera(std::vector<Frame> pictures, CameraState openState = CameraState::Running)
        : _pictures(std::move(pictures)), _openState(openState) {}

    /// A picture file in grey, or an empty frame when it cannot be read.
    static Frame load(const std::string& path);

    /// After so many reads the camera fails.
    void failAfter(int reads) { _failAfter = reads; }

    CameraState open() override;
    std::optional<Frame> next() override;
    CameraState state() const override { return _state; }
    void close() override;

private:
    std::vector<Frame> _pictures;
    CameraState _openState;
    CameraState _state = CameraState::Absent;
    int _reads = 0;
    int _failAfter = -1;
};

/// Makes a camera each time the scanner starts.
using CameraMaker = std::function<std::unique_ptr<Camera>()>;

}  // namespace platform
