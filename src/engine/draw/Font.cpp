#include "engine/draw/Font.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/draw/Label.h"

namespace engine {
namespace {

/// Beyond this many fonts, those that nothing uses are dropped.
constexpr std::size_t roomyFontCount = 24;

/// Keeps layouts sane when there is no font at all.
class BlankFont final : public Font {
public:
    float getBaselineDrop() const override { return 0.35f; }
    bool has(char32_t) override { return true; }
    GlyphMetrics measure(char32_t) override { return {0.5f, {0.05f, 0, 0.4f, 0.7f}}; }
    GlyphImage getImage(char32_t, const GlyphStyle&) override { return {}; }
};

/// A font that is named early and opened when it is first needed.
struct NamedFont {
    std::string file;
    std::shared_ptr<Font> font;

    const std::shared_ptr<Font>& get() {
        if (!font && !file.empty()) font = Font::load(file);
        return font;
    }
};

struct FontCache {
    std::unordered_map<std::string, std::shared_ptr<Font>> byPath;
    NamedFont standard;
    NamedFont fallback;
};

}  // namespace

std::shared_ptr<Font> Font::load(std::string_view file, Vec2 imageOffset) {
    const std::string path = files::resolve(file);
    if (path.empty()) {
        missing::report("font", file);
        return nullptr;
    }
    const bool isBitmap = path.ends_with(".fnt");
    const std::string key =
        isBitmap && imageOffset != Vec2() ? fmt::format("{}@{},{}", path, imageOffset.x, imageOffset.y) : path;
    auto& loaded = shared<FontCache>().byPath;
    if (const auto found = loaded.find(key); found != loaded.end()) return found->second;

    std::string bytes = files::readIfPresent(path).value_or("");
    const auto font = isBitmap ? openBitmapFont(bytes, path, imageOffset) : openOutlineFont(std::move(bytes));
    if (!font) {
        missing::reportDamaged("font", file, "it cannot be read");
        return nullptr;
    }
    if (loaded.size() >= roomyFontCount)
        std::erase_if(loaded, [](auto& entry) { return entry.second.use_count() == 1; });
    return loaded[key] = font;
}

std::shared_ptr<Font> Font::standard() {
    const auto& font = shared<FontCache>().standard.get();
    return font ? font : std::make_shared<BlankFont>();
}

std::shared_ptr<Font> Font::fallback() {
    return shared<FontCache>().fallback.get();
}

void fonts::setDefault(std::string file) {
    shared<FontCache>().standard = {std::move(file)};
}

void fonts::setFallback(std::string file) {
    shared<FontCache>().fallback = {std::move(file)};
}

}  // namespace engine
