// The readers of what comes from outside, each behind one entry that takes any bytes. The fuzzers and the test that
// replays the kept inputs call the same entries. An entry aborts when a reader does what it must never do; a crash or
// a sanitizer's report is the other kind of finding.
#pragma once

#include <span>
#include <string_view>

namespace fuzz {

struct Entry {
    /// Also the folder of its inputs: tests/fuzz/<name>/seeds and tests/fuzz/<name>/regressions.
    const char* name;
    void (*run)(std::string_view input);
};

std::span<const Entry> entries();
/// Null for an unknown name.
const Entry* findEntry(std::string_view name);

/// Splits an input that stands for several files: they are set apart by lines of "=====".
std::vector<std::string_view> splitFiles(std::string_view input, std::size_t count);

}  // namespace fuzz
