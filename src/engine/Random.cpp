#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937 generator;

}  // namespace

void seedRandom(std::uint32_t seed) {
    generator.seed(seed);
}

std::uint32_t randomBits() {
    return static_cast<std::uint32_t>(generator());
}

// The standard distributions are not used, because each library draws them its own way.
int randomInt(int low, int high) {
    const auto [least, most] = std::minmax(low, high);
    const auto count = static_cast<std::uint64_t>(std::int64_t{most} - least + 1);
    return static_cast<int>(least + static_cast<std::int64_t>(randomBits() * count >> 32));
}

float randomFloat(float low, float high) {
    return low + (high - low) * static_cast<float>(randomBits() >> 8) * 0x1p-24f;
}

}  // namespace engine
