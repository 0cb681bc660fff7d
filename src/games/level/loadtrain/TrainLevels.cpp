/*
 * Reads the levels of the train game from the set-up and draws the items that a wagon offers. The
 * written levels are built and checked first and cut down to the number asked for afterwards, so a
 * faulty one fails the set-up even when it would not have been played. Dealing relies on that
 * check: it takes two other items without counting them again.
 */
#include "games/level/loadtrain/TrainLevels.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Random.h"
#include "games/framework/GameOptions.h"

using namespace commongames;
using math::requireSetup;

namespace loadtrain {

namespace {

// An item shown by its word loses its picture path, so that only one of the two is left to show.
DataAdapter shown(DataAdapter item, bool withPicture) {
    if (!withPicture) item.path.clear();
    requireSetup(withPicture ? !item.path.empty() : !item.text.empty(),
                 fmt::format("the item \"{}\" has nothing to show", item.id));
    return item;
}

Level readLevel(const GameSetup& setup, const Json& entry) {
    Level level;
    const DataAdapter intro = setup.needItem(entry.getRawString("", "item_data"));
    level.introAudio = intro.audio;
    level.introImage = intro.path;
    level.showIntroImage = readTrueOnlyMode(entry, "show_intro_image");
    level.showItemImage = readTrueOnlyMode(entry, "show_item_image");
    for (const Json& highlight : needArray(entry, "highlight")) {
        Wagon& wagon = level.wagons.emplace_back();
        wagon.answer = shown(setup.needItem(highlight.getRawString("", "key")), level.showItemImage);
        for (const Json& other : highlight.getArray("other_text")) {
            DataAdapter item = shown(setup.needItem(other.getRawString("", "item")), level.showItemImage);
            // Words are compared even when pictures are shown. For the answer "cat", the list dog,
            // cat, dog, cow keeps dog and cow, which is just enough.
            const bool isNew = item.text != wagon.answer.text &&
                               std::ranges::find(wagon.others, item.text, &DataAdapter::text) == wagon.others.end();
            if (isNew) wagon.others.push_back(std::move(item));
        }
        requireSetup(wagon.others.size() >= choices - 1,
                     fmt::format("the wagon of \"{}\" needs two other items that differ from it", wagon.answer.text));
    }
    if (level.showIntroImage) requireSetup(!level.introImage.empty(), "\"show_intro_image\" has no picture to show");
    return level;
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    Plan plan{
        Rounds<Level>::read(setup.config, "data", [&setup](const Json& entry) { return readLevel(setup, entry); })};
    // Counted before playOnly, so levels that are not played count too.
    for (const Level& level : plan.levels.all()) plan.mostWagons = std::max(plan.mostWagons, level.wagons.size());
    plan.levels.playOnly(readPlayedCount(setup.config, "number_level", plan.levels.all().size()));
    return plan;
}

Items dealItems(const Wagon& wagon) {
    Items others = wagon.others;
    engine::shuffleList(others);
    Items items{wagon.answer, others[0], others[1]};
    engine::shuffleList(items);
    return items;
}

}  // namespace loadtrain
