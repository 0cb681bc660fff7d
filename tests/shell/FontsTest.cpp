#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/Files.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Font.h"
#include "tools/play/Session.h"

using engine::Color;
using engine::Font;

namespace {

/// Every letter of Vietnamese with the plain letter under its marks.
struct Family {
    char32_t plain;
    std::u32string marked;
};
const Family vietnamese[] = {
    {U'a', U"àáảãạăằắẳẵặâầấẩẫậ"},
    {U'e', U"èéẻẽẹêềếểễệ"},
    {U'i', U"ìíỉĩị"},
    {U'o', U"òóỏõọôồốổỗộơờớởỡợ"},
    {U'u', U"ùúủũụưừứửữự"},
    {U'y', U"ỳýỷỹỵ"},
    {U'd', U"đ"},
    {U'A', U"ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ"},
    {U'E', U"ÈÉẺẼẸÊỀẾỂỄỆ"},
    {U'I', U"ÌÍỈĨỊ"},
    {U'O', U"ÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ"},
    {U'U', U"ÙÚỦŨỤƯỪỨỬỮỰ"},
    {U'Y', U"ỲÝỶỸỴ"},
    {U'D', U"Đ"},
};

/// Every face that the app writes with: the outline fonts under all their names, and the bitmap fonts.
std::vector<std::string> everyFont() {
    std::vector<std::string> fonts;
    const std::string folder = std::filesystem::path(engine::files::resolve("fonts/default.ttf")).parent_path();
    for (const std::string& path : engine::files::list(folder)) {
        if (path.ends_with(".ttf") || path.ends_with(".otf"))
            fonts.push_back("fonts/" + path.substr(folder.size() + 1));
    }
    for (int n = 1; n <= 4; ++n) fonts.push_back(fmt::format("bmfonts/font_{}/bmfont.fnt", n));
    return fonts;
}

/// How many of a glyph's pixels are near each of its two colours, the face and the edge.
std::pair<int, int> faceAndEdge(const engine::GlyphImage& image) {
    const auto bitmap = image.texture->getBitmap();
    int face = 0, edge = 0;
    for (const Color pixel : bitmap->getPixels()) {
        if (pixel.a < 250) continue;
        (pixel.r + pixel.g + pixel.b > 600 ? face : edge) += 1;
    }
    return {face, edge};
}

// A face that lacks a letter leaves it to the thin fallback, which has no edge: "mười tám" read "m  i t m" on the sea.
TEST(Fonts, EveryFaceDrawsEveryLetterOfVietnameseAsItDrawsItsPlainLetters) {
    play::Session app;
    for (const std::string& file : everyFont()) {
        const auto font = Font::load(file);
        ASSERT_NE(font, nullptr) << file;
        const bool bitmap = font->getNativeSize() > 0;
        for (const auto& [plain, marked] : vietnamese) {
            const engine::GlyphMetrics base = font->measure(plain);
            const auto [baseFace, baseEdge] =
                bitmap ? faceAndEdge(font->getImage(plain, {.pixelsPerEm = 128})) : std::pair{0, 0};
            for (const char32_t letter : marked) {
                const auto name = fmt::format("{} U+{:04X}", file, static_cast<int>(letter));
                ASSERT_TRUE(font->has(letter)) << name;
                const engine::GlyphMetrics drawn = font->measure(letter);
                // The marks stand above or below the plain letter, which keeps its size.
                EXPECT_GE(drawn.ink.size.width, base.ink.size.width * 0.9f) << name;
                EXPECT_GE(drawn.ink.size.height, base.ink.size.height * 0.95f) << name;
                EXPECT_GE(drawn.advance, base.advance * 0.9f) << name;
                if (!bitmap) continue;
                const auto [face, edge] = faceAndEdge(font->getImage(letter, {.pixelsPerEm = 128}));
                EXPECT_GE(face, baseFace * 0.9) << name;
                EXPECT_GE(edge, baseEdge * 0.9) << name;
            }
        }
    }
}

}  // namespace
