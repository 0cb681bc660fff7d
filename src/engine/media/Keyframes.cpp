/*
 * Turns parsed timeline values into typed keyframe tracks. Tracks::read names the properties and
 * gives readTrack a reader for each, and the reader's result type picks the Keyframes type. Each
 * key becomes a time, a value and an easing from readKeyEasing.
 */
#include "engine/media/Keyframes.h"

#include "engine/media/FileFormat.h"

namespace engine {
namespace {

template <class Read>
auto readTrack(const Value& track, Read read) {
    Keyframes<decltype(read(track))> frames;
    format::require(track.isNull() || track.isVector(), "a track is not a list");
    frames.keys.reserve(track.asVector().size());
    for (const Value& key : track.asVector()) {
        // A key is a list of time, value and, optionally, easing.
        const ValueVector& fields = format::list(key, key.asVector().size() > 2 ? 3 : 2);
        const float time = format::number(fields[0]);
        // Equal times pass: with keys at 1 and 1, Keyframes::at jumps to the later one from 1 on.
        format::require(!frames || frames.keys.back().time <= time, "a track's keys are out of order");
        frames.keys.push_back({time, read(fields[1]), readKeyEasing(fields.size() > 2 ? fields[2] : Value{})});
    }
    return frames;
}

}  // namespace

std::optional<Easing> readKeyEasing(const Value& name) {
    // No name gives the default easing, which still blends; only "hold" gives none.
    if (name.isNull()) return Easing{};
    if (name.asString() == "hold") return std::nullopt;
    const std::optional<Easing> easing = Easing::named(name.asString());
    format::require(easing.has_value(), "an easing is not known");
    return easing;
}

Tracks Tracks::read(const Value& tracks) {
    const auto number = [](const Value& value) { return format::number(value); };
    // An axis without a track of its own takes the shared "scale" track.
    const auto scale = [&](const char* key) { return readTrack(tracks[tracks.has(key) ? key : "scale"], number); };
    return {.x = readTrack(tracks["x"], format::length),
            .y = readTrack(tracks["y"], format::length),
            .scaleX = scale("scaleX"),
            .scaleY = scale("scaleY"),
            .rotation = readTrack(tracks["rotation"], number),
            .opacity = readTrack(tracks["opacity"], number),
            .color = readTrack(tracks["color"], format::color),
            .visible = readTrack(tracks["visible"], [](const Value& value) { return value.asBool(); }),
            .picture = readTrack(tracks["picture"], [](const Value& value) { return value.asString(); })};
}

}  // namespace engine
