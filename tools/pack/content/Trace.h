#pragma once

#include "tools/pack/Json.h"

namespace pack::content {

/// An item's "tracing" document, from its "trace". The source's points lie in a box of [width, height], with y down as
/// in SVG; the box is the picture's unless the source has its own.
Json compileTrace(const Json& source, const Json& pictureSize);

/// The source with its "art" taken from the picture: "art" names a member of the picture that holds SVG path data,
/// which becomes the trace's "paths", so that the dots lie on what the picture draws. A source without it is returned
/// as it is.
Json withPathsOfArt(const Json& source, const Json& picture);

/// The source with its "centres" taken from the picture: "centres" names a member of the picture that holds a list
/// of SVG path data, one for each part that the picture draws, and each part's point is the middle of its bounds.
/// The points come first, numbered in the list's order.
Json withCentresOfArt(const Json& source, const Json& picture);

/// The "tracing" document of a picture of parts drawn in an SVG file beside the source, read from the same paths as
/// the pictures: a point deep inside each group that "parts" names, numbered from "first" (1) in that order, and for
/// each of the "regions" (lists of part names) a path of the numbers of its parts. With "at": "middle" a part's point
/// is the middle of its box, where a picture of the part alone, cut with "crop", is centred, and the point deep inside
/// it has its number plus `insideOffset`. With "tray": [width, height], in the file's measures, the points are instead
/// where the parts, cut out, lie apart in a tray of that size, each by the middle of its box, in thousandths of the
/// tray: the places that the pieces of a picture to build start from.
Json compilePartsTrace(const Json& source);

constexpr int insideOffset = 100;

}  // namespace pack::content
