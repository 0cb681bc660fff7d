#pragma once

#include <string>
#include <string_view>

/// The base64 of stored backups. It is not a standard one: 62 is written '_' and 63 '-'.
namespace base64 {

/// Encodes a byte at a time, for bytes that come in pieces.
class encode_t {
public:
    /// Makes room for so many bytes.
    explicit encode_t(std::size_t expectedBytes = 0);
    void operator()(unsigned char byte);
    /// The text so far, with the last group padded. Bytes fed after it are written after the padding.
    std::string str();

private:
    int _state = 0;
    int _pending = 0;
    std::string _text;
};

/// Decodes a character at a time. It passes over every character outside the alphabet, and needs no padding.
class decode_t {
public:
    explicit decode_t(std::size_t expectedCharacters = 0);
    void operator()(unsigned char letter);
    /// The bytes so far; a lone last character gives none.
    std::string str() const { return _bytes; }

private:
    int _state = 0;
    int _pending = 0;
    std::string _bytes;
};

std::string encode(std::string_view bytes);
/// Passes over every character outside the alphabet, and needs no padding.
std::string decode(std::string_view text);

}  // namespace base64
