/*
 * Splits UTF-8 text into code points, and maps and compares it with the help of utf8proc. Changing
 * case and removing accents share one loop, which splits the text, decodes each piece, maps it and
 * joins the results, so bytes that are not valid UTF-8 pass through unchanged.
 */
#include "platform/Unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace platform::unicode {
namespace {

using CodePoint = utf8proc_int32_t;

/// Gives the first character's length in bytes, or a negative number when it is not valid.
utf8proc_ssize_t decode(std::string_view text, CodePoint& code) {
    return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &code);
}

std::string encode(CodePoint code) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    return {bytes.begin(), bytes.begin() + utf8proc_encode_char(code, bytes.data())};
}

std::string mapCharacters(std::string_view text, std::string (*map)(CodePoint)) {
    std::string result;
    for (const auto character : characters(text)) {
        CodePoint code = 0;
        // The conditional gives a view, so the string from map lives only until its bytes are
        // appended.
        result += decode(character, code) > 0 ? map(code) : character;
    }
    return result;
}

std::string withoutAccents(CodePoint code) {
    // Unicode treats these as letters of their own, with no accent to take off.
    if (code == U'đ') return "d";
    if (code == U'Đ') return "D";

    std::array<CodePoint, 8> parts{};
    int boundary = 0;
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK);
    const auto count = utf8proc_decompose_char(code, parts.data(), parts.size(), options, &boundary);
    // A combining mark decomposes to nothing here, so "e" followed by U+0301 also ends as "e".
    if (count == 0) return {};
    // "é" leaves one part, "e", and becomes it; a Hangul syllable leaves two or three letters and
    // stays whole.
    return encode(count == 1 ? parts[0] : code);
}

}  // namespace

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        CodePoint code = 0;
        // An invalid byte decodes to a negative number, which is raised to 1 so that the loop
        // moves on.
        result.push_back(text.substr(0, std::max<utf8proc_ssize_t>(1, decode(text, code))));
        text.remove_prefix(result.back().size());
    }
    return result;
}

// Counts code points: "é" is 1, but "e" with a combining accent is 2.
int length(std::string_view text) {
    return static_cast<int>(characters(text).size());
}

std::string toLower(std::string_view text) {
    return mapCharacters(text, [](CodePoint code) { return encode(utf8proc_tolower(code)); });
}

// One code point gives one, so "ß" cannot become "SS".
std::string toUpper(std::string_view text) {
    return mapCharacters(text, [](CodePoint code) { return encode(utf8proc_toupper(code)); });
}

bool sameText(std::string_view first, std::string_view second) {
    if (first == second) return true;
    const auto composed = [](std::string_view text) {
        utf8proc_uint8_t* result = nullptr;
        const auto size = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text),
                                       &result, static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
        // Text that utf8proc rejects is compared by its bytes as they are.
        std::string text8 = size < 0 ? std::string(text) : std::string(reinterpret_cast<const char*>(result), size);
        std::free(result);
        return text8;
    };
    return composed(first) == composed(second);
}

std::string removeAccents(std::string_view text) {
    return mapCharacters(text, withoutAccents);
}

bool hasControlCharacter(std::string_view text) {
    // As signed char, bytes from 0x80 up would be negative and pass for control characters.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

}  // namespace platform::unicode
