#include "games/framework/ItemSets.h"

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

}  // namespace commongames
