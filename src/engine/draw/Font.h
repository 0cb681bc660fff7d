#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/Texture.h"

namespace engine {

/// A character's measures, in ems from the pen on the baseline.
struct GlyphMetrics {
    float advance = 0;
    /// Empty when it draws nothing.
    Rect ink;
};

/// How a character is wanted, in pixels.
struct GlyphStyle {
    float pixelsPerEm = 0;
    /// When above 0, the glyph is grown by this much.
    float outline = 0;
    /// How far right of a pixel's edge the pen stands, in quarters.
    int quarter = 0;
};

struct GlyphImage {
    TextureRef texture;
    /// In ems from the pen.
    Rect box;
};

/// A typeface at any size. All its measures are in ems.
class Font {
public:
    virtual ~Font() = default;

    /// Null when the file is missing or damaged, which is recorded. The offset, in pixels, moves where a bitmap
    /// font's characters are taken from its pages.
    static std::shared_ptr<Font> load(std::string_view file, Vec2 imageOffset = {});
    /// Never null: with no default font set, it measures every character alike and draws none.
    static std::shared_ptr<Font> standard();
    /// Null when none is set.
    static std::shared_ptr<Font> fallback();

    /// The size in points that a bitmap font was drawn for; 0 for an outline font.
    virtual float getNativeSize() const { return 0; }
    virtual float getLineHeight() const { return 1.2f; }
    /// How far the baseline lies below the middle of a line.
    virtual float getBaselineDrop() const = 0;
    virtual bool has(char32_t character) = 0;
    virtual GlyphMetrics measure(char32_t character) = 0;
    virtual float getKerning(char32_t /*left*/, char32_t /*right*/) { return 0; }
    virtual GlyphImage getImage(char32_t character, const GlyphStyle& style) = 0;
};

namespace fonts {

/// An outline font's file, opened away from the UI thread.
struct Opened {
    std::string path;
    /// What the file holds, by which the same face under another name is found.
    std::string face;
    /// Null when the file is missing or no font.
    std::shared_ptr<Font> font;
};

/// Any thread may call it.
Opened open(std::string path);
/// Takes in a font that open() opened, under its path and its face, as Font::load() would have, unless the cache
/// holds that face already.
void adopt(Opened opened);

}  // namespace fonts

// Each is null when the bytes are no such font.
std::shared_ptr<Font> openOutlineFont(std::string bytes);
/// The pages are looked for beside `path`.
std::shared_ptr<Font> openBitmapFont(std::string_view text, const std::string& path, Vec2 imageOffset = {});

}  // namespace engine
