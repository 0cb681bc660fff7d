#pragma once

#include <map>

#include "tools/pack/picture/Drawing.h"
#include "tools/pack/picture/Faces.h"

// Many pictures in one: sprite sheets and bitmap fonts. Both are added under "hd/" and "hdr/", with a PNG beside.
namespace pack {

/// In pixels.
constexpr double longestTextureSide = 4096;

struct Arrangement {
    Pair size;
    std::vector<Pair> corners;
};

/// Rows of rectangles, the tallest first, with gaps between them, in a roughly square sheet.
Arrangement arrange(const std::vector<Pair>& sizes);

/// `path` is that of the ".plist"; the frames are by name.
void addSheet(const std::string& path, const std::map<std::string, Drawing>& frames, const Origin& origin, Bundle& out);

/// `path` is that of the ".fnt".
void addBitmapFont(const std::string& path, const Json& source, Faces& faces, Bundle& out);

}  // namespace pack
