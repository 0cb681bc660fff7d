#pragma once

#include <string>
#include <string_view>

/// Random values and hashes, from libsodium.
namespace server::secrets {

/// Call once before the rest. Throws when the system has no randomness to give.
void initialize();

/// 256 random bits, in hexadecimal.
std::string newToken();

/// Four random digits, which is what the app's code boxes take.
std::string newCode();

/// A fast hash in hexadecimal, for what is too random to be guessed or too short-lived to be worth it.
std::string digest(std::string_view text);

/// Argon2id, with its salt and parameters in the text.
std::string hashPassword(const std::string& password);
bool isPassword(const std::string& password, const std::string& hash);

}  // namespace server::secrets
