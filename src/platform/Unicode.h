#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text, character by character. A byte that is not valid UTF-8 counts as one character and is kept.
namespace platform::unicode {

/// Views into the text, one for each code point.
std::vector<std::string_view> characters(std::string_view text);
int length(std::string_view text);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
/// Whether both are the same characters once composed alike: "é" as one code point or as "e" and its accent.
bool sameText(std::string_view first, std::string_view second);
/// Drops diacritics, and the stroke of the Vietnamese đ.
std::string removeAccents(std::string_view text);
/// Whether any byte is an ASCII control character, DEL among them; no byte of a longer character is one.
bool hasControlCharacter(std::string_view text);

}  // namespace platform::unicode
