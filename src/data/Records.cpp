/*
 * Binds each record type to its column list through the columnsOf template, and packs a lesson's
 * shuffle flags into one integer and back.
 */
#include "data/Records.h"

#include <limits>

#include "data/store/Tables.h"

namespace kq::db {

Columns Grade::columns() {
    return columnsOf<Grade>();
}

Columns Skill::columns() {
    return columnsOf<Skill>();
}

Columns Lesson::columns() {
    return columnsOf<Lesson>();
}

Columns Game::columns() {
    return columnsOf<Game>();
}

Columns Activity::columns() {
    return columnsOf<Activity>();
}

Columns Profile::columns() {
    return columnsOf<Profile>();
}

Columns Notification::columns() {
    return columnsOf<Notification>();
}

unsigned packShuffleFlags(const std::vector<bool>& flags) {
    unsigned bits = 0;
    // Flags beyond the width of unsigned are dropped, as shifting that far is undefined. {true,
    // false, true} gives 1 + 4 = 5.
    for (size_t part = 0; part < flags.size() && part < std::numeric_limits<unsigned>::digits; ++part) {
        if (flags[part]) bits |= 1u << part;
    }
    return bits;
}

std::vector<bool> unpackShuffleFlags(unsigned bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

}  // namespace kq::db
