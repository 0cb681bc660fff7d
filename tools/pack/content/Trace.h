#pragma once

#include "tools/pack/Json.h"

namespace pack::content {

/// An item's "tracing" document, from its "trace". The source's points lie in a box of [width, height], with y down as
/// in SVG; the box is the picture's unless the source has its own.
Json compileTrace(const Json& source, const Json& pictureSize);

/// The "tracing" document of a picture of parts drawn in an SVG file beside the source, read from the same paths as
/// the pictures: a point deep inside each group that "parts" names, numbered from "first" (1) in that order, and for
/// each of the "regions" (lists of part names) a path of the numbers of its parts.
Json compilePartsTrace(const Json& source);

}  // namespace pack::content
