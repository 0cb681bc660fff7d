#pragma once

#include "tools/pack/Library.h"
#include "tools/pack/Product.h"

namespace pack {

/// The MP3 of an effect or a piece of music.
Product synthesize(const Json& source, const Library& library);

}  // namespace pack
