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
    const std::string quality = retina ? "hdr" : "hd";
    const std::string writable = files::writableFolder();
    files::setSearchPaths({"res", "fonts", "csb", "sounds", writable, writable + quality, quality});
    textures::setContentScale(retina ? 2 : 1);

    fonts::setDefault("fonts/default.ttf");
    fonts::setFallback("fonts/fallback.ttf");
    setLayoutTranslator(kqhelper::language::getDisplayTextForKey);
    kqhelper::utils::loadSharedSpriteSheets();
}
