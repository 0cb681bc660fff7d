#pragma once

#include "tools/pack/scene/Rig.h"

namespace pack {

/// Adds the packed animation of docs/formats.md at `path`, and its atlas beside it.
void compileAnimation(const std::string& path, const Json& source, const Library& library, Rigger& rigger, Bundle& out);

}  // namespace pack
