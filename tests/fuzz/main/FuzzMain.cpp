// A libFuzzer target: ZUMBO_FUZZ_ENTRY names the entry that it feeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/entries/Entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry* entry = fuzz::findEntry(ZUMBO_FUZZ_ENTRY);
    if (!entry) std::abort();
    entry->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
