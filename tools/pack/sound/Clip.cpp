/*
 * Works on mono samples held in memory: mixes, fades, trims and levels them, and turns WAV bytes
 * into samples and samples into MP3 bytes. Trimming and levelling both measure the RMS of 5 ms
 * windows and compare it with the loudest window, so they work the same on faint and strong
 * recordings, and both throw when the sound is silent. Mixing does not limit the sum, which may
 * pass 1 until setLoudness scales it down.
 */
#include "tools/pack/sound/Clip.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <numeric>

namespace pack {
namespace {

constexpr double windowSeconds = 0.005;

/// The RMS of each window of `window` samples.
std::vector<double> levelsOf(const Clip& clip, std::size_t window) {
    // The last window may be short but is still divided by the full length, so a brief tail reads
    // quieter than it is.
    std::vector<double> levels;
    for (std::size_t start = 0; start < clip.size(); start += window) {
        const auto first = clip.begin() + start, last = clip.begin() + std::min(start + window, clip.size());
        levels.push_back(std::sqrt(std::inner_product(first, last, first, 0.0) / window));
    }
    // The test for an empty clip must come first, as an empty range has no maximum. Throwing here
    // also spares setLoudness a division by zero.
    if (levels.empty() || std::ranges::max(levels) < 1e-4) throw std::runtime_error("this sound is silent");
    return levels;
}

template <class T>
T readAt(const Bytes& bytes, std::size_t offset) {
    // Bytes past the end read as zero, which decodeWav relies on for the neighbours of its last
    // samples. The copy is needed because the offset may not be aligned for T.
    T value{};
    if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

void mixInto(Clip& mix, const Clip& clip, double atSeconds, double volume) {
    // A negative time counts as 0, because samplesIn never goes below it.
    const std::size_t start = samplesIn(atSeconds);
    mix.resize(std::max(mix.size(), start + clip.size()));
    for (std::size_t i = 0; i < clip.size(); ++i) mix[start + i] += static_cast<float>(clip[i] * volume);
}

void fadeEnds(Clip& clip, double inSeconds, double outSeconds, int rate) {
    // A ramp longer than the clip shrinks to the clip's length. A ramp of 0 samples skips its
    // loop, and so never divides by zero.
    const std::size_t in = std::min(samplesIn(inSeconds, rate), clip.size()),
                      out = std::min(samplesIn(outSeconds, rate), clip.size());
    for (std::size_t i = 0; i < in; ++i) clip[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) clip[clip.size() - 1 - i] *= static_cast<float>(i) / out;
}

void trimSilence(Clip& clip, double marginSeconds, int rate) {
    // Low enough to keep the "f" of "four" and the "th" of "fifth".
    constexpr double quietShare = 0.008;
    const std::size_t margin = samplesIn(marginSeconds, rate), window = samplesIn(windowSeconds, rate);
    const auto levels = levelsOf(clip, window);
    const auto isLoud = [least = std::ranges::max(levels) * quietShare](double level) { return level >= least; };
    // The loudest window always passes isLoud, so both searches find something. At 44100 a window
    // is 221 samples and the margin of 0.01 s is 441: if window 3 is the first loud one, start is
    // 663 and 222 samples go.
    const std::size_t start = (std::ranges::find_if(levels, isLoud) - levels.begin()) * window;
    const std::size_t end = (levels.rend() - std::find_if(levels.rbegin(), levels.rend(), isLoud)) * window;
    // The tail goes first, while `end` still counts from the old beginning. It can lie past the
    // clip when the last window is short, hence the minimum.
    clip.resize(std::min(clip.size(), end + margin));
    clip.erase(clip.begin(), clip.begin() + (start - std::min(start, margin)));
    fadeEnds(clip, 0.002, 0.01, rate);
}

void setLoudness(Clip& clip, double level, int rate) {
    constexpr double highestPeak = 0.85, loudShare = 0.2;
    auto levels = levelsOf(clip, samplesIn(windowSeconds, rate));
    // Pauses and faint tails are left out, or a line with long gaps would be made louder than one
    // without.
    std::erase_if(levels, [least = std::ranges::max(levels) * loudShare](double each) { return each < least; });
    const double rms = std::sqrt(std::inner_product(levels.begin(), levels.end(), levels.begin(), 0.0) / levels.size());
    const auto [low, high] = std::ranges::minmax(clip);
    // The peak has the last word: for a level of 0.14, an RMS of 0.07 asks for a gain of 2, but a
    // peak of 0.5 allows only 1.7.
    const double gain = std::min(level / rms, highestPeak / std::max(-low, high));
    for (float& sample : clip) sample = static_cast<float>(sample * gain);
}

int rateOf(const Bytes& wav) {
    constexpr std::size_t rateOffset = 24;
    return static_cast<int>(readAt<std::uint32_t>(wav, rateOffset));
}

Clip decodeWav(const Bytes& wav, double pitch, int rate) {
    constexpr std::size_t chunkHeader = 8;
    const std::size_t chunk = wav.find("data");
    if (chunk == Bytes::npos || wav.size() < chunk + chunkHeader)
        throw std::runtime_error("the speech program said nothing");
    // Counted from the bytes that are there, not from the size written in the chunk's header.
    const long count = static_cast<long>(wav.size() - chunk - chunkHeader) / 2;
    const auto sample = [&](long i) {
        return i < 0 ? 0 : readAt<std::int16_t>(wav, chunk + chunkHeader + 2 * i) / 32768.0;
    };
    // Source samples per output sample. From 22050 to 44100 at pitch 2 it is 1, so a second of
    // speech becomes half a second, an octave higher.
    const double step = rateOf(wav) * pitch / rate;
    Clip clip(static_cast<std::size_t>(count / step));
    for (std::size_t n = 0; n < clip.size(); ++n) {
        // Catmull-Rom between the two nearest samples.
        const long i = static_cast<long>(n * step);
        const double t = n * step - i, a = sample(i - 1), b = sample(i), c = sample(i + 1), d = sample(i + 2);
        clip[n] = static_cast<float>(b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))));
    }
    return clip;
}

Bytes encodeMp3(const Clip& clip, int rate, int quality) {
    constexpr int kilobits = 64, flushRoom = 7200;
    static std::mutex tables;  // LAME fills tables that all its encoders share.
    std::unique_lock lock(tables);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> encoder(lame_init(), lame_close);
    lame_t lame = encoder.get();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_brate(lame, kilobits);
    lame_set_quality(lame, quality);
    if (lame_init_params(lame) < 0) throw std::runtime_error("cannot start the MP3 encoder");
    lock.unlock();

    // Room for LAME's worst case of 1.25 bytes a sample plus 7200, and another 7200 for the flush.
    Bytes mp3(clip.size() * 5 / 4 + 2 * flushRoom, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(mp3.data());
    const int body =
        lame_encode_buffer_ieee_float(lame, clip.data(), nullptr, int(clip.size()), bytes, int(mp3.size()));
    if (body < 0) throw std::runtime_error("cannot encode the MP3");
    mp3.resize(body + lame_encode_flush(lame, bytes + body, flushRoom));
    // Overwrites the placeholder frame at the start. It must follow the flush, since only then are
    // the final length and padding known.
    lame_get_lametag_frame(lame, bytes, mp3.size());
    return mp3;
}

}  // namespace pack
