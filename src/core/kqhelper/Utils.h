#pragma once

#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Zip.h"

namespace kqhelper::utils {

/// Each opens the store page of a sister app.
void showWordsStore();
void showTalesStore();
void showLettersStore();

/// Loads the sprite sheets that every screen uses.
void loadSharedSpriteSheets();
/// Drops the textures that nothing uses, at once; the shared sprite sheets stay.
void purgeCachedData();

}  // namespace kqhelper::utils
