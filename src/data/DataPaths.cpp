/*
 * Joins the paths of databases and downloads onto the writable folder as plain text; nothing here
 * creates a folder or checks that a file exists.
 */
#include "data/DataPaths.h"

#include "core/kqhelper/String.h"
#include "engine/Files.h"

using namespace engine;

namespace kq::paths {

std::string mainDatabase() {
    return files::writableFolder() + "db.sqlite";
}

std::string archives() {
    return files::writableFolder() + "activities/";
}

std::string activityArchive(const std::string& url) {
    const std::string name = kqhelper::string::filenameFromUrl(url);
    // The name comes from an address, so it has to be a plain file name: ".", "..", a slash or a
    // null character could lead outside the archives folder or cut the path short.
    const bool isFileName = !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
                            name.find('\0') == std::string::npos;
    return isFileName ? archives() + name : std::string();
}

std::string gameArchive(int gameId) {
    return fmt::format("{}game_{}.zip", archives(), gameId);
}

std::string extracted() {
    return files::writableFolder() + "extract/";
}

std::string extractedActivity(int activityId) {
    return fmt::format("{}{}/", extracted(), activityId);
}

std::string profiles() {
    return files::writableFolder() + "profile/";
}

std::string profileDatabase(int profileId) {
    return fmt::format("{}profile_{}.sqlite", profiles(), profileId);
}

std::string unsavedProgress() {
    return profiles() + "unsaved.spare";
}

}  // namespace kq::paths
