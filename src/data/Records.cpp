#include "data/Records.h"

#include <limits>

namespace kq::db {

unsigned packShuffleFlags(const std::vector<bool>& flags) {
    unsigned bits = 0;
    for (size_t part = 0; part < flags.size() && part < std::numeric_limits<unsigned>::digits; ++part) {
        if (flags[part]) bits |= 1u << part;
    }
    return bits;
}

std::vector<bool> unpackShuffleFlags(unsigned bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

}  // namespace kq::db
