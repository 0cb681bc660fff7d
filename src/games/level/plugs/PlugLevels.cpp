#include "games/level/plugs/PlugLevels.h"

#include <fmt/format.h>

#include <algorithm>

#include "quiz/content/Options.h"

using namespace commongames;
using math::requireSetup;

namespace plugs {

namespace {

End readEnd(const GameSetup& setup, const Json& entry) {
    End end{setup.needItem(entry.getRawString("", "data1")), kit::readInt(entry, 0, "id_answer", kit::anyNumber)};
    return end;
}

Level readLevel(const GameSetup& setup, const Json& entry) {
    Level level;
    const int type = kit::readInt(entry, 0, "type", kit::anyNumber);
    requireSetup(type >= 10 && type <= 14, fmt::format("a level's \"type\" is {}, and must be 10 to 14", type));
    level.content = static_cast<Content>(type);
    for (const Json& plug : needArray(entry, "items")) level.plugs.push_back(readEnd(setup, plug));
    requireSetup(level.plugs.size() <= mostPairs, fmt::format("a level has room for {} pairs", mostPairs));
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

bool showsPicture(Content content, bool plug) {
    return content == Content::bothBoth || !showsWord(content, plug);
}

Plan readPlan(const GameSetup& setup) {
    Plan plan;
    for (const Json& entry : needArray(setup.config, "data")) plan.levels.push_back(readLevel(setup, entry));
    const int wanted = kit::readInt(setup.config, 0, "number_level", kit::anyCount);
    requireSetup(wanted >= 1 && static_cast<std::size_t>(wanted) <= plan.levels.size(),
                 fmt::format("\"number_level\" is {}, and {} levels are written", wanted, plan.levels.size()));
    plan.levelCount = static_cast<std::size_t>(wanted);
    if (const std::string intro = setup.config.getRawString("", "intro"); !intro.empty()) {
        plan.introAudio = setup.needItem(intro).audio;
    }
    return plan;
}

}  // namespace plugs
