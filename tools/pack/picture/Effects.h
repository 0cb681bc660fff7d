#pragma once

#include <pugixml.hpp>

#include "tools/pack/Measure.h"

namespace pack {

/// Changes what has been painted in `group` as the picture asks: its colours, "outline", "shadow", "clip", "flip",
/// "rotate" and "opacity".
void applyEffects(pugi::xml_node group, const Json& picture, Pair size);

}  // namespace pack
