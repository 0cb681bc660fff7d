/*
 * Packs many drawings into one texture and writes the text that tells where each lies: a property
 * list for named frames, a font description for letters. Both kinds bring their boxes to whole
 * units, have arrange place them once at scale 1, and multiply corners and sizes by the scale of
 * each quality, so that the layouts agree. A font goes page by page, each page with a picture of
 * its own; its descriptions are written after the last page, since they state how many pages and
 * letters there are.
 */
#include "tools/pack/picture/Sheets.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

#include "tools/pack/Color.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

constexpr double gap = 2;

std::string escaped(std::string_view text) {
    std::string result;
    for (const char letter : text) result += letter == '&' ? "&amp;" : letter == '<' ? "&lt;" : std::string(1, letter);
    return result;
}

std::string frameEntry(const std::string& name, Pair corner, Pair size) {
    // Doubled braces come out as single ones: a corner of (2, 2) and a size of 64 by 32 give
    // "{{2,2},{64,32}}" as the frame. The colour rectangle is the whole frame, as nothing is
    // trimmed off.
    const std::string extent = fmt::format("{{{},{}}}", size.x, size.y);
    return fmt::format(
        "<key>{0}</key><dict><key>frame</key><string>{{{{{1},{2}}},{3}}}</string>"
        "<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
        "<key>sourceColorRect</key><string>{{{{0,0}},{3}}}</string><key>sourceSize</key><string>{3}</string></dict>\n",
        escaped(name), corner.x, corner.y, extent);
}

std::string plist(const std::string& entries, const fs::path& picture, Pair size) {
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\"><dict>\n<key>frames</key><dict>\n{}</dict>\n"
        "<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{{{},{}}}</string>"
        "<key>textureFileName</key><string>{}</string></dict>\n</dict></plist>\n",
        entries, size.x, size.y, escaped(picture.filename().string()));
}

/// One letter of a bitmap font, drawn from its start on the baseline.
struct Letter {
    int code;
    double advance;
    Drawing drawing;
};

std::vector<Letter> drawLetters(const std::string& characters, const Json& source, Faces& faces) {
    const std::string color = Color::of(source.at("color")).hex(), edge = Color::of(source.at("edge")).hex();
    const double size = source.at("size").number(), rim = size * 0.045, lip = size * 0.04;

    std::vector<Letter> letters;
    for (const auto& [text, code] : charactersOf(characters)) {
        const auto line = faces.outline(source["font"], Json(text).from(source.origin()), size);
        // The stroke is twice the rim wide, and half of it lies outside the outline. The 1 in the
        // extent makes up for what floor takes on the left: ink from 3.2, 50 wide, with a rim of
        // 4.5, gets a box from -2, 60 wide. It ends at 58, just past the rim's 57.7.
        const Pair corner{std::floor(line.ink.corner.x - rim), std::floor(line.ink.corner.y - rim)};
        const Pair extent{std::ceil(line.ink.size.x + 2 * rim + 1), std::ceil(line.ink.size.y + 2 * rim + lip + 1)};
        const std::string elements = fmt::format(
            "<g fill='{1}' stroke='{1}' stroke-width='{2}' stroke-linejoin='round'><path d='{0}'/>"
            "<path transform='translate(0 {3})' d='{0}'/></g><path fill='{4}' d='{0}'/>",
            line.path, edge, 2 * rim, lip, color);
        letters.push_back({code, std::round(line.width + rim), {elements, {corner, extent}}});
    }
    return letters;
}

/// The letters of each page: the first holds the plain ones and "letters", each further page a string of "more".
/// The app decodes a page only when it first draws one of its letters, so that letters which only some screens
/// write cost the others nothing.
std::vector<std::string> pagesOf(const Json& source) {
    std::string first = source["letters"].string("");
    // '~' is 126, so the counter stops at 127, the largest value that a signed char holds.
    for (char ascii = ' '; ascii <= '~'; ++ascii) first += ascii;
    std::vector<std::string> pages{first};
    if (const Json& more = source["more"]; !more.isNull()) {
        for (const Json& page : more.items()) pages.push_back(page.string());
    }
    return pages;
}

/// A page's picture: "bmfont.png" for the first, "bmfont-2.png" for the second.
fs::path pictureOf(const std::string& path, std::size_t page) {
    fs::path picture = fs::path(path).replace_extension(".png");
    if (page > 0) picture.replace_filename(fmt::format("{}-{}.png", picture.stem().string(), page + 1));
    return picture;
}

}  // namespace

Arrangement arrange(const std::vector<Pair>& sizes) {
    double area = 0, width = 0;
    for (const Pair& size : sizes) {
        area += (size.x + gap) * (size.y + gap);
        width = std::max(width, size.x + 2 * gap);
    }
    // At least the widest rectangle with a gap on both sides, so that a fresh row can hold
    // whichever comes next. Without rectangles the sheet is 2 by 2.
    width = std::max({width, gap, std::ceil(std::sqrt(area) * 1.1)});
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that rectangles of equal height keep the order in which they came.
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) { return sizes[i].y; });

    Arrangement result{{width, gap}, std::vector<Pair>(sizes.size())};
    Pair next{gap, gap};
    for (const std::size_t i : order) {
        // The sheet's height so far is the lower edge of its rows with a gap, which is where a new
        // row starts. Four squares of 10 get a width of 27, corners (2, 2), (14, 2), (2, 14) and
        // (14, 14), and a height of 26.
        if (next.x + sizes[i].x + gap > width) next = {gap, result.size.y};
        // Stored by the caller's index, not by the sorted one, so that corners match sizes.
        result.corners[i] = next;
        result.size.y = std::max(result.size.y, next.y + sizes[i].y + gap);
        next.x += sizes[i].x + gap;
    }
    return result;
}

void addSheet(const std::string& path, const std::map<std::string, Drawing>& frames, const Origin& origin,
              Bundle& out) {
    std::vector<Pair> sizes;
    for (const auto& [name, frame] : frames) {
        // A side below half a unit would round to 0, hence the least of 1.
        sizes.push_back({std::max(1.0, std::round(frame.box.size.x)), std::max(1.0, std::round(frame.box.size.y))});
    }
    const Arrangement sheet = arrange(sizes);
    // The layout is at scale 1 and is checked at double that, so a side may be 2048 at most.
    if (2 * std::max(sheet.size.x, sheet.size.y) > longestTextureSide)
        throw SourceError(origin, "this sheet is too full");
    const fs::path picture = fs::path(path).replace_extension(".sheet.png");
    for (const auto& [folder, scale] : qualities) {
        std::string entries;
        std::vector<Product> pngs;
        std::vector<Pair> corners;
        for (const auto& [name, frame] : frames) {
            // pngs.size() is the index of the current frame, as sizes was filled in the same order
            // of the map. It has to be read before this frame's PNG is pushed.
            corners.push_back(sheet.corners[pngs.size()] * scale);
            entries += frameEntry(name, corners.back(), sizes[pngs.size()] * scale);
            pngs.push_back(frame.raster(scale));
        }
        out.add(folder + path, Product::of(plist(entries, picture, sheet.size * scale), origin));
        out.add(folder + picture.string(), collage(sheet.size * scale, pngs, corners, origin));
    }
}

void addBitmapFont(const std::string& path, const Json& source, Faces& faces, Bundle& out) {
    source.allowOnly({"font", "size", "color", "edge", "letters", "more"});
    struct Page {
        std::vector<Letter> letters;
        Arrangement sheet;
    };
    std::vector<Page> pages;
    std::size_t count = 0;
    for (const std::string& characters : pagesOf(source)) {
        // The reference holds only until the next page is added.
        Page& page = pages.emplace_back(drawLetters(characters, source, faces));
        std::vector<Pair> sizes;
        for (const Letter& letter : page.letters) sizes.push_back(letter.drawing.box.size);
        page.sheet = arrange(sizes);
        if (std::max(page.sheet.size.x, page.sheet.size.y) > longestTextureSide / 2)
            throw SourceError(source.origin(), "these letters are too many for one page");
        count += page.letters.size();

        Drawing picture{"", {{}, page.sheet.size}, source.origin()};
        for (std::size_t i = 0; i < page.letters.size(); ++i)
            picture.elements += page.letters[i].drawing.placed(page.sheet.corners[i]);
        picture.addTo(out, pictureOf(path, pages.size() - 1).string());
    }

    // The baseline's distance from the top of a line: 90 at size 100.
    const double size = source["size"].number(), base = std::round(size * Faces::ascent);
    for (const auto& [folder, scale] : qualities) {
        std::string text = fmt::format(
            "info face=\"Zumbo\" size={} unicode=1 padding=0,0,0,0 spacing=0,0\n"
            "common lineHeight={} base={} scaleW={} scaleH={} pages={} packed=0\n",
            size * scale, std::round(size * Faces::lineHeight) * scale, base * scale, pages[0].sheet.size.x * scale,
            pages[0].sheet.size.y * scale, pages.size());
        for (std::size_t page = 0; page < pages.size(); ++page)
            text += fmt::format("page id={} file=\"{}\"\n", page, pictureOf(path, page).filename().string());
        text += fmt::format("chars count={}\n", count);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const auto& [letters, sheet] = pages[page];
            for (std::size_t i = 0; i < letters.size(); ++i) {
                const Pair corner = sheet.corners[i] * scale, extent = letters[i].drawing.box.size * scale;
                // The box's corner is measured from the baseline, but the font's offset from the
                // top of the line, so the base is added: a letter that starts 76 above a baseline
                // at 90 gets 14.
                const Pair offset = (letters[i].drawing.box.corner + Pair{0, base}) * scale;
                text += fmt::format(
                    "char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page={} chnl=15\n",
                    letters[i].code, corner.x, corner.y, extent.x, extent.y, offset.x, offset.y,
                    letters[i].advance * scale, page);
            }
        }
        out.add(folder + path, Product::of(text, source.origin()));
    }
}

}  // namespace pack
