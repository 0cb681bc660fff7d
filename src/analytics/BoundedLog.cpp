/*
 * Each append opens the file, writes at its end, measures it there and closes it again, so no
 * state is kept between calls. When the size passes the limit, the file is read whole and
 * rewritten with its newest lines.
 */
#include "analytics/BoundedLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files.h"

using namespace engine;

namespace kq::analytics {

BoundedLog::BoundedLog(std::string path, std::uintmax_t maxBytes) : _path(std::move(path)), _maxBytes(maxBytes) {}

void BoundedLog::append(std::string_view text) const {
    if (!exists()) makeFolder();
    const int file = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) return;
    const bool written = ::write(file, text.data(), text.size()) >= 0;
    const off_t size = ::lseek(file, 0, SEEK_END);
    ::close(file);
    if (written && std::cmp_greater(size, _maxBytes)) dropOlderHalf();
}

std::optional<std::string> BoundedLog::read() const {
    return files::readIfPresent(_path);
}

bool BoundedLog::exists() const {
    return files::exists(_path);
}

void BoundedLog::clear() const {
    makeFolder();
    files::write(_path, "", files::Access::OwnerOnly);
}

void BoundedLog::makeFolder() const {
    files::createFolders(std::filesystem::path(_path).parent_path());
}

void BoundedLog::dropOlderHalf() const {
    const std::string text = read().value_or("");
    // With a limit of 100 and a text of 120 bytes the search starts at 70, and what follows the
    // first line break from there is kept, so no line is cut.
    const size_t lineEnd = text.find('\n', text.size() - std::min<size_t>(text.size(), _maxBytes / 2));
    files::write(_path, lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1), files::Access::OwnerOnly);
}

}  // namespace kq::analytics
