/*
 * Finds a working video device through libv4l2 and reads grey pictures from it. Opening tries the
 * devices in turn and settles the picture's size and the buffer; after that, each call for a
 * picture waits briefly, reads once and keeps the brightness plane. A descriptor is held just
 * while the state is Running, and a failure or a long run of empty reads closes it until the
 * camera is opened again.
 */
#include "platform/desktop/V4l2Camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/select.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace platform::desktop {
namespace {

constexpr int devicesToTry = 10;
// A wish only: the driver may settle on another size, which openDevice() reads back.
constexpr int wantedWidth = 640;
constexpr int wantedHeight = 480;
/// How long a read waits for a picture; the scanner asks again.
constexpr int waitMicroseconds = 200'000;
/// In a row, before a camera that sends nothing counts as failed.
constexpr int emptyReadsAllowed = 25;

CameraState stateOfError(int error) {
    switch (error) {
        case EBUSY: return CameraState::Busy;
        case EACCES:
        case EPERM: return CameraState::Refused;
        case ENOENT:
        case ENODEV:
        case ENXIO: return CameraState::Absent;
        default: return CameraState::Failed;
    }
}

class V4l2Camera final : public Camera {
public:
    ~V4l2Camera() override { close(); }

    CameraState open() override {
        close();
        CameraState worst = CameraState::Absent;
        for (int index = 0; index < devicesToTry; ++index) {
            const std::string path = "/dev/video" + std::to_string(index);
            const CameraState state = openDevice(path);
            if (state == CameraState::Running) return _state = state;
            // A camera that is there but busy or refused says more than one that is not.
            if (state != CameraState::Absent) worst = state;
        }
        return _state = worst;
    }

    std::optional<Frame> next() override {
        if (_state != CameraState::Running) return std::nullopt;
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(_fd, &ready);
        timeval wait{0, waitMicroseconds};
        const int selected = select(_fd + 1, &ready, nullptr, nullptr, &wait);
        if (selected < 0 && errno != EINTR) return fail("select");
        // A timeout and a signal's interruption both count as an empty read.
        if (selected <= 0) return nothingCame();
        const int read = v4l2_read(_fd, _buffer.data(), _buffer.size());
        if (read < 0) return errno == EAGAIN || errno == EINTR ? nothingCame() : fail("read");
        // A picture cut short in its brightness plane is dropped: at 640 by 480 that is under
        // 307200 bytes.
        if (std::size_t(read) < std::size_t(_width) * std::size_t(_height)) return nothingCame();
        _emptyReads = 0;
        Frame frame{_width, _height, {}};
        // In YUV 4:2:0 the first plane is the brightness: the grey picture.
        frame.grey.assign(_buffer.begin(), _buffer.begin() + std::ptrdiff_t(_width) * _height);
        return frame;
    }

    CameraState state() const override { return _state; }

    // Busy, Refused and Failed outlast a close, so the reason can still be asked for; only Running
    // turns to Absent.
    void close() override {
        if (_fd >= 0) v4l2_close(_fd);
        _fd = -1;
        if (_state == CameraState::Running) _state = CameraState::Absent;
    }

private:
    CameraState openDevice(const std::string& path) {
        // Without O_NONBLOCK, a read that finds no picture would hold the caller instead of ending
        // with EAGAIN.
        const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) return stateOfError(errno);
        v4l2_capability capability{};
        // device_caps describes this node alone; one camera can have further nodes that capture no
        // video.
        if (v4l2_ioctl(fd, VIDIOC_QUERYCAP, &capability) < 0 || !(capability.device_caps & V4L2_CAP_VIDEO_CAPTURE)) {
            v4l2_close(fd);
            return CameraState::Absent;
        }
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = wantedWidth;
        format.fmt.pix.height = wantedHeight;
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUV420;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        if (v4l2_ioctl(fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUV420) {
            const CameraState state = errno == EBUSY ? CameraState::Busy : CameraState::Failed;
            v4l2_close(fd);
            return state;
        }
        // The members change only once the device has passed every check, so a rejected one leaves
        // no descriptor behind.
        _fd = fd;
        _width = int(format.fmt.pix.width);
        _height = int(format.fmt.pix.height);
        // Room for all three planes, as colour adds half the brightness plane again: 640 by 480
        // needs 460800 bytes.
        _buffer.assign(std::max<std::size_t>(format.fmt.pix.sizeimage, std::size_t(_width) * _height * 3 / 2), 0);
        _emptyReads = 0;
        return CameraState::Running;
    }

    std::optional<Frame> nothingCame() {
        // The 26th empty read in a row fails, after about 5.2 seconds if each waited its full 200
        // ms.
        if (++_emptyReads <= emptyReadsAllowed) return std::nullopt;
        // No call has failed here, so errno is set for fail() to log.
        errno = ETIMEDOUT;
        return fail("wait");
    }

    // Expects errno as the failed step left it, and so logs before close(), which may change it.
    std::optional<Frame> fail(const char* step) {
        engine::logWarning("the camera stopped at its {}: {}", step, std::strerror(errno));
        close();
        // Set after close(), which would turn Running into Absent.
        _state = CameraState::Failed;
        return std::nullopt;
    }

    int _fd = -1;
    int _width = 0;
    int _height = 0;
    int _emptyReads = 0;
    std::vector<unsigned char> _buffer;
    CameraState _state = CameraState::Absent;
};

}  // namespace

// The camera starts closed and gives no pictures until open() has returned Running.
std::unique_ptr<Camera> makeV4l2Camera() {
    return std::make_unique<V4l2Camera>();
}

}  // namespace platform::desktop
