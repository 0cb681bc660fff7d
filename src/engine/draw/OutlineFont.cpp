/*
 * Reads scalable fonts through FreeType, measures their glyphs in ems and paints them as white
 * pictures with coverage as alpha. openOutlineFont() wraps the file's bytes in a Face and gives it
 * to an OutlineFont, which caches metrics by character and pictures by character and style. A
 * picture gets its size and place at once, but its pixels only when its texture calls the painter.
 * The face has a single glyph slot that each load overwrites, so measuring and painting both load
 * first and finish with the slot before anything else is loaded.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "engine/draw/Bitmap.h"
#include "engine/draw/Font.h"

namespace engine {
namespace {

/// FreeType counts in sixty-fourths of a pixel, and scales by fractions of 65536.
constexpr float subpixels = 64, fixedOne = 65536;
/// When a font's glyph pictures pass this many pixels they are all made afresh.
constexpr std::size_t imageBudget = 3 << 20;
/// No sound glyph reaches further from its pen.
constexpr Rect plausibleInk{-2, -2, 6, 5};

/// An open font file. Glyph pictures share it, since they are painted late.
class Face {
public:
    explicit Face(std::string bytes) : _bytes(std::move(bytes)) {
        if (FT_Init_FreeType(&_library) != 0) return;
        // FreeType reads from these bytes for as long as the face is open and makes no copy, so
        // _bytes must stay unchanged. If opening fails, _face stays null and isUsable() tells.
        FT_New_Memory_Face(_library, reinterpret_cast<const FT_Byte*>(_bytes.data()), _bytes.size(), 0, &_face);
    }
    // A copy would point into the other's bytes and free the same library twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Closing the library closes its face too. The bytes are a member, so they are released only
    // after this has run.
    ~Face() { FT_Done_FreeType(_library); }

    // The other methods count on this having been checked: they use _face without a test, and
    // toEms() divides by units_per_EM.
    bool isUsable() const { return _face && FT_IS_SCALABLE(_face) && _face->units_per_EM > 0; }
    FT_UInt indexOf(char32_t character) const { return FT_Get_Char_Index(_face, character); }

    GlyphMetrics measure(FT_UInt glyph) const {
        if (!load(glyph)) return {};
        const FT_Glyph_Metrics& m = _face->glyph->metrics;
        // The bearing gives the top of the ink, with y upwards, so the bottom is the bearing less
        // the height.
        const Rect ink{toEms(m.horiBearingX), toEms(m.horiBearingY - m.height), toEms(m.width), toEms(m.height)};
        // Ink outside the plausible box is taken as empty while the advance is kept, so a damaged
        // glyph cannot ask for a huge picture.
        return {toEms(m.horiAdvance), plausibleInk.contains(ink) ? ink : Rect{}};
    }

    float kerning(char32_t left, char32_t right) const {
        FT_Vector shift{};
        if (FT_HAS_KERNING(_face)) FT_Get_Kerning(_face, indexOf(left), indexOf(right), FT_KERNING_UNSCALED, &shift);
        return toEms(shift.x);
    }

    /// White, with the coverage as alpha. `box` is in whole pixels from the pen's.
    std::shared_ptr<const Bitmap> paint(FT_UInt glyph, const GlyphStyle& style, const Rect& box) const {
        if (!load(glyph)) return nullptr;
        FT_Outline& outline = _face->glyph->outline;
        // From font units to sixty-fourths of a pixel, as a 16.16 fraction. With 2048 units to the
        // em and 32 pixels per em it comes to 65536, which is 1: a whole em becomes 2048
        // sixty-fourths, or 32 pixels.
        const FT_Fixed scale = std::lround(toEms(1) * style.pixelsPerEm * subpixels * fixedOne);
        const FT_Matrix matrix{scale, 0, 0, scale};
        FT_Outline_Transform(&outline, &matrix);
        // Moves the box's corner to the bitmap's origin and adds the quarter-pixel shift: quarter
        // 2 with a box from -1 gives 1.5 pixels, or 96.
        FT_Outline_Translate(&outline, (style.quarter / 4.f - box.minX()) * subpixels, -box.minY() * subpixels);

        auto bitmap = std::make_shared<Bitmap>(box.size.width, box.size.height, colors::white.withAlpha(0));
        cover(*bitmap, outline);
        // The outline in the slot has been scaled and moved by now, and coverBorder() copies it
        // from there, so this has to follow the transformations.
        if (style.outline > 0) coverBorder(*bitmap, style.outline);
        return bitmap;
    }

private:
    float toEms(FT_Pos units) const { return static_cast<float>(units) / _face->units_per_EM; }

    // Unhinted, so that text has the same shape and measures at every size.
    bool load(FT_UInt glyph) const {
        return FT_Load_Glyph(_face, glyph, FT_LOAD_NO_SCALE) == 0 && _face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    }

    void cover(Bitmap& bitmap, FT_Outline& outline) const {
        // Starts at zero, since FreeType draws into the buffer without clearing it.
        std::vector<unsigned char> coverage(bitmap.getPixels().size());
        FT_Bitmap target{};
        target.rows = bitmap.getHeight();
        // One byte per pixel. A positive pitch puts the top row first.
        target.width = target.pitch = bitmap.getWidth();
        target.buffer = coverage.data();
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Outline_Get_Bitmap(_library, &outline, &target);
        auto covered = coverage.begin();
        // Keeps the greater coverage, so that a border drawn after the glyph adds to it and never
        // thins it.
        for (Color& pixel : bitmap.getPixels()) pixel.a = std::max(pixel.a, *covered++);
    }

    /// Covers the loaded glyph, grown by the radius.
    void coverBorder(Bitmap& bitmap, float radius) const {
        FT_Stroker stroker = nullptr;
        FT_Glyph grown = nullptr;
        if (FT_Stroker_New(_library, &stroker) == 0 && FT_Get_Glyph(_face->glyph, &grown) == 0) {
            FT_Stroker_Set(stroker, radius * subpixels, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // Asks for the outer border, and on success replaces the copy in `grown` and frees the
            // old one. One FT_Done_Glyph() is thus enough either way, and it accepts null, as
            // FT_Stroker_Done() does.
            if (FT_Glyph_StrokeBorder(&grown, stroker, false, true) == 0) {
                cover(bitmap, reinterpret_cast<FT_OutlineGlyph>(grown)->outline);
            }
        }
        FT_Done_Glyph(grown);
        FT_Stroker_Done(stroker);
    }

    std::string _bytes;
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

/// A TrueType or OpenType font. Its own line box is ignored, since some faces leave room for whole other scripts.
class OutlineFont final : public Font {
public:
    explicit OutlineFont(std::shared_ptr<Face> face) : _face(std::move(face)) {
        const float capitalHeight = measure(U'H').ink.maxY();
        // Half the height of an H puts capitals in the middle of the line: 0.7 em gives 0.35. A
        // font without a usable H keeps the default.
        if (capitalHeight > 0) _baselineDrop = capitalHeight / 2;
    }

    float getBaselineDrop() const override { return _baselineDrop; }
    bool has(char32_t character) override { return glyphOf(character).index != 0; }
    GlyphMetrics measure(char32_t character) override { return glyphOf(character).metrics; }
    float getKerning(char32_t left, char32_t right) override { return _face->kerning(left, right); }

    GlyphImage getImage(char32_t character, const GlyphStyle& style) override {
        constexpr float precision = 16;
        // Packs the style into bit fields: two bits for the quarter, 18 for the outline and 20 for
        // the size, both in sixteenths of a pixel, then the character. Sizes 20.03 and 20.05 both
        // become 320 and share a picture. A value too large for its field would run into the next
        // one.
        const std::uint64_t key = std::uint64_t(character) << 40 | std::uint64_t(style.pixelsPerEm * precision) << 20 |
                                  std::uint64_t(style.outline * precision) << 2 | style.quarter;
        if (const auto found = _images.find(key); found != _images.end()) return found->second;
        if (_imagePixels > imageBudget) {
            _images.clear();
            _imagePixels = 0;
        }
        return _images[key] = makeImage(glyphOf(character), style);
    }

private:
    struct Glyph {
        FT_UInt index = 0;
        GlyphMetrics metrics;
    };

    const Glyph& glyphOf(char32_t character) {
        // Characters that the font lacks are remembered too, with index 0. References into the map
        // stay valid when it grows, so callers may hold the result.
        const auto [entry, isNew] = _glyphs.try_emplace(character);
        if (isNew) entry->second = {_face->indexOf(character), _face->measure(_face->indexOf(character))};
        return entry->second;
    }

    GlyphImage makeImage(const Glyph& glyph, const GlyphStyle& style) {
        const float em = style.pixelsPerEm, shift = style.quarter / 4.f;
        // A clear pixel all round lets the edges fade when the picture is filtered.
        const Rect ink = Transform{em, 0, 0, em, shift, 0}.apply(glyph.metrics.ink).inset(-style.outline - 1);
        const Vec2 corner{std::floor(ink.minX()), std::floor(ink.minY())};
        // At 20 pixels per em with quarter 2, ink from 0.05 to 0.55 em spans 1.5 to 11.5 pixels,
        // 0.5 to 12.5 with the margin, and so a box from 0 to 13.
        const Rect box{corner, {std::ceil(ink.maxX()) - corner.x, std::ceil(ink.maxY()) - corner.y}};
        _imagePixels += box.size.width * box.size.height;
        const auto painter = [face = _face, index = glyph.index, style, box] { return face->paint(index, style, box); };
        return {std::make_shared<Texture>(box.size.width, box.size.height, 1, painter),
                {(corner - Vec2{shift, 0}) / em, box.size / em}};
    }

    std::shared_ptr<Face> _face;
    float _baselineDrop = 0.35f;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, GlyphImage> _images;
    std::size_t _imagePixels = 0;
};

}  // namespace

std::shared_ptr<Font> openOutlineFont(std::string bytes) {
    auto face = std::make_shared<Face>(std::move(bytes));
    return face->isUsable() ? std::make_shared<OutlineFont>(std::move(face)) : nullptr;
}

}  // namespace engine
