/*
 * Deals out numbers from a range and marks them used, starting a new shuffled round when too few
 * are left for a draw.
 */
#include "quiz/content/model/NumberPool.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kqdata {

namespace {
constexpr std::int64_t largestPool = 1'000'000;
}

void NumberPool::fill(int minimum, int maximum) {
    if (!_entries.empty()) return;
    // The 64-bit difference cannot overflow. From 1 to 1,000,000 passes with 999,999; from 0 it is
    // refused.
    if (std::int64_t{maximum} - minimum >= largestPool) {
        throw math::SetupError(fmt::format("the range of numbers from {} to {} is too wide", minimum, maximum));
    }
    // A 64-bit counter lets the loop end even when maximum is the largest int. A minimum above the
    // maximum leaves the pool empty.
    for (std::int64_t value = minimum; value <= maximum; ++value)
        _entries.push_back({.value = static_cast<int>(value)});
    if (!_inSequence) engine::shuffleList(_entries);
}

void NumberPool::reset() {
    for (Number& entry : _entries) entry.used = false;
    _inSequence = false;
    engine::shuffleList(_entries);
}

std::vector<int> NumberPool::draw(int count) {
    if (count <= 0) return {};
    if (_entries.empty()) throw math::SetupError("a number is wanted from an empty range");

    std::vector<Number> supply = unused();
    // Too small a remainder is dropped, so a draw repeats a number only if it exceeds the pool.
    // With 5 numbers, a draw of 7 takes two rounds and leaves all 5 marked.
    if (std::ssize(supply) < count) supply.clear();
    while (std::ssize(supply) < count) {
        reset();
        supply.insert(supply.end(), _entries.begin(), _entries.end());
    }

    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(supply[i].value);
        markUsed(supply[i].value);
    }
    return values;
}

void NumberPool::markUsed(int value) {
    if (const auto entry = std::ranges::find(_entries, value, &Number::value); entry != _entries.end())
        entry->used = true;
}

std::vector<Number> NumberPool::unused() const {
    std::vector<Number> entries = _entries;
    std::erase_if(entries, [](const Number& entry) { return entry.used; });
    return entries;
}

}  // namespace kqdata
