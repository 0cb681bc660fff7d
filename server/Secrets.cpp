/*
 * Wraps libsodium's random generator and hashes for the rest of the server. Tokens and digests
 * leave as 64 hexadecimal characters, codes as four digits, and passwords as Argon2id text that
 * isPassword can check without being told the parameters. initialize must have run first.
 */
#include "server/Secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace server::secrets {
namespace {

// OWASP's minimum for Argon2id. libsodium's own preset takes 64 MB, and this server may share the app's process.
constexpr unsigned long long kPasses = 2;
constexpr std::size_t kMemory = 19 * 1024 * 1024;

using Bytes = std::array<unsigned char, 32>;

std::string hex(const Bytes& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace

void initialize() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string newToken() {
    Bytes bytes;
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes);
}

std::string newCode() {
    // The bound is exclusive, and the padding keeps the width: a draw of 7 gives 0007.
    return fmt::format("{:04}", randombytes_uniform(10'000));
}

std::string digest(std::string_view text) {
    Bytes hash;
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    return hex(hash);
}

std::string hashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), kPasses, kMemory, crypto_pwhash_ALG_ARGON2ID13)) {
        throw std::runtime_error("no memory to hash a password");
    }
    return hash;
}

bool isPassword(const std::string& password, const std::string& hash) {
    // An empty hash matches no password, not even an empty one.
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace server::secrets
