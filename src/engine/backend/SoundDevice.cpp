#include "engine/backend/SoundDevice.h"

#include <SDL.h>
#include <mpg123.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int framesPerBuffer = 1024;
/// How many buffers of silence in a row, about a second, are heard before the card is let go: by then the last of a
/// sound has left the card's own buffers, so that nothing is cut off, and the voices of a lesson, which follow each
/// other closely, find the card still held rather than wait for it to open again.
constexpr int silentBuffersBeforeRelease = 43;

/// An open MP3 file that is decoded bit by bit, so that music starts at once and takes no memory.
class Decoder {
public:
    explicit Decoder(const std::string& path) : _handle(mpg123_new(nullptr, nullptr), mpg123_delete) {
        if (!_handle) return;
        mpg123_param(_handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        int encoding = 0;
        _isOpen = mpg123_open_fixed(_handle.get(), path.c_str(), MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) ==
                      MPG123_OK &&
                  mpg123_getformat(_handle.get(), &_rate, &_channels, &encoding) == MPG123_OK && _rate > 0;
    }

    bool isOpen() const { return _isOpen; }
    int rate() const { return static_cast<int>(_rate); }
    int channels() const { return _channels; }
    double seconds() const { return static_cast<double>(mpg123_length(_handle.get())) / rate(); }
    void seek(double seconds) { mpg123_seek(_handle.get(), static_cast<off_t>(seconds * rate()), SEEK_SET); }
    /// The number of bytes decoded; 0 at the end.
    int read(std::span<Uint8> into) {
        std::size_t count = 0;
        mpg123_read(_handle.get(), into.data(), into.size(), &count);
        return static_cast<int>(count);
    }

private:
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> _handle;
    long _rate = 0;
    int _channels = 0;
    bool _isOpen = false;
};

/// One sound on its way to the device's format.
class Voice {
public:
    explicit Voice(const std::string& path) : _decoder(path), _stream(nullptr, SDL_FreeAudioStream) {
        if (!_decoder.isOpen()) return;
        _stream.reset(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(_decoder.channels()), _decoder.rate(),
                                         AUDIO_S16SYS, deviceChannels, deviceRate));
    }

    void seek(double seconds) {
        if (!_stream) return;
        _decoder.seek(seconds);
        SDL_AudioStreamClear(_stream.get());
        _isDrained = false;
    }

    /// The number of bytes given; 0 once the sound is over.
    int fill(std::span<Uint8> out) {
        if (!_stream) return 0;
        const int wanted = static_cast<int>(out.size());
        std::array<Uint8, 4096> decoded;
        while (!_isDrained && SDL_AudioStreamAvailable(_stream.get()) < wanted) {
            int count = _decoder.read(decoded);
            if (count == 0 && loop) {
                _decoder.seek(0);
                count = _decoder.read(decoded);
            }
            _isDrained = count == 0 || SDL_AudioStreamPut(_stream.get(), decoded.data(), count) != 0;
            if (_isDrained) SDL_AudioStreamFlush(_stream.get());
        }
        return std::max(0, SDL_AudioStreamGet(_stream.get(), out.data(), wanted));
    }

    bool paused = false;
    bool loop = false;
    float volume = 1;

private:
    Decoder _decoder;
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> _stream;
    bool _isDrained = false;
};

class SdlSoundDevice final : public SoundDevice {
public:
    SdlSoundDevice() {
        _isInitialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (_isInitialised) hold();
    }

    ~SdlSoundDevice() override {
        release();
        _voices.clear();
        if (_isInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isHeld() const override { return _device != 0; }

    void start(audio::SoundId id, const std::string& path, bool loop, float volume) override {
        Voice voice(path);
        voice.loop = loop;
        voice.volume = volume;
        {
            const std::scoped_lock lock(_mutex);
            _voices.emplace(id, std::move(voice));
            if (volume <= 0) return;
            _silentBuffers = 0;
        }
        holdForVoice();
    }

    void stop(audio::SoundId id) override {
        const std::scoped_lock lock(_mutex);
        _voices.erase(id);
    }

    void adjust(audio::SoundId id, bool paused, bool loop, float volume) override {
        bool isHeard = false;
        {
            const std::scoped_lock lock(_mutex);
            if (const auto found = _voices.find(id); found != _voices.end()) {
                found->second.paused = paused;
                found->second.loop = loop;
                found->second.volume = volume;
                isHeard = !paused && volume > 0;
                if (isHeard) _silentBuffers = 0;
            }
        }
        if (isHeard) holdForVoice();
    }

    void seek(audio::SoundId id, double seconds) override {
        const std::scoped_lock lock(_mutex);
        if (const auto found = _voices.find(id); found != _voices.end()) found->second.seek(seconds);
    }

    void suspend(bool suspended) override {
        _isSuspended = suspended;
        if (isHeld()) SDL_PauseAudioDevice(_device, suspended);
    }

    // Only this thread adds voices, and each one that is added or resumed starts the count of silent buffers again, so
    // a card whose last buffers were all silence can be let go without the lock, which closing would otherwise wait on.
    void settle() override {
        if (isHeld() && _silentBuffers >= silentBuffersBeforeRelease) release();
    }

private:
    /// The card's first buffer takes a voice from where it stands.
    void holdForVoice() {
        if (isHeld() || !_isInitialised || hold() || std::exchange(_hasWarned, true)) return;
        logWarning("the sound device cannot be opened again ({}); going on in silence", SDL_GetError());
    }

    bool hold() {
        SDL_AudioSpec wanted{.freq = deviceRate,
                             .format = AUDIO_S16SYS,
                             .channels = deviceChannels,
                             .samples = framesPerBuffer,
                             .userdata = this};
        wanted.callback = [](void* self, Uint8* out, int length) {
            static_cast<SdlSoundDevice*>(self)->mix({out, static_cast<std::size_t>(length)});
        };
        _silentBuffers = 0;
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (isHeld()) SDL_PauseAudioDevice(_device, _isSuspended);
        return isHeld();
    }

    void release() {
        if (isHeld()) SDL_CloseAudioDevice(_device);
        _device = 0;
    }

    /// Runs on SDL's sound thread.
    void mix(std::span<Uint8> out) {
        std::ranges::fill(out, 0);
        _scratch.resize(out.size());
        const std::scoped_lock lock(_mutex);
        bool isSilent = true;
        for (auto entry = _voices.begin(); entry != _voices.end();) {
            Voice& voice = entry->second;
            // A voice at no volume waits where it is, as a paused one does, so that nothing is decoded for it and
            // the card can be let go.
            const bool isPlayed = !voice.paused && voice.volume > 0;
            const int count = isPlayed ? voice.fill(_scratch) : 0;
            SDL_MixAudioFormat(out.data(), _scratch.data(), AUDIO_S16SYS, static_cast<Uint32>(count),
                               static_cast<int>(voice.volume * SDL_MIX_MAXVOLUME));
            entry = count == 0 && isPlayed ? _voices.erase(entry) : std::next(entry);
            if (count > 0) isSilent = false;
        }
        _silentBuffers = isSilent ? _silentBuffers + 1 : 0;
    }

    bool _isInitialised = false;
    bool _isSuspended = false;
    bool _hasWarned = false;
    /// Buffers in a row in which no voice was heard.
    std::atomic<int> _silentBuffers = 0;
    SDL_AudioDeviceID _device = 0;
    std::mutex _mutex;
    std::map<audio::SoundId, Voice> _voices;
    std::vector<Uint8> _scratch;
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice() {
    auto device = std::make_unique<SdlSoundDevice>();
    if (device->isHeld()) return device;
    logWarning("no sound device ({}); going on in silence", SDL_GetError());
    return std::make_unique<SoundDevice>();
}

std::optional<double> measureSound(const std::string& path) {
    const Decoder decoder(path);
    if (!decoder.isOpen() || decoder.seconds() <= 0) return std::nullopt;
    return decoder.seconds();
}

}  // namespace engine
