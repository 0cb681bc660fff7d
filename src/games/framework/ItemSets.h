// The words that a configuration names: the sets of which a game plays one, ids that must match exactly, and words
// that may stand for themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/framework/GameSetup.h"

namespace commongames {

/// For each element of the configuration's "data", the items that the elements of its list name, in order: the id of
/// each lies under "item" and the key. Every set is read and checked, so that a faulty one cannot hide behind a lucky
/// draw; no sets, an empty one or an unknown id fail the set-up.
std::vector<Items> needItemSets(const GameSetup& setup, std::string_view listKey, std::string_view idKey);

/// The item with this very id. An id that names no item fails the set-up.
DataAdapter needExactItem(const GameSetup& setup, std::string_view id);
/// The items that an array of ids names, in its order, each id compared byte for byte. An id that names no item fails
/// the set-up, and so do fewer than `atLeast`.
Items needExactItems(const GameSetup& setup, const Json& ids, int atLeast = 1);

/// The item with this very id; or none, for an id that names no item, which is named in a logged warning as skipped.
std::optional<DataAdapter> exactItemOrSkip(const GameSetup& setup, std::string_view id);
/// The same as `needExactItems`, but an id that names no item is skipped and named in a logged warning; fewer than
/// `atLeast` found fail the set-up.
Items exactItemsSkippingUnknown(const GameSetup& setup, const Json& ids, int atLeast = 1);

/// The voice of the item that the text `id` names, its id compared as findImage does; or no voice, for an id that names
/// no item, which is named in a logged warning. A value that is not a text fails the set-up.
std::string voiceOrNone(const GameSetup& setup, const Json& id);
/// The same, with the id compared byte for byte.
std::string exactVoiceOrNone(const GameSetup& setup, const Json& id);

/// The item that the word names, its id compared as findImage does; or else the word itself, with the voice of that
/// name in `voiceFolder` and, when a folder is given, the picture of that name in `pictureFolder`. An empty word, or
/// one whose files are not there, fails the set-up.
DataAdapter needItemOrWord(const GameSetup& setup, std::string_view word, std::string_view voiceFolder,
                           std::string_view pictureFolder = {});
/// The same for a game that plays such a word whatever it has: a voice or a picture that is not there is left out,
/// and named in a logged warning. An empty word fails the set-up.
DataAdapter itemOrWord(const GameSetup& setup, std::string_view word, std::string_view voiceFolder,
                       std::string_view pictureFolder = {});

}  // namespace commongames
