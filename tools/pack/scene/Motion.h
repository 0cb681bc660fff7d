#pragma once

#include <array>
#include <vector>

#include "engine/Easing.h"
#include "tools/pack/Json.h"

namespace pack {

/// What a motion can change of a part.
enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Opacity, Visible };
constexpr std::size_t channelCount = 7;

/// How a motion's own time runs within that of the motion which holds it. Both go from 0 to 1.
struct Timing {
    double from = 0, to = 1, times = 1, phase = 0;

    /// `seconds` is how long the holder's time lasts.
    static Timing of(const Json& motion, double seconds);
};

/// The course of one channel through a sequence.
class Track {
public:
    struct Sample {
        double value;
        /// Changes where the value jumps.
        long stretch;
    };

    /// `keys` is a value, a list of evenly spaced values, or values by time. `timings` go from the outermost inwards.
    Track(const Json& keys, const Json& ease, std::vector<Timing> timings);

    Sample at(double time) const;

private:
    std::vector<std::pair<double, double>> _keys;
    std::vector<Timing> _timings;
    engine::Easing _easing{engine::Curve::Sine, engine::Ends::InOut};
    bool _holds = false;
};

/// Writes the keys of one channel of one part, sequence after sequence, in the packed form.
class KeyWriter {
public:
    /// `samples` has one for each frame and one for the sequence's end.
    void addSequence(int firstFrame, const std::vector<Track::Sample>& samples);
    bool alwaysIs(double value) const;
    /// Each value is multiplied by `factor`.
    Json keys(double factor, bool asBooleans) const;

private:
    struct Key {
        int frame;
        double value;
        bool holds;
    };
    std::vector<Key> _keys;
};

}  // namespace pack
