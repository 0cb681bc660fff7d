#pragma once

#include <functional>
#include <string>

#include "devtools/ContentServer.h"

namespace tw {

/// The folders in which the developer test screens keep archives and what they unpack, apart from the lessons'.
class ZipUtils {
public:
    /// The data folder's "zips/", made when missing.
    static std::string getZipPath();
    /// The data folder's "games/" followed by "ac_00042/" for activity 42; the bare "games/" for an unset activity.
    /// Only "games/" is made here.
    static std::string getConfigPath(const network::api::Activity& activity);
    /// The data folder's "images/", made when missing.
    static std::string getIconsPath();
    /// Where the developer screens keep the archive of an activity: "zips/ac_00042.zip".
    static std::string getArchivePath(int activityId);

    /// The last segment of the address, without its query and, unless asked for, without its extension.
    static std::string getFilenameFromURL(const std::string& url, bool withExtension);
    /// What lies before the last "/" or "\"; the whole path when it has neither.
    static std::string getBasenameFromURL(const std::string& path);

    /// Unpacks the archive into the folder, which ends with "/". False for an archive path that names no folder, and
    /// for any failure; what was unpacked before it stays. No entry can leave the folder.
    static bool unzip(const std::string& archive, const std::string& folder);
    /// The same on a worker, except that the folder then holds the archive alone, and a refused archive leaves it as
    /// it was. The result comes on the UI thread, unless the owner is gone by then.
    static void unzipAsync(const engine::Owner& owner, const std::string& archive, const std::string& folder,
                           std::function<void(bool)> done);
};

}  // namespace tw
