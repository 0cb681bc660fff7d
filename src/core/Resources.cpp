/*
 * Points the engine at the assets for one picture quality, with the search paths and scale set
 * before the sprite sheets load.
 */
#include "core/Resources.h"

#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Utils.h"
#include "engine/Files.h"
#include "engine/draw/Label.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/LayoutLoader.h"

using namespace engine;

void core::setUpResources() {
    const bool retina = kqhelper::device::isRetina();
    files::setSearchPaths(searchPathsFor(retina, files::writableFolder()));
    textures::setContentScale(retina ? 2 : 1);

    fonts::setDefault("fonts/default.ttf");
    fonts::setFallback("fonts/fallback.ttf");
    setLayoutTranslator(kqhelper::language::getDisplayTextForKey);
    kqhelper::utils::loadSharedSpriteSheets();
}

std::vector<std::string> core::searchPathsFor(bool retina, const std::string& dataFolder) {
    const std::string quality = retina ? "hdr" : "hd";
    // The quality is appended directly, so the data folder must end in a slash: "data/" gives
    // "data/hdr".
    return {"res", "fonts", "csb", "sounds", dataFolder, dataFolder + quality, quality};
}
