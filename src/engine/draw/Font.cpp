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
    /// By path, and by what an outline font's file holds: the same face stands under many names, and is opened once.
    std::unordered_map<std::string, std::shared_ptr<Font>> loaded;
    NamedFont standard;
    NamedFont fallback;

    /// Drops the fonts that nothing else holds, under however many names the cache keeps each.
    void dropUnused() {
        std::unordered_map<const Font*, long> holders;
        for (const auto& [key, font] : loaded) holders.try_emplace(font.get(), font.use_count());
        for (const auto& [key, font] : loaded) --holders[font.get()];
        std::erase_if(loaded, [&](const auto& entry) { return holders[entry.second.get()] == 0; });
    }

    std::shared_ptr<Font> keep(std::initializer_list<std::string> names, std::shared_ptr<Font> font,
                               std::string_view file) {
        if (!font) {
            missing::reportDamaged("font", file, "it cannot be read");
            return nullptr;
        }
        if (loaded.size() >= roomyFontCount) dropUnused();
        for (const std::string& name : names) loaded[name] = font;
        return font;
    }
};

/// Not a path: it names no file.
std::string contentKey(std::string_view bytes) {
    return fmt::format("face {:x} {}", std::hash<std::string_view>{}(bytes), bytes.size());
}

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
    FontCache& cache = shared<FontCache>();
    if (const auto found = cache.loaded.find(key); found != cache.loaded.end()) return found->second;

    std::string bytes = files::readIfPresent(path).value_or("");
    if (isBitmap) return cache.keep({key}, openBitmapFont(bytes, path, imageOffset), file);
    std::string face = contentKey(bytes);
    if (const auto found = cache.loaded.find(face); found != cache.loaded.end())
        return cache.loaded[key] = found->second;
    return cache.keep({key, std::move(face)}, openOutlineFont(std::move(bytes)), file);
}

fonts::Opened fonts::open(std::string path) {
    std::string bytes = files::readIfPresent(path).value_or("");
    std::string face = contentKey(bytes);
    return {std::move(path), std::move(face), openOutlineFont(std::move(bytes))};
}

void fonts::adopt(Opened opened) {
    FontCache& cache = shared<FontCache>();
    if (!opened.font || cache.loaded.contains(opened.face)) return;
    cache.keep({std::move(opened.path), std::move(opened.face)}, std::move(opened.font), {});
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
