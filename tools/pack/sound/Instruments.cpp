/*
 * Computes sound from formulas, with no recordings. playNote adds up fading sine waves from a
 * table of instruments, except for the shaker, which it hands to playTone as filtered noise.
 * playTone runs a single wave along a gliding pitch, shapes it with an envelope and then filters
 * it. Names of instruments, waves and pitches that are not known fail on the Json value that holds
 * them.
 */
#include "tools/pack/sound/Instruments.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <random>

#include "tools/pack/Measure.h"

namespace pack {
namespace {

constexpr double turn = 2 * std::numbers::pi;
// Stays below half the sample rate, 22050. Above that, a partial would fold back as a false lower
// tone, and the tangent in filter would turn negative.
constexpr double highestPitch = 15000;

struct Partial {
    // The ratio multiplies the note's pitch, and the strength is the amplitude at the start:
    // marimba's second partial at 440 Hz sounds at 1755.6 Hz and starts at 0.25.
    double ratio, strength;
    double decay;  ///< By a factor of e so many times a second.
};

struct Instrument {
    // The release is added to the time that the note is held, and the sound fades out over it.
    double attack, release;  ///< Seconds.
    double vibrato;          ///< A share of the pitch.
    std::vector<Partial> partials;
};

// Ratios just off whole numbers keep a tone alive: pad's 0.998 and 1.002 drift against each other,
// at 440 Hz about 1.8 times a second.
const std::map<std::string, Instrument> instruments = {
    {"marimba", {0.002, 0.3, 0, {{1, 1, 6}, {3.99, 0.25, 24}, {9.9, 0.05, 60}}}},
    {"bell", {0.002, 0.7, 0, {{1, 0.8, 3.5}, {2, 0.28, 5}, {3.01, 0.12, 8}, {4.2, 0.06, 13}}}},
    {"musicbox", {0.001, 0.8, 0, {{1, 0.8, 3}, {2, 0.12, 6}, {6.27, 0.07, 22}}}},
    {"pluck", {0.003, 0.15, 0, {{1, 0.7, 4.5}, {2, 0.4, 7}, {3, 0.2, 11}, {4, 0.1, 16}, {5, 0.05, 22}}}},
    {"piano", {0.004, 0.25, 0, {{1, 0.75, 1.6}, {2.001, 0.3, 2.6}, {3.003, 0.12, 4}, {4.008, 0.06, 6}}}},
    {"flute", {0.05, 0.1, 0.004, {{1, 0.55, 0.3}, {2, 0.12, 0.5}, {3, 0.04, 0.8}}}},
    {"pad", {0.4, 0.7, 0.001, {{0.998, 0.26, 0.1}, {1.002, 0.1, 0.1}, {2.003, 0.07, 0.2}, {3, 0.02, 0.3}}}},
    {"bass", {0.008, 0.12, 0, {{1, 0.9, 1.8}, {2, 0.35, 3.5}, {3, 0.1, 6}}}},
    {"brass", {0.025, 0.09, 0.003, {{1, 0.45, 0.6}, {2, 0.3, 0.8}, {3, 0.2, 1.2}, {4, 0.11, 2}, {5, 0.05, 3}}}},
};

/// Values that a tone glides through at an even pace.
class Curve {
public:
    Curve(const Json& source, double (*read)(const Json&)) {
        for (const Json& value : source.list()) _values.push_back(read(value));
    }

    // Must be checked before `at` wherever the list may be empty, since `at` needs at least one
    // value.
    explicit operator bool() const { return !_values.empty(); }

    double at(double progress) const {
        // With three values, a progress of 0.75 gives place 1.5, halfway between the second and
        // the third. A single value holds throughout.
        const double place = progress * (_values.size() - 1);
        const auto index = static_cast<std::size_t>(place);
        return std::lerp(_values[index], _values[std::min(index + 1, _values.size() - 1)], place - index);
    }

private:
    std::vector<double> _values;
};

/// Pitches glide by ratio, as the ear hears them.
double logPitch(const Json& pitch) {
    // Halfway from 220 to 880 Hz is thus 440 and not 550. Whoever reads such a curve must take the
    // exponential.
    return std::log(hertzOf(pitch));
}

/// A state-variable filter, which stays stable while its cut-off moves.
void filter(Clip& clip, const Json& tone, std::string_view kind, double pitchFactor) {
    const Curve cutoff(tone[kind], logPitch);
    const bool keepsLow = kind == "lowpass", keepsBand = kind == "bandpass";
    // The lower the damping, the narrower and stronger the peak: at its centre the band comes out
    // 1 / 0.4 = 2.5 times as strong.
    const double damping = keepsBand ? 0.4 : 1.3;
    // The filter's memory, carried from sample to sample. Only the gain is worked out anew as the
    // cut-off glides.
    double first = 0, second = 0;
    // Without a cut-off of this kind in the tone, the clip stays as it was.
    for (std::size_t i = 0; cutoff && i < clip.size(); ++i) {
        const double hertz = std::min(std::exp(cutoff.at(double(i) / clip.size())) * pitchFactor, highestPitch);
        const double gain = std::tan(std::numbers::pi * hertz / sampleRate);
        const double band = (first + gain * (clip[i] - second)) / (1 + gain * (gain + damping));
        const double low = second + gain * band;
        first = 2 * band - first;
        second = 2 * low - second;
        // The high part is what is left of the input once the damped band and the low part are
        // taken away.
        clip[i] = static_cast<float>(keepsLow ? low : keepsBand ? band : clip[i] - damping * band - low);
    }
}

/// The wave as a function of its phase in turns. Corners are rounded, to keep it soft.
std::function<double(double)> waveOf(const Json& name) {
    const std::string wave = name.string();
    if (wave == "sine") return [](double phase) { return std::sin(turn * phase); };
    // The arcsine of 0.98 is about 1.37, so the peaks come to about 1.
    if (wave == "triangle") return [](double phase) { return std::asin(0.98 * std::sin(turn * phase)) / 1.37; };
    if (wave == "square") return [](double phase) { return 0.7 * std::tanh(4 * std::sin(turn * phase)); };
    if (wave == "saw") {
        return
            [](double phase) { return std::atan2(0.85 * std::sin(turn * phase), 1 - 0.85 * std::cos(turn * phase)); };
    }
    // Ignores the phase. The generator starts from its default seed, so the same recipe gives the
    // same noise each time.
    if (wave == "noise") return [source = std::mt19937()](double) mutable { return source() / 2147483648.0 - 1; };
    name.fail(fmt::format("there is no wave \"{}\"; there are sine, triangle, square, saw, noise", wave));
}

}  // namespace

Clip playNote(const Json& name, double hertz, double seconds) {
    if (name.string() == "shaker") {
        // A shaker has no pitch and cannot be held, so `hertz` and `seconds` do not count here.
        const Json envelope = Json::array({0, 0.3, 0.1, 0.03, 0});
        return playTone(Json::object({{"wave", "noise"}, {"bandpass", 6500}, {"envelope", envelope}}), 1, 0.09);
    }
    const auto found = instruments.find(name.string());
    if (found == instruments.end()) {
        name.fail(fmt::format("there is no instrument \"{}\"; there are {}, shaker", name.string(),
                              fmt::join(keysOf(instruments), ", ")));
    }
    constexpr double vibratoRate = 5;
    const Instrument& instrument = found->second;
    Clip clip(samplesIn(seconds + instrument.release));
    for (const Partial& partial : instrument.partials) {
        if (hertz * partial.ratio > highestPitch) continue;
        // Multiplying by this for each sample gives the exponential decay without computing it
        // anew. The loop ends once a partial is inaudible: at strength 1 and decay 6, after about
        // 1.5 s.
        const double fall = std::exp(-partial.decay / sampleRate);
        double strength = partial.strength;
        for (std::size_t i = 0; i < clip.size() && strength > 1e-4; ++i, strength *= fall) {
            double time = double(i) / sampleRate;
            // Bends time instead of pitch. The slope of the bent time swings between 1 - vibrato
            // and 1 + vibrato, so a flute at 440 Hz wavers by 1.76 Hz either way.
            if (instrument.vibrato > 0)
                time += instrument.vibrato * std::sin(turn * vibratoRate * time) / (turn * vibratoRate);
            clip[i] += static_cast<float>(strength * std::sin(turn * hertz * partial.ratio * time));
        }
    }
    fadeEnds(clip, instrument.attack, instrument.release);
    return clip;
}

Clip playTone(const Json& tone, double pitchFactor, double seconds) {
    const auto wave = waveOf(tone["wave"]);
    const Curve pitch(tone["pitch"].list().empty() ? "A4" : tone["pitch"], logPitch);
    const Curve envelope(tone["envelope"], [](const Json& value) { return value.number(); });
    const auto [vibratoRate, vibratoDepth] = Pair::of(tone["vibrato"], {}, {});
    const auto [tremoloRate, tremoloDepth] = Pair::of(tone["tremolo"], {}, {});

    Clip clip(samplesIn(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double time = double(i) / sampleRate, progress = double(i) / clip.size();
        // Without an envelope the tone dies away as a square: halfway through, a quarter is left.
        // Tremolo only ever lowers the level, at a depth of 0.5 between 1 and 0.5.
        const double level = (envelope ? envelope.at(progress) : std::pow(1 - progress, 2)) *
                             (1 - tremoloDepth * (1 - std::cos(turn * tremoloRate * time)) / 2);
        clip[i] = static_cast<float>(wave(phase) * level);
        // The phase is summed up step by step, in turns. Computed as time times pitch, it would
        // jump whenever the pitch glides.
        phase += std::exp(pitch.at(progress)) * pitchFactor * (1 + vibratoDepth * std::sin(turn * vibratoRate * time)) /
                 sampleRate;
    }
    // Each filter works on what the one before it left, so a tone may combine them. The fade comes
    // last, since a filtered wave need not start or end at zero.
    for (const char* kind : {"lowpass", "highpass", "bandpass"}) filter(clip, tone, kind, pitchFactor);
    fadeEnds(clip, 0.003, 0.005);
    return clip;
}

double hertzOf(const Json& pitch) {
    if (pitch.isNumber() && pitch.number() > 0) return pitch.number();
    const std::string name = pitch.text();
    // The place in this string is the number of semitones above C: D is 2, F is 5, B is 11.
    const std::size_t letter = std::string_view("C D EF G A B").find(name[0]);
    const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    // The order matters: an empty name fails on its letter, before `back` is called. A name of
    // three characters without an accidental, such as C44, fails on its length.
    if (letter == std::string::npos || name.size() != (accidental ? 3 : 2) || !std::isdigit(name.back())) {
        pitch.fail(fmt::format("\"{}\" is no pitch: write hertz, or a note such as C4 or F#5", name));
    }
    constexpr int semitonesToA4 = 57;
    // A4 is 12 * 4 + 9 = 57, so exactly 440. C4 is 48, nine semitones lower: about 261.6 Hz.
    return 440 * std::exp2((12 * (name.back() - '0') + static_cast<int>(letter) + accidental - semitonesToA4) / 12.0);
}

}  // namespace pack
