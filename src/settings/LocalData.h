#pragma once

namespace settings {

/// Deletes the downloaded and the unpacked lessons, and leaves their folders empty.
void clearDownloads();
/// Also deletes the main database, so that the next start fetches the course again. The children's files stay.
void resetLocalData();
/// Ends the app in half a second, and takes every touch until then.
void quitSoon();

}  // namespace settings
