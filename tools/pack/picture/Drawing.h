#pragma once

#include <string>
#include <vector>

#include "tools/pack/Measure.h"
#include "tools/pack/Product.h"

namespace pack {

/// A finished picture: plain SVG that needs no other file, and the box of it that is shown.
struct Drawing {
    std::string elements;
    Box box;
    Origin origin;

    /// A PNG, or a JPEG when `path` says so, with `scale` pixels a point.
    Product raster(double scale, std::string_view path = "") const;
    /// Adds "hd/<path>" and "hdr/<path>".
    void addTo(Bundle& out, const std::string& path) const;
    /// Adds the picture under a path made from its content, and gives that path.
    std::string addTo(Bundle& out) const;

    /// Elements that show the picture with its top left corner at `corner`.
    std::string placed(Pair corner, double scale = 1) const;
    /// The same picture in the smallest box of whole points that holds its ink.
    Drawing trimmed() const;
};

/// The folders of the two picture qualities, with their pixels a point.
constexpr std::pair<const char*, int> qualities[] = {{"hd/", 1}, {"hdr/", 2}};

/// One PNG with the PNGs `frames` at `corners`, in pixels. Each is ringed by a copy of its edge, so that it keeps its
/// colour up to the edge when it is drawn scaled.
Product collage(Pair size, std::vector<Product> frames, std::vector<Pair> corners, Origin origin);

}  // namespace pack
