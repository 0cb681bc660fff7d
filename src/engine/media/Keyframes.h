#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/Geometry.h"
#include "engine/Value.h"
#include "engine/widgets/Placement.h"

namespace engine {

/// Reads a key's easing; none means that the value is held. Throws format::Damaged.
std::optional<Easing> readKeyEasing(const Value& name);

/// The values that one property takes over time.
template <class T>
struct Keyframes {
    struct Key {
        float time;
        T value;
        /// Of the way to the next key; none holds the value.
        std::optional<Easing> easing;
    };

    /// In rising order of time.
    std::vector<Key> keys;

    explicit operator bool() const { return !keys.empty(); }
    bool hasKeyAt(float time) const { return std::ranges::binary_search(keys, time, {}, &Key::time); }

    /// There must be a key.
    T at(float time) const {
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        if (next == keys.begin()) return next->value;
        const Key& key = *(next - 1);
        if (next == keys.end() || !key.easing) return key.value;
        return blend(key.value, next->value, (*key.easing)((time - key.time) / (next->time - key.time)));
    }

private:
    static T blend(const T& from, [[maybe_unused]] const T& to, [[maybe_unused]] float t) {
        if constexpr (std::is_same_v<T, float>) {
            return std::lerp(from, to, t);
        } else if constexpr (std::is_same_v<T, Length>) {
            return {std::lerp(from.share, to.share, t), std::lerp(from.points, to.points, t)};
        } else if constexpr (requires { from.lerp(to, t); }) {
            return from.lerp(to, t);
        } else {
            return from;
        }
    }
};

/// The keyframes of a node in a timeline, or of a part of an animation.
struct Tracks {
    /// Throws format::Damaged.
    static Tracks read(const Value& tracks);

    Keyframes<Length> x;
    Keyframes<Length> y;
    Keyframes<float> scaleX;
    Keyframes<float> scaleY;
    Keyframes<float> rotation;
    Keyframes<float> opacity;
    Keyframes<Color> color;
    Keyframes<bool> visible;
    Keyframes<std::string> picture;
};

}  // namespace engine
