#pragma once

#include <vector>

#include "tools/pack/Product.h"

namespace pack {

/// Mono sound, from -1 to 1, at `sampleRate` unless said otherwise.
using Clip = std::vector<float>;
constexpr int sampleRate = 44100;

constexpr std::size_t samplesIn(double seconds, int rate = sampleRate) {
    return seconds > 0 ? static_cast<std::size_t>(seconds * rate + 0.5) : 0;
}

/// Adds `clip` to `mix`, which grows as needed.
void mixInto(Clip& mix, const Clip& clip, double atSeconds, double volume = 1);
/// Ramps both ends, so that neither clicks.
void fadeEnds(Clip& clip, double inSeconds, double outSeconds, int rate = sampleRate);
/// Cuts the silence off both ends, but for so many seconds of it on either side.
void trimSilence(Clip& clip, double marginSeconds = 0.01, int rate = sampleRate);
/// Brings the RMS of the clip's loud parts to `level`, or as near as it can come without clipping. Throws on silence.
void setLoudness(Clip& clip, double level, int rate = sampleRate);

/// The sample rate of a WAV.
int rateOf(const Bytes& wav);
/// From 16-bit mono WAV, at `rate`. A `pitch` above 1 makes it higher and shorter.
Clip decodeWav(const Bytes& wav, double pitch, int rate);
/// With the header that lets a player drop the encoder's padding, so that the length is exact and a loop seamless.
/// The `quality` is LAME's, from 0 (the best, and slowest) to 9.
Bytes encodeMp3(const Clip& clip, int rate = sampleRate, int quality = 7);

}  // namespace pack
