/*
 * Turns text into SVG path data with FreeType, so that a picture needs no font when it is shown.
 * outline() opens a face on first use, splits the text into characters and has a Pen draw each
 * glyph at the current x, then move on by its advance. Glyphs are loaded in font units and scaled
 * only by the Pen. The baseline lies at y = 0, so capitals reach into negative y.
 */
#include "tools/pack/picture/Faces.h"

#include <fmt/format.h>
#include <ft2build.h>
#include <utf8proc.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace pack {
namespace {

/// Writes a glyph's outline as SVG path data.
struct Pen {
    void draw(FT_Outline& outline) {
        using Point = const FT_Vector*;
        // FreeType takes plain function pointers, so these lambdas capture nothing and get the Pen
        // back through the user pointer.
        const FT_Outline_Funcs steps = {[](Point to, void* pen) { return static_cast<Pen*>(pen)->add('M', {to}); },
                                        [](Point to, void* pen) { return static_cast<Pen*>(pen)->add('L', {to}); },
                                        [](Point via, Point to, void* pen) {
                                            return static_cast<Pen*>(pen)->add('Q', {via, to});
                                        },
                                        [](Point a, Point b, Point to, void* pen) {
                                            return static_cast<Pen*>(pen)->add('C', {a, b, to});
                                        }};
        FT_Outline_Decompose(&outline, &steps, this);
    }

    int add(char command, std::initializer_list<const FT_Vector*> points) {
        // A new contour closes the one before; the last one is closed by outline().
        if (command == 'M' && !path.empty()) path += 'Z';
        path += command;
        for (const FT_Vector* point : points) {
            // Font units grow upwards and SVG downwards, hence the minus. With scale 0.02 and x
            // 30, the point (500, 700) lands on (40, -14).
            const Pair at{x + point->x * scale, -point->y * scale};
            fmt::format_to(std::back_inserter(path), "{:.2f} {:.2f} ", at.x, at.y);
            // Control points count too. A curve stays within the hull of its points, so the box
            // may be larger than the ink but not smaller.
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        // Any other value would make FreeType stop the outline.
        return 0;
    }

    double scale;
    double x = 0;
    std::string path;
    // Start inside out, so that the first point sets both.
    Pair low{1e9, 1e9}, high{-1e9, -1e9};
};

}  // namespace

struct Faces::Face {
    // Must run before the library is released, since FT_Done_FreeType also discards the faces that
    // are still open.
    ~Face() { FT_Done_Face(handle); }
    FT_Face handle = nullptr;
};

Faces::Faces(std::filesystem::path artFolder) : _artFolder(std::move(artFolder)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw std::runtime_error("cannot start FreeType");
    _library.reset(library, FT_Done_FreeType);
}

Faces::~Faces() = default;

std::filesystem::path Faces::fileOf(const Json& face) const {
    // The value names both folder and file: "bold" leads to 700Bold/Baloo2_700Bold.ttf.
    static const std::map<std::string, std::string> weights = {{"regular", "400Regular"},
                                                               {"medium", "500Medium"},
                                                               {"semibold", "600SemiBold"},
                                                               {"bold", "700Bold"},
                                                               {"extrabold", "800ExtraBold"}};
    const std::string name = face.string("bold");
    if (const auto weight = weights.find(name); weight != weights.end()) {
        return _artFolder / fmt::format("@expo-google-fonts/baloo-2/{0}/Baloo2_{0}.ttf", weight->second);
    }
    if (name == "reading") return ZUMBO_READING_FACES "/Andika-Regular.ttf";
    if (name == "reading-bold") return ZUMBO_READING_FACES "/Andika-Bold.ttf";
    face.fail(fmt::format("there is no face \"{}\"; there are {}, reading, reading-bold", name,
                          fmt::join(keysOf(weights), ", ")));
}

Faces::Line Faces::outline(const Json& face, const Json& text, double size) {
    auto& loaded = _faces[face.string("bold")];
    if (!loaded) {
        auto opened = std::make_unique<Face>();
        const auto file = fileOf(face);
        if (FT_New_Face(_library.get(), file.c_str(), 0, &opened->handle)) text.fail("cannot read " + file.string());
        // Stored only once the file is open, so a failed attempt leaves the entry empty and the
        // next call tries again.
        loaded = std::move(opened);
    }
    const FT_Face handle = loaded->handle;
    // Font units to points: size 24 in a face of 1000 units per em gives 0.024.
    Pen pen{size / handle->units_per_EM};
    for (const auto& [letter, code] : charactersOf(text.text())) {
        // Glyph index 0 means that the face lacks the character; without this test its placeholder
        // glyph would be drawn.
        if (!FT_Get_Char_Index(handle, code) || FT_Load_Char(handle, code, FT_LOAD_NO_SCALE)) {
            text.fail(fmt::format("the face has no \"{}\"", letter));
        }
        pen.draw(handle->glyph->outline);
        pen.x += handle->glyph->advance.x * pen.scale;
    }
    // Overwrites the glyph slot, so it has to follow the loop. The top of a flat capital above the
    // baseline serves as the height of capitals.
    FT_Load_Char(handle, 'H', FT_LOAD_NO_SCALE);
    const double capHeight = handle->glyph->metrics.horiBearingY * pen.scale;
    // Text of spaces alone has a width but no points, and the Pen's limits would still hold their
    // starting values.
    if (pen.path.empty()) return {"", pen.x, capHeight};
    return {pen.path + 'Z', pen.x, capHeight, {pen.low, pen.high - pen.low}};
}

std::vector<std::pair<std::string, int>> charactersOf(std::string_view text) {
    std::vector<std::pair<std::string, int>> characters;
    while (!text.empty()) {
        utf8proc_int32_t code = 0;
        // utf8proc returns a negative length for invalid bytes; taking at least one byte keeps the
        // loop moving. "bé" gives "b" and then the two bytes of "é" with code 233.
        const auto length = std::max<utf8proc_ssize_t>(
            1, utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &code));
        characters.emplace_back(text.substr(0, length), code);
        text.remove_prefix(length);
    }
    return characters;
}

}  // namespace pack
