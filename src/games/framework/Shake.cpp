/*
 * Shakes a node along a smooth random path, made by two-dimensional simplex noise. The noise sums
 * what the three corners of the triangle around a point add, and the action reads it twice at each
 * moment, once for each axis. The offset goes into the node's additional transform, so its
 * position stays as it was.
 */
#include "games/framework/Shake.h"

#include <array>

#include "engine/Node.h"
#include "engine/Random.h"

using namespace engine;

namespace {

/// What skews the plane into a grid of triangles, and what undoes that.
constexpr float F2 = 0.3660254f;
// Follows from F2 as F2 / (1 + 2 * F2), so the two must change together.
constexpr float G2 = 0.21132487f;

constexpr std::array<Vec2, 12> gradients{
    {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 1}, {0, -1}}};

constexpr std::array<std::uint8_t, 256> permutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

/// What the grid's corner (i, j) adds at this offset from it.
float contribution(int i, int j, Vec2 offset) {
    // The share fades to nothing where the squared distance reaches 0.5, so a corner drops out of
    // the sum without a jump.
    const float reach = 0.5f - offset.dot(offset);
    if (reach < 0) return 0;
    // The mask wraps the grid every 256 cells and also turns negative corners into valid indices.
    // The remainder then picks one of the gradients.
    const Vec2 gradient = gradients[permutation[(i + permutation[j & 255]) & 255] % gradients.size()];
    return reach * reach * reach * reach * gradient.dot(offset);
}

}  // namespace

float Shake::noise(float x, float y) {
    const float skew = (x + y) * F2;
    // Rounding down, not towards zero, keeps the cells even on both sides of zero: -0.5 belongs to
    // cell -1.
    const int i = static_cast<int>(std::floor(x + skew));
    const int j = static_cast<int>(std::floor(y + skew));
    const float unskew = static_cast<float>(i + j) * G2;
    const Vec2 first = Vec2{x, y} - (Vec2{i, j} - Vec2{unskew, unskew});
    // Each grid cell is two triangles, and this picks the middle corner of the one that holds the
    // point. An offset of (0.5, 0.2) goes across first, to (i + 1, j); equal parts go up.
    const int across = first.x > first.y ? 1 : 0;
    const int up = 1 - across;
    return 70 * (contribution(i, j, first) + contribution(i + across, j + up, first - Vec2{across, up} + Vec2{G2, G2}) +
                 contribution(i + 1, j + 1, first - Vec2{1 - 2 * G2, 1 - 2 * G2}));
}

Action Shake::create(float seconds, float speed, float magnitude) {
    return customAction(seconds, [speed, magnitude](Node& node) {
        // The node is held weakly, so a displacement that comes after it is gone does nothing.
        const auto displace = [target = WeakRef<Node>(&node)](Vec2 offset) {
            if (target) target->setAdditionalTransform(Transform::translation(offset));
        };
        // The start is drawn anew whenever the action sets up its motion, so repeated shakes do
        // not trace the same path.
        const auto update = [=, start = randomFloat(-1000, 1000)](float t) {
            // Speed is multiplied by t and not by seconds, so it sets how far along the noise the
            // whole shake travels.
            const float a = start + speed * t;
            const float b = a + 1000;
            // Swapping the coordinates gives each axis a course of its own. The last factor holds
            // full strength up to t = 0.5 and then falls evenly: half at 0.75, nothing at 1.
            displace(Vec2{noise(a, b), noise(b, a)} * magnitude * std::min(1.f, 2 - 2 * t));
        };
        // The second function clears the offset, so that the node is not left displaced.
        return Motion{update, [displace] { displace({}); }};
    });
}
