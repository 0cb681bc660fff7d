#pragma once

#include <string>
#include <string_view>

/// The base64 of stored backups. It is not a standard one: 62 is written '_' and 63 '-'.
namespace base64 {

std::string encode(std::string_view bytes);
/// Passes over every character outside the alphabet, and needs no padding.
std::string decode(std::string_view text);

}  // namespace base64
