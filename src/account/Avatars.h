#pragma once

#include <string>

namespace account {

/// How many pictures a child's profile may have.
constexpr int avatarCount = 14;

/// The index counts from 0, and wraps round.
std::string avatarPath(int index);

}  // namespace account
