/*
 * Converts bytes to base64 text and back, one unit per call. Between calls each direction keeps
 * its position in the current group and the bits left over from the last input. The encoder needs
 * str() to write out an unfinished group, while the decoder appends a byte as soon as its bits are
 * complete.
 */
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

encode_t::encode_t(std::size_t expectedBytes) {
    // Rounds up to whole groups, since padding fills the last one: 4 bytes reserve 8 characters.
    _text.reserve((expectedBytes + 2) / 3 * 4);
}

void encode_t::operator()(unsigned char byte) {
    // Three bytes make four characters of six bits each.
    if (_state == 0) {
        _text += alphabet[byte >> 2];
        _pending = byte & 3;
    } else if (_state == 1) {
        _text += alphabet[_pending << 4 | byte >> 4];
        _pending = byte & 15;
    } else {
        _text += alphabet[_pending << 2 | byte >> 6];
        _text += alphabet[byte & 63];
        _pending = byte & 63;
    }
    _state = (_state + 1) % 3;
}

// Writes the leftover bits, shifted up to a full six, then resets the state so that a second call
// adds no more padding. The single byte 255 gives "-w==".
std::string encode_t::str() {
    if (_state == 1) _text += std::string{alphabet[_pending << 4]} + "==";
    if (_state == 2) _text += std::string{alphabet[_pending << 2]} + "=";
    _state = 0;
    return _text;
}

decode_t::decode_t(std::size_t expectedCharacters) {
    _bytes.reserve(expectedCharacters * 3 / 4);
}

void decode_t::operator()(unsigned char letter) {
    const int value = values[letter];
    if (value == outsideAlphabet) return;
    // Each character after the first of its group completes a byte.
    if (_state == 1) _bytes += static_cast<char>(_pending << 2 | value >> 4);
    if (_state == 2) _bytes += static_cast<char>(_pending << 4 | value >> 2);
    if (_state == 3) _bytes += static_cast<char>(_pending << 6 | value);
    // Keeps just the bits not yet written: 6, then 4, then 2. The fourth character leaves none.
    if (_state != 3) _pending = value & (_state == 0 ? 63 : _state == 1 ? 15 : 3);
    _state = (_state + 1) % 4;
}

std::string encode(std::string_view bytes) {
    encode_t encoder(bytes.size());
    for (const unsigned char byte : bytes) encoder(byte);
    return encoder.str();
}

std::string decode(std::string_view text) {
    std::size_t padding = 0;
    // Padding affects only the reserved size; the decoder itself skips '='.
    for (std::size_t i = text.size() >= 2 ? text.size() - 2 : 0; i < text.size(); ++i) padding += text[i] == '=';
    decode_t decoder(text.size() - padding);
    for (const unsigned char letter : text) decoder(letter);
    return decoder.str();
}

}  // namespace base64
