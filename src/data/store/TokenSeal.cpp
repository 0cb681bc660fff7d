/*
 * Encrypts a token with libsodium's secretbox under a key kept in a file, and turns the result
 * into text that a database column can hold. sealToken() makes the key when there is none, while
 * unsealToken() only looks for it, and undoes the steps in reverse order. The nonce travels in
 * front of the box, so the key file and the stored text are all that is needed to open it.
 */
#include "data/store/TokenSeal.h"

#include <sodium.h>

#include "engine/Files.h"

using namespace engine;

namespace kq::db {
namespace {

/// A sealed token is this, then the nonce and the box in hexadecimal.
constexpr std::string_view sealedPrefix = "sealed:";
constexpr size_t nonceBytes = crypto_secretbox_NONCEBYTES;
constexpr size_t overheadBytes = nonceBytes + crypto_secretbox_MACBYTES;

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}
const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string keyPath() {
    return files::writableFolder() + "token.key";
}

// A key of the wrong length counts as none, so sealToken() replaces it; texts sealed under an
// earlier key then no longer open.
std::optional<std::string> storedKey() {
    auto key = files::readIfPresent(keyPath());
    return key && key->size() == crypto_secretbox_KEYBYTES ? key : std::nullopt;
}

std::optional<std::string> makeKey() {
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(bytesOf(key));
    // The key is handed out only once it is written, since a token sealed under an unsaved key
    // could not be opened after a restart.
    return files::write(keyPath(), key, files::Access::OwnerOnly) ? std::optional(key) : std::nullopt;
}

}  // namespace

std::optional<std::string> sealToken(const std::string& token) {
    if (sodium_init() < 0) return std::nullopt;
    auto key = storedKey();
    if (!key) key = makeKey();
    if (!key) return std::nullopt;

    std::string box(overheadBytes + token.size(), '\0');
    // A nonce must not repeat under one key, so each call draws a new one, and the same token
    // gives a different text each time.
    randombytes_buf(box.data(), nonceBytes);
    crypto_secretbox_easy(bytesOf(box) + nonceBytes, bytesOf(token), token.size(), bytesOf(box), bytesOf(*key));

    // The extra byte is for the null that sodium_bin2hex puts at the end. A token of 10 bytes
    // makes a box of 24 + 16 + 10 = 50, so 100 digits follow the prefix.
    std::string hex(box.size() * 2 + 1, '\0');
    return std::string(sealedPrefix) + sodium_bin2hex(hex.data(), hex.size(), bytesOf(box), box.size());
}

std::string unsealToken(const std::string& stored) {
    if (!stored.starts_with(sealedPrefix)) return stored;
    const std::string_view hex = std::string_view(stored).substr(sealedPrefix.size());
    const auto key = storedKey();
    std::string box(hex.size() / 2, '\0');
    // The size is checked before overheadBytes is subtracted below, where a shorter box would wrap
    // around to a huge length.
    if (sodium_init() < 0 || !key || box.size() < overheadBytes ||
        sodium_hex2bin(bytesOf(box), box.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr) != 0) {
        return {};
    }
    std::string token(box.size() - overheadBytes, '\0');
    const bool opened = crypto_secretbox_open_easy(bytesOf(token), bytesOf(box) + nonceBytes, box.size() - nonceBytes,
                                                   bytesOf(box), bytesOf(*key)) == 0;
    return opened ? token : std::string();
}

}  // namespace kq::db
