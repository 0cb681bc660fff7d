// Where downloaded and saved things lie in the data folder. Every path is absolute, and a folder's ends in "/".
#pragma once

#include <string>

namespace kq::paths {

/// The main database: the curriculum, the user and the list of children.
std::string mainDatabase();

/// The folder of the downloaded archives.
std::string archives();
/// The downloaded archive of an activity, named by the last segment of its address. Empty when that is no file name.
std::string activityArchive(const std::string& url);
std::string gameArchive(int gameId);

/// The folder that holds every unpacked activity.
std::string extracted();
std::string extractedActivity(int activityId);

/// The folder of the children's databases.
std::string profiles();
std::string profileDatabase(int profileId);
/// Keeps progress that a full disk refused, until it is stored.
std::string unsavedProgress();

}  // namespace kq::paths
