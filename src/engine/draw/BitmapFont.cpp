/*
 * Reads a font's text description line by line, then answers for glyph metrics, images and kerning
 * from the tables it filled. openBitmapFont() hands out a font only after read() has succeeded.
 * Sizes in the text are page pixels; glyph boxes and advances are divided by `_em` while reading,
 * kerning and line measures only when asked for. A glyph's image is a texture that cuts its
 * rectangle out of the page when its pixels are wanted.
 */
#include <charconv>

#include "engine/draw/Bitmap.h"
#include "engine/draw/Font.h"

namespace engine {
namespace {

/// A line of a BMFont text file: a word, then pairs such as x=12 and file="page.png".
struct Record {
    std::string_view line;

    bool is(std::string_view word) const { return line.substr(0, line.find(' ')) == word; }

    std::string_view text(std::string_view key) const {
        // The leading space keeps a key from matching the tail of a longer one: `id` is not found
        // in `grid=4`.
        const std::string start = fmt::format(" {}=", key);
        const std::size_t at = line.find(start);
        if (at == std::string_view::npos) return {};
        const std::string_view rest = line.substr(at + start.size());
        // In `"a.png"` the closing quote is at 6, so 5 characters are taken. With no closing
        // quote, all that follows the opening one is.
        return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find(' '));
    }

    int number(std::string_view key) const {
        // Absent or unreadable numbers come out as 0, others within 16777216 either way, which a
        // float still holds exactly.
        constexpr int limit = 1 << 24;
        const std::string_view digits = text(key);
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return std::clamp(value, -limit, limit);
    }
};

/// A font whose characters are pictures, in the BMFont text format.
class BitmapFont final : public Font {
public:
    explicit BitmapFont(Vec2 imageOffset) : _imageOffset(imageOffset) {}

    bool read(std::string_view text, const std::string& path) {
        // The order of lines matters: a character is refused unless its page and the line height
        // came before it, and one refusal fails the whole font.
        for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
            end = std::min(text.find('\n', start), text.size());
            const Record record{text.substr(start, end - start)};
            if (record.is("info")) _em = std::abs(record.number("size"));
            if (record.is("common")) readCommon(record);
            if (record.is("page")) {
                const std::string page = std::filesystem::path(path).replace_filename(record.text("file"));
                _pages[record.number("id")] = textures::get(page);
            }
            if (record.is("char") && !readCharacter(record)) return false;
            if (record.is("kerning"))
                _kerning[{record.number("first"), record.number("second")}] = record.number("amount");
        }
        return !_glyphs.empty();
    }

    float getNativeSize() const override { return _em / _scale; }
    float getLineHeight() const override { return _lineHeight / _em; }
    // From the middle of the line down to the baseline: with a base of 26, a line height of 32 and
    // an em of 32, (26 - 16) / 32 = 0.3125.
    float getBaselineDrop() const override { return (_base - _lineHeight / 2) / _em; }
    bool has(char32_t character) override { return _glyphs.contains(character); }
    GlyphMetrics measure(char32_t character) override { return glyphOf(character).metrics; }

    float getKerning(char32_t left, char32_t right) override {
        const auto found = _kerning.find({left, right});
        return found == _kerning.end() ? 0 : found->second / _em;
    }

    GlyphImage getImage(char32_t character, const GlyphStyle& style) override {
        return style.outline > 0 ? GlyphImage{} : glyphOf(character).image;
    }

private:
    struct Glyph {
        GlyphMetrics metrics;
        GlyphImage image;
    };

    Glyph glyphOf(char32_t character) const {
        const auto found = _glyphs.find(character);
        return found == _glyphs.end() ? Glyph{} : found->second;
    }

    void readCommon(const Record& record) {
        _lineHeight = record.number("lineHeight");
        _base = record.number("base");
        // Without a size from an earlier `info` line, the line height serves as the em.
        if (_em == 0) _em = _lineHeight;
    }

    bool readCharacter(const Record& record) {
        const TextureRef page = _pages[record.number("page")];
        const int left = record.number("x") + static_cast<int>(_imageOffset.x);
        const int top = record.number("y") + static_cast<int>(_imageOffset.y);
        const int width = record.number("width"), height = record.number("height");
        // Also guards the divisions by `_em` below.
        if (!page || _lineHeight <= 0 || _em <= 0) return false;
        // Bounds the memory a glyph can ask for. Its position is not checked, as getPixel() gives
        // clear pixels beyond the page. An empty glyph, such as a space, passes.
        if (width < 0 || height < 0 || width > page->getPixelWidth() || height > page->getPixelHeight()) return false;

        const auto painter = [=] {
            const auto source = page->getBitmap();
            auto picture = std::make_shared<Bitmap>(width, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) picture->setPixel(x, y, source->getPixel(left + x, top + y));
            }
            return picture;
        };
        // `yoffset` runs down from the top of the line, the box up from the baseline: base 26,
        // offset 4 and height 20 put the lower edge 2 pixels above it.
        const Vec2 corner{record.number("xoffset"), _base - record.number("yoffset") - height};
        const Rect box{corner / _em, Size{width, height} / _em};
        // Cut out again whenever it is asked, so that the page's decoded pixels go once its glyphs are in the
        // renderer, as a sheet's go once its frames are.
        _glyphs[record.number("id")] = {
            {record.number("xadvance") / _em, box},
            {std::make_shared<Texture>(width, height, _scale, painter, Texture::Pixels::Remade, page), box}};
        return true;
    }

    const Vec2 _imageOffset;
    float _scale = textures::getContentScale();
    // In pixels of the pages.
    float _em = 0;
    float _lineHeight = 0;
    float _base = 0;
    std::map<int, TextureRef> _pages;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, int> _kerning;
};

}  // namespace

std::shared_ptr<Font> openBitmapFont(std::string_view text, const std::string& path, Vec2 imageOffset) {
    auto font = std::make_shared<BitmapFont>(imageOffset);
    return font->read(text, path) ? font : nullptr;
}

}  // namespace engine
