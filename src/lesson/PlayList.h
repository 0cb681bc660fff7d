#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/RunActivity.h"

namespace lesson {

constexpr int partCount = 3;

/// How many entries each of a lesson's parts has. A part may be empty.
struct PartSizes {
    std::array<int, partCount> sizes{};

    /// The number of entries in the first so many parts.
    int endOf(int parts) const;
    int total() const { return endOf(partCount); }
    /// The parts that are done after so many entries. Nothing is done before the first.
    int partsDone(int step) const;
};

/// The entries of a lesson in play order.
struct PlayList {
    using Entries = std::vector<kq::db::RunActivity>;

    /// Orders and repeats the activities, and marks intros and celebrations. One seed always gives the same shuffle.
    static PlayList forLesson(Entries activities, const std::vector<bool>& shuffledParts, std::uint32_t seed);
    /// Each activity so many times, or as often as it takes to fill three parts.
    static PlayList forTest(const Entries& activities, int repetitions);
    /// The entries as they are, in one part.
    static PlayList of(Entries entries);

    int size() const { return static_cast<int>(entries.size()); }
    /// Where a lesson that was left at this index goes on: at the last checkpoint that it reached.
    int startIndex(int resumeIndex) const;

    Entries entries;
    PartSizes parts;
    /// The indexes, ascending, that follow a celebration.
    std::vector<int> checkpoints;
};

}  // namespace lesson
