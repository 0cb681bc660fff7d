// Keeps the access token unreadable in the database. The key is made for this installation on first use, and lies
// in a file of the data folder that only its owner can read.
#pragma once

#include <optional>
#include <string>

namespace kq::db {

/// Nothing when no key can be kept.
std::optional<std::string> sealToken(const std::string& token);
/// A text that was never sealed is given back as it is. Empty when the key is lost or the text was tampered with.
std::string unsealToken(const std::string& stored);

}  // namespace kq::db
