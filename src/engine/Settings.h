#pragma once

#include <string_view>

#include "engine/Value.h"

/// The key-value store in the data folder. A value converts between its types as it is read.
namespace engine::settings {

/// Null when the key is not set.
Value get(std::string_view key);
bool has(std::string_view key);
void set(std::string_view key, Value value);
void erase(std::string_view key);
void clear();
/// Every key with its value: a map.
const Value& all();
/// Writes the changes, if there are any, in one atomic step. False when that failed; they are then kept for the next.
bool flush();

}  // namespace engine::settings
