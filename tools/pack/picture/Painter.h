#pragma once

#include <optional>
#include <pugixml.hpp>

#include "tools/pack/Library.h"
#include "tools/pack/picture/ArtSets.h"
#include "tools/pack/picture/Drawing.h"
#include "tools/pack/picture/Faces.h"

namespace pack {

/// Turns a picture's source into one plain SVG.
class Painter {
public:
    Painter(const Library& library, const std::filesystem::path& artFolder);

    /// `size` serves where the source itself names none, ahead of its template's.
    Drawing draw(const Json& source, std::optional<Pair> size = {});
    /// The source as an object: a string is SVG, the path of a picture, or the name of a piece of art.
    static Json spelledOut(const Json& source);

    Faces& faces() { return _faces; }

private:
    /// Paints with the top left corner at (0, 0), and gives the size. Percent sizes are shares of `whole`.
    Pair paint(pugi::xml_node parent, const Json& picture, Pair whole);
    Json resolve(const Json& source, std::optional<Pair> size, Pair whole) const;
    Pair naturalSize(const Json& picture);
    void paintMember(pugi::xml_node parent, const Json& picture, const std::string& key, Box room);
    void paintLayer(pugi::xml_node parent, const Json& source, Pair canvas);
    void paintFile(pugi::xml_node parent, const Json& picture, Box room);
    /// Gives the size that the picture has by itself.
    Pair paintNamed(pugi::xml_node parent, const Json& source, Box room);
    void paintText(pugi::xml_node parent, const Json& picture, Box room);
    /// Makes plain SVG of what an author wrote below `root`: our colours, <art> and <text>.
    void finishSvg(pugi::xml_node root, const Origin& origin);
    void replaceArt(pugi::xml_node element, const Origin& origin);
    void replaceText(pugi::xml_node element, const Origin& origin);

    const Library& _library;
    ArtSets _art;
    Faces _faces;
    int _depth = 0;
};

}  // namespace pack
