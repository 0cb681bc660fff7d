/*
 * Opens the configured store pages, shows and hides the busy indicator, and keeps the shared
 * sprite sheets loaded when unused textures are dropped.
 */
#include "core/kqhelper/Utils.h"

#include "core/widgets/KQIndicator.h"
#include "engine/Files.h"
#include "engine/draw/Texture.h"
#include "platform/Config.h"
#include "platform/Platform.h"

using namespace engine;

namespace kqhelper::utils {

void showWordsStore() {
    platform::launcher().openUrl(platform::config().links.wordsStore);
}

void showTalesStore() {
    platform::launcher().openUrl(platform::config().links.talesStore);
}

void showLettersStore() {
    platform::launcher().openUrl(platform::config().links.lettersStore);
}

void showWaitView() {
    KQIndicator::hide();
    KQIndicator::show();
}

void deleteWaitView() {
    KQIndicator::hide();
}

void loadSharedSpriteSheets() {
    // Frames and files share their names, so a package may hold these pictures either way.
    for (const char* sheet : {"ui/ui.plist", "ui_alpha/ui_alpha.plist"}) {
        // Each sheet is tested by itself, so a package may hold both, one or neither.
        if (files::exists(sheet)) textures::addSheet(sheet);
    }
}

void purgeCachedData() {
    textures::dropUnused();
    // Comes after the drop, so that a shared sheet which nothing used at that moment is there
    // again.
    loadSharedSpriteSheets();
}

void bringWindowsToFront() {}

}  // namespace kqhelper::utils
