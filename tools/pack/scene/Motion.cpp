/*
 * Works out the value of a motion at a given time, and thins out the sampled values into keys.
 * Track::at takes a time from 0 to 1 through the nested timings from the outermost inwards, then
 * reads its keys. Each sample carries a stretch number besides its value, and
 * KeyWriter::addSequence compares these numbers to tell a jump from a quick change.
 */
#include "tools/pack/scene/Motion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace pack {

Timing Timing::of(const Json& motion, double seconds) {
    Timing timing{motion["from"].number(0), motion["to"].number(1), motion["times"].number(1),
                  motion["phase"].number(0)};
    if (timing.to <= timing.from || timing.times <= 0 || motion["every"].number(1) <= 0)
        motion.fail("this motion has no time");
    if (motion.has("every") && !motion.has("times")) {
        // Rounded to whole cycles, at least one, so that the motion ends with a full cycle. In 3
        // seconds, "every" 0.8 gives 3.75, so 4 cycles of 0.75 seconds each.
        timing.times = std::max(1.0, std::round(seconds * (timing.to - timing.from) / motion["every"].number()));
    }
    return timing;
}

Track::Track(const Json& keys, const Json& ease, std::vector<Timing> timings) : _timings(std::move(timings)) {
    const auto add = [this](double time, const Json& value) {
        _holds |= value.isBool();
        _keys.emplace_back(time, value.isBool() ? value.boolean() : value.number());
    };
    if (keys.isObject()) {
        for (const auto& [time, value] : keys.members()) {
            char* rest = nullptr;
            add(std::strtod(time.c_str(), &rest), value);
            if (*rest != '\0') value.fail(fmt::format("\"{}\" is no time from 0 to 1", time));
        }
        // Track::at searches the keys by halves, which needs them in order of time.
        std::ranges::stable_sort(_keys, {}, &std::pair<double, double>::first);
    } else {
        const Json::Array values = keys.list();
        // Numbers reach from 0 to 1, so three of them stand at 0, 0.5 and 1. Booleans each last
        // for an equal share, so two of them stand at 0 and 0.5.
        const bool areSteps = !values.empty() && values.front().isBool();
        for (const Json& value : values)
            add(_keys.size() / std::max(1.0, values.size() - (areSteps ? 0.0 : 1.0)), value);
    }
    if (_keys.empty()) keys.fail("this track has no values");
    if (ease == Json("hold")) {
        _holds = true;
    } else if (!ease.isNull()) {
        const auto easing = engine::Easing::named(ease.string());
        if (!easing) ease.fail(fmt::format("there is no easing \"{}\"", ease.string()));
        _easing = *easing;
    }
}

Track::Sample Track::at(double time) const {
    constexpr long room = 1000;
    long cycles = 0;
    for (const Timing& timing : _timings) {
        const double run = std::clamp((time - timing.from) / (timing.to - timing.from), 0.0, 1.0);
        // Only the fraction of the phase counts, so a phase of 1.25 acts like 0.25.
        time = run * timing.times + timing.phase - std::floor(timing.phase);
        // The very end of a cycle belongs to that cycle, so that a motion rests on its last key.
        const double cycle = std::max(0.0, std::ceil(time - 1e-9) - 1);
        time -= cycle;
        // Folds the cycles of all levels into one number. The remainder keeps it bounded however
        // deep the nesting is.
        cycles = cycles % 1'000'003 * room + static_cast<long>(cycle);
    }
    const auto next = std::ranges::upper_bound(_keys, time + 1e-9, {}, &std::pair<double, double>::first);
    // If the first and last key are equal, starting over is no jump and the cycles do not count. A
    // held track jumps at every key, so the index of the key is added.
    const long stretch =
        (_keys.front().second == _keys.back().second ? 0 : cycles * room) + (_holds ? next - _keys.begin() : 0);
    if (next == _keys.begin()) return {next->second, stretch};
    const auto [start, value] = *std::prev(next);
    if (next == _keys.end() || _holds) return {value, stretch};
    // The tolerance in the search can pick a key that lies slightly ahead of `time`, which would
    // make the progress negative.
    const double progress = std::max(0.0, (time - start) / (next->first - start));
    return {std::lerp(value, next->second, double{_easing(static_cast<float>(progress))}), stretch};
}

void KeyWriter::addSequence(int firstFrame, const std::vector<Track::Sample>& samples) {
    constexpr double tolerance = 1e-4;
    const std::size_t last = samples.size() - 1;
    const auto jumpsAfter = [&](std::size_t i) { return i < last && samples[i].stretch != samples[i + 1].stretch; };
    // A sample needs no key while it lies on the line from the last key to the next sample.
    for (std::size_t i = 0, kept = 0; i <= last; ++i) {
        // The first and last samples and those on both sides of a jump always get a key. Of the
        // values 0, 1, 2, 3 without a jump, only the first and last are kept.
        if (i > 0 && i < last && !jumpsAfter(i) && !jumpsAfter(i - 1)) {
            const double onLine =
                std::lerp(samples[kept].value, samples[i + 1].value, double(i - kept) / (i + 1 - kept));
            if (std::abs(onLine - samples[i].value) < tolerance) continue;
        }
        _keys.push_back({firstFrame + static_cast<int>(i), samples[i].value, jumpsAfter(i)});
        kept = i;
    }
}

bool KeyWriter::alwaysIs(double value) const {
    return std::ranges::all_of(_keys, [value](const Key& key) { return key.value == value; });
}

Json KeyWriter::keys(double factor, bool asBooleans) const {
    Json keys = Json::array();
    for (const Key& key : _keys) {
        // Rounds to three decimals: 1.23456 with a factor of -1 becomes -1.235. Adding 0.0 turns a
        // negative zero into a plain one.
        const Json value = asBooleans ? Json(key.value > 0) : Json(std::round(key.value * factor * 1000) / 1000 + 0.0);
        keys.push(key.holds ? Json::array({key.frame, value, "hold"}) : Json::array({key.frame, value}));
    }
    return keys;
}

}  // namespace pack
