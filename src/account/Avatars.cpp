/*
 * Maps any index to pictures 1 to 14: -1 gives 14.
 */
#include "account/Avatars.h"

#include <fmt/format.h>

namespace account {

std::string avatarPath(int index) {
    return fmt::format("avatar/avatar_{}.png", (index % avatarCount + avatarCount) % avatarCount + 1);
}

}  // namespace account
