/*
 * Formats each message as a dated block and appends it with a single write, opening and closing
 * the file on every call, so no descriptor is kept between messages.
 */
#include "server/accounts/Outbox.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <unistd.h>

#include <system_error>

namespace server {

void Outbox::send(std::string_view recipient, std::string_view message, std::int64_t now) const {
    const std::string text =
        fmt::format("Date: {:%Y-%m-%d %H:%M:%S}\nTo: {}\n{}\n\n", fmt::localtime(now), recipient, message);

    // A stream cannot make a file that is private from its first moment.
    const int file = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    const bool written = file >= 0 && ::write(file, text.data(), text.size()) == std::ssize(text);
    // Saved before the close, which may change errno itself.
    const int error = errno;
    if (file >= 0) ::close(file);
    if (!written) throw std::system_error(error, std::generic_category(), "cannot write " + _file.string());
}

}  // namespace server
