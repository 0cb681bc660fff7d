/*
 * Renders the named assets offscreen and stacks the resulting pages into one PNG. Preview::draw
 * sorts the names by their ending: a layout becomes a page of its own at once, while animations
 * and pictures are gathered as tiles first and laid out on contact sheets afterwards. Studio holds
 * the engine with its settings, and its drawPage appends each finished page to `pages`, which draw
 * hands to the collage at the end. A name that fits nothing ends the run with an exception.
 */
#include "tools/pack/Preview.h"

#include <fmt/format.h>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/media/AnimationObject.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/TextWidget.h"
#include "tools/pack/Files.h"
#include "tools/pack/picture/Drawing.h"

using namespace engine;
namespace fs = std::filesystem;

namespace pack {
namespace {

constexpr engine::Color paper{150, 205, 235}, tileColor{176, 220, 243}, ink{35, 57, 91};
constexpr float captionHeight = 22, tileGap = 6;
constexpr int framesARow = 6;

/// One of the things on a contact sheet.
struct Tile {
    std::string caption;
    // Called only when the tile's page is drawn, so a long list of tiles holds no nodes yet.
    std::function<Node*()> make;
};

template <class T>
T* required(T* node, const std::string& name) {
    if (!node) throw std::runtime_error(fmt::format("\"{}\" is not there, or the engine refuses it", name));
    return node;
}

// Adds six tiles for each sequence, which later fill one row. An animation without sequences
// counts as a single one, named after its file.
void addFrames(const std::string& name, std::vector<Tile>& tiles) {
    const AnimationAsset* asset = required(AnimationAsset::create(name), name);
    AnimationSequences sequences = asset->getSequences();
    if (sequences.empty()) sequences[fs::path(name).stem()] = {0, asset->getTotalFrameCount()};
    for (const auto& [sequence, range] : sequences) {
        for (int i = 0; i < framesARow; ++i) {
            // Uneven steps, so that a motion that repeats is not always caught in one pose.
            const double share = std::pow(i / (framesARow - 1.0), 1.2);
            // `end` is exclusive, hence the -1. A sequence of 11 frames from 0 gives 0, 1, 3, 5, 7
            // and 10, so the first and the last are both shown. The caption counts from the start
            // of the sequence, but setFrame from that of the animation.
            const int frame = range.start + static_cast<int>(share * (range.end - 1 - range.start));
            tiles.push_back({fmt::format("{} {}", sequence, frame - range.start), [name, frame] {
                                 AnimationObject* object = AnimationObject::create(name);
                                 object->setFrame(frame);
                                 return object;
                             }});
        }
    }
}

void addPictures(const std::string& prefix, const fs::path& folder, std::vector<Tile>& tiles) {
    const std::size_t before = tiles.size();
    for (const fs::path& file : filesBelow(folder)) {
        // Relative to the folder, which draw sets to hdr/. That is one of the search paths, so the
        // sprite is found by this name.
        const std::string name = file.lexically_relative(folder);
        if (!name.starts_with(prefix) || (file.extension() != ".png" && file.extension() != ".jpg")) continue;
        tiles.push_back({file.stem(), [name] { return required(Sprite::create(name), name); }});
    }
    // Earlier names may have filled the list already, so only its growth counts as a match.
    if (tiles.size() == before) throw std::runtime_error(fmt::format("no picture's path begins with \"{}\"", prefix));
}

/// Adds the node to the middle of the box, shrunk to fit it.
void placeIn(Node& page, Node* node, Vec2 corner, Size box) {
    const Size size = node->getContentSize();
    // The 1 keeps small nodes at their own size, and the max prevents a division by zero for an
    // empty node. 400 by 100 in a box of 200 by 200 gives min(1, 0.5, 2) = 0.5.
    node->setScale(std::min({1.f, box.width / std::max(1.f, size.width), box.height / std::max(1.f, size.height)}));
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(corner + Vec2{box.width / 2, box.height / 2});
    page.addChild(node);
}

// Walks the whole tree, the root included. The name of a label is also its key in the dictionary.
void translateLabels(Node& node, const Json& dictionary) {
    auto* label = dynamic_cast<TextWidget*>(&node);
    if (label && node.getName().starts_with("lb.")) label->setText(dictionary[node.getName()].string(node.getName()));
    for (const auto& child : node.getChildren()) translateLabels(*child, dictionary);
}

/// An engine that draws one page after another.
class Studio {
public:
    // Any language but "vi" gets the English texts. The translator set below keeps `this`, so a
    // Studio must stay where it was built.
    Studio(const fs::path& dataFolder, Size window, const std::string& language)
        : _dictionary(Json::load(dataFolder / "localizable" / (language == "vi" ? "vi.json" : "en-US.json"))),
          _driver({.window = window, .display = DisplayKind::Offscreen, .packageFolder = dataFolder / ""}) {
        files::setSearchPaths({"res", "fonts", "csb", "sounds", "hdr"});
        textures::setContentScale(2);
        fonts::setDefault("fonts/default.ttf");
        fonts::setFallback("fonts/fallback.ttf");
        setLayoutTranslator([this](const std::string& key) { return _dictionary[key].string(key); });
        for (const fs::path& file : filesBelow(dataFolder / "hdr")) {
            if (file.extension() == ".plist") textures::addSheet(file.lexically_relative(dataFolder / "hdr").string());
        }
    }

    void drawLayout(const std::string& name) {
        drawPage([&](Node& page) {
            Node* root = required(loadLayout(name), name);
            translateLabels(*root, _dictionary);
            placeIn(page, root, {}, page.getContentSize());
        });
    }

    // Fills page after page until no tile is left; an empty list gives no page. `columns` and
    // `rows` must be at least 1, or `next` would never advance.
    void drawTiles(const std::vector<Tile>& tiles, int columns, int rows) {
        for (auto next = tiles.begin(); next != tiles.end();) {
            drawPage([&](Node& page) {
                const Size cell{page.getContentSize().width / columns, page.getContentSize().height / rows};
                for (int i = 0; i < columns * rows && next != tiles.end(); ++i, ++next) {
                    // Row 0 is the top one, with the largest y: with 6 columns and 2 rows, tile 7
                    // lands in column 1 at y = 0. The caption takes the lowest 22 points of the
                    // cell.
                    const Vec2 corner{i % columns * cell.width + tileGap / 2, (rows - 1 - i / columns) * cell.height};
                    const Size box{cell.width - tileGap, cell.height - tileGap - captionHeight};
                    placeIn(page, make<ColorLayer>(tileColor, box), corner + Vec2{0, captionHeight}, box);
                    placeIn(page, next->make(), corner + Vec2{0, captionHeight}, box);
                    auto* caption = make<Label>(next->caption, "fonts/default.ttf", 16.f);
                    caption->setTextColor(ink);
                    placeIn(page, caption, corner, {box.width, captionHeight});
                }
            });
        }
    }

    std::vector<Bytes> pages;

private:
    // The page is shown before it is filled, so that `fill` can lay things out by its size. It is
    // removed at the end to keep it out of the next page.
    void drawPage(const std::function<void(Node&)>& fill) {
        Node* page = _driver.show(make<ColorLayer>(paper, visibleSize()));
        fill(*page);
        _driver.step();
        const TemporaryFile png;
        if (!_driver.savePng(png.path())) throw std::runtime_error("the page cannot be drawn");
        pages.push_back(readFile(png.path()));
        page->removeFromParent();
    }

    Json _dictionary;
    Driver _driver;
};

}  // namespace

std::string Preview::draw(const fs::path& dataFolder) const {
    Studio studio(dataFolder, {float(window.first), float(window.second)}, language);
    std::vector<Tile> frames, pictures;
    for (const std::string& name : names) {
        if (name.ends_with(".csb")) {
            studio.drawLayout(name);
        } else if (name.ends_with(".gaf")) {
            addFrames(name, frames);
        } else {
            addPictures(name, dataFolder / "hdr", pictures);
        }
    }
    // Each sequence gave six tiles, so the division counts sequences. 8 of them fill 5 rows of one
    // page and 3 of the next.
    studio.drawTiles(frames, framesARow, std::clamp<int>(frames.size() / framesARow, 1, 5));
    // The smallest square that holds them all, within 6 columns and 5 rows: 10 pictures get 4 by
    // 4, while 40 put 30 on one page and 10 on the next.
    const int side = std::clamp<int>(std::ceil(std::sqrt(pictures.size())), 1, 6);
    studio.drawTiles(pictures, side, std::min(side, 5));

    std::vector<Pair> corners;
    // Leaves a margin of 1 around each page: with a height of 768 they start at 1, 771 and 1541.
    // Layouts come first, then frames, then pictures, whatever the order of the names.
    for (std::size_t i = 0; i < studio.pages.size(); ++i) corners.push_back({1, 1 + i * (window.second + 2.0)});
    return collage({window.first + 2.0, corners.size() * (window.second + 2.0)}, {}, corners, {}).make(studio.pages);
}

}  // namespace pack
