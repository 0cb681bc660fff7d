#include "games/framework/ItemSets.h"

#include <fmt/format.h>

namespace commongames {

std::vector<Items> needItemSets(const GameSetup& setup, std::string_view listKey, std::string_view idKey) {
    std::vector<Items> sets;
    for (const Json& set : needArray(setup.config, "data")) {
        Items& items = sets.emplace_back();
        for (const Json& entry : needArray(set, listKey)) {
            items.push_back(setup.needItem(entry.getRawString("", {"item", idKey})));
        }
    }
    return sets;
}

DataAdapter needExactItem(const GameSetup& setup, std::string_view id) {
    const math::ImageRef image = setup.findExactly(id);
    if (!image) math::failSetup(fmt::format("there is no item \"{}\"", id));
    return DataAdapter(*image);
}

Items needExactItems(const GameSetup& setup, const Json& ids, int atLeast) {
    Items items;
    for (const Json& id : ids.getArray()) items.push_back(needExactItem(setup, id.getRawString("")));
    math::requireSetup(std::ssize(items) >= atLeast, fmt::format("a list of item ids needs {} at least", atLeast));
    return items;
}

}  // namespace commongames
