#include "games/framework/GameOptions.h"

namespace commongames {

bool readTrueOnly(const Json& options, const kit::Path& path, bool fallback) {
    const Json value = options.getChild(path);
    if (value.isNull()) return fallback;
    if (value.isBool()) return value.getBool(false);
    kit::detail::warnUnknownWord(path, value.toText(), {"true", "false"});
    return false;
}

}  // namespace commongames
