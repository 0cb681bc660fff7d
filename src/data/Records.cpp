#include "data/Records.h"

#include <array>
#include <limits>

namespace kq::db {

Columns Grade::columns() {
    static constexpr std::array names{"grade_id", "lang_id", "name"};
    return names;
}

Columns Skill::columns() {
    static constexpr std::array names{"skill_id", "grade_id", "lang_id", "name", "weight"};
    return names;
}

Columns Lesson::columns() {
    static constexpr std::array names{"lesson_id", "skill_id", "lang_id", "name", "weight", "size", "random_info"};
    return names;
}

Columns Game::columns() {
    static constexpr std::array names{"game_id", "name", "resource", "thumb"};
    return names;
}

Columns Activity::columns() {
    static constexpr std::array names{"activity_id", "lesson_id", "game_id", "name",        "quantity",
                                      "part",        "order_by",  "url",     "tutorial_id", "status"};
    return names;
}

Columns Profile::columns() {
    static constexpr std::array names{"profile_id", "name", "avatar", "grade_id", "gender", "age"};
    return names;
}

Columns Notification::columns() {
    static constexpr std::array names{"notification_id", "title", "message", "url", "date"};
    return names;
}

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
