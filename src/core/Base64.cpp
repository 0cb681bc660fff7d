#include "core/Base64.h"

#include <array>
#include <cstdint>

namespace base64 {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
constexpr int outsideAlphabet = -1;

constexpr auto values = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(outsideAlphabet);
    for (std::int8_t value = 0; const unsigned char letter : alphabet) table[letter] = value++;
    return table;
}();

}  // namespace

std::string encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t pending = 0;
    int bits = 0;
    for (const unsigned char byte : bytes) {
        pending = pending << 8 | byte;
        for (bits += 8; bits >= 6; bits -= 6) text += alphabet[pending >> (bits - 6) & 63];
    }
    if (bits > 0) text += alphabet[pending << (6 - bits) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::string decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t pending = 0;
    int bits = 0;
    for (const unsigned char letter : text) {
        if (values[letter] == outsideAlphabet) continue;
        pending = pending << 6 | values[letter];
        bits += 6;
        if (bits < 8) continue;
        bits -= 8;
        bytes += static_cast<char>(pending >> bits);
    }
    return bytes;
}

}  // namespace base64
