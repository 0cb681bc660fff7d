// What the readers of layouts, animations and skeletons share. A value of the wrong form throws Damaged.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Value.h"
#include "engine/widgets/Placement.h"

namespace engine::format {

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool condition, std::string_view reason);

/// Hands a file's bytes to `read`. False, with one line in the log, when it is missing or `read` throws Damaged.
bool readFile(std::string_view kind, std::string_view name, const std::function<void(const std::string&)>& read);
bool readJson(std::string_view kind, std::string_view name, const std::function<void(const Value&)>& read);
/// JSON that was parsed from the file at this path on another thread: the next readJson() of the file reads it from
/// here rather than from the disk, once.
void adoptJson(std::string path, Value json);
/// Forgets what was adopted and not read.
void dropAdoptedJson();
/// The file that a name stands for, and what tells it from a new file in its place. Both are empty when there is no
/// such file.
struct Stamped {
    std::string path;
    std::string stamp;
};
Stamped stamped(std::string_view name);
/// Differs for another file, and for a new file in an old one's place. Empty when there is no such file.
std::string cacheKey(std::string_view name);
/// The name of a file that lies beside another, in its folder or below. One that would lead out of that folder is
/// damage.
std::string beside(std::string_view file, std::string_view name);
/// A name that a file gives of another, for the search paths. One that would lead out of them is damage.
std::string named(std::string_view name);

float number(const Value& value);
/// The fallback when the value is absent.
float number(const Value& value, float fallback);
const ValueVector& list(const Value& value, int size);
/// Two numbers, or one for both.
Vec2 pair(const Value& value);
/// Four numbers, or one for all.
std::array<float, 4> four(const Value& value);
Length length(const Value& value);
std::optional<Color> parseColor(std::string_view text);
Color color(const Value& value);

int indexOfWord(const Value& value, std::initializer_list<std::string_view> words);
/// The enumerator that stands where the word does.
template <class Enum>
Enum choice(const Value& value, std::initializer_list<std::string_view> words) {
    return static_cast<Enum>(indexOfWord(value, words));
}

}  // namespace engine::format
