#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/pack/Measure.h"

struct FT_LibraryRec_;

namespace pack {

/// Our typefaces: "regular", "medium", "semibold", "bold" and "extrabold" of the rounded face, and "reading" and
/// "reading-bold". Text in pictures is drawn from their outlines, so it never depends on the system's fonts.
class Faces {
public:
    /// A line of text with its start on the baseline at (0, 0), y pointing down.
    struct Line {
        std::string path;  ///< SVG path data
        double width = 0;
        double capHeight = 0;
        Box ink;
    };

    /// The height of a line and of its part above the baseline, in font sizes. They centre the capitals.
    static constexpr double lineHeight = 1.2, ascent = 0.9;

    explicit Faces(std::filesystem::path artFolder);
    ~Faces();

    /// `face` may be null, for "bold". Fails on a letter that the face lacks.
    Line outline(const Json& face, const Json& text, double size);

    std::filesystem::path fileOf(const Json& face) const;

private:
    struct Face;

    std::filesystem::path _artFolder;
    std::shared_ptr<FT_LibraryRec_> _library;
    std::map<std::string, std::unique_ptr<Face>> _faces;
};

/// The characters of a UTF-8 text, each with its code point.
std::vector<std::pair<std::string, int>> charactersOf(std::string_view text);

}  // namespace pack
