// The word sets of a configuration, of which a game plays one.
#pragma once

#include <string_view>
#include <vector>

#include "games/framework/GameSetup.h"

namespace commongames {

/// For each element of the configuration's "data", the items that the elements of its list name, in order: the id of
/// each lies under "item" and the key. Every set is read and checked, so that a faulty one cannot hide behind a lucky
/// draw; no sets, an empty one or an unknown id fail the set-up.
std::vector<Items> needItemSets(const GameSetup& setup, std::string_view listKey, std::string_view idKey);

}  // namespace commongames
