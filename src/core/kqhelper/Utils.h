#pragma once

#include <cstdint>
#include <string>

#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Zip.h"

namespace kqhelper::utils {

/// The local time of the seconds since 1970 in the strftime format, of at most 29 bytes; empty when it would be
/// longer.
std::string getStringTime(std::int64_t seconds, const std::string& format);

/// Each opens the store page of a sister app.
void showWordsStore();
void showTalesStore();
void showLettersStore();

/// Takes away any busy indicator and shows a new one on the running scene.
void showWaitView();
/// Takes the busy indicator away; nothing happens when none is shown.
void deleteWaitView();

/// Loads the sprite sheets that every screen uses.
void loadSharedSpriteSheets();
/// Drops the textures that nothing uses, at once; the shared sprite sheets stay.
void purgeCachedData();
/// Does nothing here: the app's window is raised only when a link is handed to the open app, by the listener that
/// takes the link, and no screen raises it on its own.
void bringWindowsToFront();

}  // namespace kqhelper::utils
