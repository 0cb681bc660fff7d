#pragma once

#include <vector>

#include "tools/pack/Product.h"

namespace pack {

/// Mono sound, from -1 to 1, at `sampleRate`.
using Clip = std::vector<float>;
constexpr int sampleRate = 44100;

constexpr std::size_t samplesIn(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(seconds * sampleRate + 0.5) : 0;
}

/// Adds `clip` to `mix`, which grows as needed.
void mixInto(Clip& mix, const Clip& clip, double atSeconds, double volume = 1);
/// Ramps both ends, so that neither clicks.
void fadeEnds(Clip& clip, double inSeconds, double outSeconds);
/// Cuts the silence off both ends, but for so many seconds of it on either side.
void trimSilence(Clip& clip, double marginSeconds = 0.01);
/// Brings the RMS of the clip's loud parts to `level`, or as near as it can come without clipping. Throws on silence.
void setLoudness(Clip& clip, double level);

/// From 16-bit mono WAV. A `pitch` above 1 makes it higher and shorter.
Clip decodeWav(const Bytes& wav, double pitch);
/// With the header that lets a player drop the encoder's padding, so that the length is exact and a loop seamless.
Bytes encodeMp3(const Clip& clip);

}  // namespace pack
