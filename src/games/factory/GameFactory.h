#pragma once

#include <string>
#include <vector>

#include "data/RunActivity.h"
#include "games/framework/TWGameBase.h"

namespace commongames {

/// Whether the factory makes a game of this id. Its table is the one list of the games: whatever asks which ids are
/// games asks it.
bool isGameId(int id);
/// The ids of every game, in the order of the factory's table.
std::vector<int> gameIds();

/// Whether the activity is played by a mini-game, and not by a quiz.
bool isGame(const kq::db::Activity& activity);
bool isGame(const kq::db::RunActivity& activity);

/// Where the game's archive is unpacked.
std::string gameFolder(int gameId);
/// Unpacks the game's archive into its folder, on any thread, before the game is made. An archive that cannot be
/// unpacked is deleted, or it would count as downloaded for ever, and so is the folder, so that no earlier unpacking
/// stands in for it; the reason is in the log.
bool unpackGame(int gameId, const std::string& archive, const std::string& folder);
bool unpackGame(int gameId);

/// Makes the game from its unpacked folder, whose files are searched first until it ends. Null, with the reason in the
/// log, when there is no such game, when its archive was not unpacked, or when the activity's files are unusable.
TWGameBase* createGame(const kq::db::RunActivity& activity);
/// The same for an archive that lies unpacked in the folder.
TWGameBase* createGame(int gameId, const std::string& gameFolder, const GameSetup& setup);

}  // namespace commongames
