/*
 * Builds the paths under the writable folder for archives, unpacked activities and images, and
 * passes the unpacking on to kqhelper. The folder getters create their folder on each call, while
 * an archive's path and an activity's own subfolder are only spelled out. Both unpackers turn away
 * an archive path without a slash or backslash before kqhelper sees it.
 */
#include "devtools/ZipUtils.h"

#include <fmt/format.h>

#include "core/kqhelper/String.h"
#include "core/kqhelper/Zip.h"
#include "engine/Files.h"

using namespace engine;

namespace tw {
namespace {

std::string madeFolder(std::string_view name) {
    std::string path = files::writableFolder().append(name);
    files::createFolders(path);
    return path;
}

}  // namespace

std::string ZipUtils::getZipPath() {
    return madeFolder("zips/");
}

std::string ZipUtils::getConfigPath(const network::api::Activity& activity) {
    std::string root = madeFolder("games/");
    return isUnset(activity) ? root : fmt::format("{}ac_{:05}/", root, activity.id);
}

std::string ZipUtils::getIconsPath() {
    return madeFolder("images/");
}

std::string ZipUtils::getArchivePath(int activityId) {
    // The id is padded to five digits but never cut: 42 gives ac_00042.zip and 123456 gives
    // ac_123456.zip.
    return fmt::format("{}zips/ac_{:05}.zip", files::writableFolder(), activityId);
}

std::string ZipUtils::getFilenameFromURL(const std::string& url, bool withExtension) {
    std::string name = kqhelper::string::filenameFromUrl(url);
    return withExtension ? name : kqhelper::string::filenameWithoutExtension(name);
}

std::string ZipUtils::getBasenameFromURL(const std::string& path) {
    // Without a separator find_last_of returns npos, which the minimum turns into the full length.
    return path.substr(0, std::min(path.find_last_of("/\\"), path.size()));
}

bool ZipUtils::unzip(const std::string& archive, const std::string& folder) {
    return archive.find_first_of("/\\") != std::string::npos && kqhelper::utils::unzip(archive, folder);
}

void ZipUtils::unzipAsync(const Owner& owner, const std::string& archive, const std::string& folder,
                          std::function<void(bool)> done) {
    // The refused path goes through an empty job whose own result is ignored, so done gets false.
    if (archive.find_first_of("/\\") == std::string::npos) {
        // Still reported later, as every result is.
        kqhelper::utils::unzipAsync(owner, kqhelper::utils::UnzipList{}, [done](bool) { done(false); });
        return;
    }
    kqhelper::utils::unzipReplacingAsync(owner, archive, folder, std::move(done));
}

}  // namespace tw
