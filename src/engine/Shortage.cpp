/*
 * Keeps the latest report of a full disk behind a mutex: a new report replaces an unread one, and
 * taking it empties the slot.
 */
#include "engine/Shortage.h"

#include <cerrno>
#include <mutex>

namespace engine::files {
namespace {

std::mutex mutex;
std::optional<Shortage> last;

}  // namespace

bool isShortage(int error) {
    return error == ENOSPC || error == EDQUOT;
}

void reportShortage(Shortage shortage) {
    const std::scoped_lock lock(mutex);
    last = std::move(shortage);
}

std::optional<Shortage> takeShortage() {
    const std::scoped_lock lock(mutex);
    return std::exchange(last, std::nullopt);
}

}  // namespace engine::files
