// Every seed and every input that once made a reader fail goes through its entry again, with no fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/entries/Entries.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ostringstream bytes;
    // An empty file puts no characters in, which sets the stream's fail bit, but str() still gives
    // the empty input.
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

class KeptInputs : public testing::TestWithParam<fuzz::Entry> {};

TEST_P(KeptInputs, AreReadWithoutAFault) {
    const fs::path folder = fs::path("tests/fuzz") / GetParam().name;
    int count = 0;
    for (const char* kind : {"seeds", "regressions"}) {
        // Iterating over a missing folder would throw, and an entry may have only one of the two.
        if (!fs::is_directory(folder / kind)) continue;
        for (const auto& file : fs::directory_iterator(folder / kind)) {
            SCOPED_TRACE(file.path().string());
            GetParam().run(contentsOf(file.path()));
            ++count;
        }
    }
    // Without this, an entry with neither folder would pass, having read nothing.
    EXPECT_GT(count, 0) << "no seeds in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Readers, KeptInputs, testing::ValuesIn(fuzz::entries().begin(), fuzz::entries().end()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no hyphen in a test name, so "a-b" becomes "ab";
                             // two entries must not differ by hyphens alone.
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
