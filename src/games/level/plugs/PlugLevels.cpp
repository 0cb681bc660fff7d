/*
 * Turns a game's set-up into the levels to play, and works out how large and where the items of a
 * level stand. Each level is checked as it is read: plugs and bulbs must pair up by answer, and
 * what a side shows decides which field its items need. The layout half is plain arithmetic on
 * sizes: arrange picks the grid, and the Arrangement it returns then places items one by one.
 */
#include "games/level/plugs/PlugLevels.h"

#include <fmt/format.h>

#include <algorithm>

#include "games/framework/GameOptions.h"
#include "quiz/content/Options.h"

using namespace commongames;
using engine::Size;
using engine::Vec2;
using math::requireSetup;

namespace plugs {

namespace {

constexpr float floorMargin = 40;
constexpr float roomUnderSpeaker = 108;
constexpr float rowGap = 30;
/// Right of every column: wider than the plug that stands out of an item's right edge at rest.
constexpr float columnGap = 60;
/// Between the two sides, in the middle of the window.
constexpr float middleGap = 40;

End readEnd(const GameSetup& setup, const Json& entry) {
    End end{setup.needItem(entry.getRawString("", "data1")), kit::readInt(entry, 0, "id_answer", kit::anyNumber)};
    return end;
}

Level readLevel(const GameSetup& setup, const Json& entry) {
    Level level;
    const int type = readNumberMode(entry, 0, "type", {10, 14});
    level.content = static_cast<Content>(type);
    for (const Json& plug : needArray(entry, "items")) level.plugs.push_back(readEnd(setup, plug));
    // For types 11 and 12 "item2" is not read: both sides show the same items, one as a word and
    // the other as a picture.
    const bool ownBulbs = type == 10 || type == 13 || type == 14;
    std::vector<End> bulbs;
    if (ownBulbs) {
        for (const Json& bulb : entry.getArray("item2")) bulbs.push_back(readEnd(setup, bulb));
    }
    // Bulbs that are not written are the plugs' own, in their places.
    for (std::size_t i = 0; i < level.plugs.size(); ++i)
        level.bulbs.push_back(i < bulbs.size() ? bulbs[i] : level.plugs[i]);
    std::vector<int> plugIds;
    std::vector<int> bulbIds;
    for (const End& end : level.plugs) plugIds.push_back(end.idAnswer);
    for (const End& end : level.bulbs) bulbIds.push_back(end.idAnswer);
    std::ranges::sort(plugIds);
    std::ranges::sort(bulbIds);
    // Sorted lists are compared, so order is free but repeats count: plugs 1, 1, 2 do not match
    // bulbs 1, 2, 2.
    requireSetup(plugIds == bulbIds, "every plug of a level needs a bulb of its answer");
    for (const End& end : level.plugs) {
        requireSetup(showsWord(level.content, true) ? !end.item.text.empty() : !end.item.path.empty(),
                     fmt::format("the plug \"{}\" has nothing to show", end.item.id));
    }
    for (const End& end : level.bulbs) {
        requireSetup(showsWord(level.content, false) ? !end.item.text.empty() : !end.item.path.empty(),
                     fmt::format("the bulb \"{}\" has nothing to show", end.item.id));
    }
    return level;
}

}  // namespace

// Fills a column from the bottom up before starting the next: with two rows, item 3 stands in
// column 1, row 1.
Vec2 Arrangement::place(std::size_t i, Size item) const {
    const auto column = static_cast<float>(i / rows);
    const auto row = static_cast<float>(i % rows);
    return {column * (item.width + columnGap) * scale, bottom + row * (item.height + rowGap) * scale};
}

// Tries every number of columns and keeps the largest scale, never above 1. Four items of 300 by
// 250 in a 1200 by 800 window get about 0.60 in one column, 0.81 in two and 0.54 in three, so two
// columns win.
Arrangement arrange(std::size_t pairs, Size item, Size window) {
    const float height = window.height - floorMargin - roomUnderSpeaker;
    const float width = window.width / 2 - middleGap / 2;
    Arrangement best{0};
    for (std::size_t columns = 1; columns <= std::max<std::size_t>(pairs, 1); ++columns) {
        // Rounded up, so five pairs in two columns need three rows.
        const std::size_t rows = (pairs + columns - 1) / columns;
        const auto across = static_cast<float>(columns);
        const auto up = static_cast<float>(std::max<std::size_t>(rows, 1));
        const float scale = std::min(
            {1.f, height / (up * item.height + (up - 1) * rowGap), width / (across * (item.width + columnGap))});
        // A tie keeps the fewer columns.
        if (scale > best.scale) best = {scale, std::max<std::size_t>(rows, 1), columns};
    }
    const auto up = static_cast<float>(best.rows);
    best.bottom = floorMargin + (height - (up * item.height + (up - 1) * rowGap) * best.scale) / 2;
    return best;
}

bool showsWord(Content content, bool plug) {
    switch (content) {
        case Content::bothBoth:
        case Content::wordToWord: return true;
        case Content::wordToPicture: return plug;
        case Content::pictureToWord: return !plug;
        case Content::pictureToPicture: return false;
    }
    return false;
}

// A side without a word always has a picture, so no side is blank.
bool showsPicture(Content content, bool plug) {
    return content == Content::bothBoth || !showsWord(content, plug);
}

Plan readPlan(const GameSetup& setup) {
    Plan plan{
        Rounds<Level>::read(setup.config, "data", [&setup](const Json& entry) { return readLevel(setup, entry); })};
    plan.levels.playOnly(readPlayedCount(setup.config, "number_level", plan.levels.all().size()));
    if (const std::string intro = setup.config.getRawString("", "intro"); !intro.empty()) {
        plan.introAudio = setup.needItem(intro).audio;
    }
    return plan;
}

}  // namespace plugs
