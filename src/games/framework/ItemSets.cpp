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

Items needExactItems(const GameSetup& setup, const Json& ids, int atLeast) {
    Items items;
    for (const Json& id : ids.getArray()) {
        const std::string name = id.getRawString("");
        const math::ImageRef image = setup.findExactly(name);
        if (!image) math::failSetup(fmt::format("there is no item \"{}\"", name));
        items.emplace_back(*image);
    }
    math::requireSetup(std::ssize(items) >= atLeast, fmt::format("a list of item ids needs {} at least", atLeast));
    return items;
}

}  // namespace commongames
