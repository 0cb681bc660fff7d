#pragma once

#include "tools/pack/Json.h"

namespace pack::content {

/// An item's "tracing" document, from its "trace". The source's points lie in a box of [width, height], with y down as
/// in SVG; the box is the picture's unless the source has its own.
Json compileTrace(const Json& source, const Json& pictureSize);

}  // namespace pack::content
