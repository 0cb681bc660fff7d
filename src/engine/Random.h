#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

/// The one source of chance, for the UI thread. A seed gives the same run on every machine.
namespace engine {

void seedRandom(std::uint32_t seed);
std::uint32_t randomBits();
/// Both ends are included, and may come in either order.
int randomInt(int low, int high);
/// From low up to, but not including, high.
float randomFloat(float low = 0, float high = 1);
inline bool randomBool() {
    return randomInt(0, 1) == 1;
}

/// One element of a list that is not empty.
template <class List>
auto pickOne(const List& list) {
    return *std::next(std::begin(list), randomInt(0, static_cast<int>(std::size(list)) - 1));
}

template <class List>
void shuffleList(List& list) {
    using std::swap;
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) swap(list[i], list[randomInt(0, i)]);
}

}  // namespace engine
