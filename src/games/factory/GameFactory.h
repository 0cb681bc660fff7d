#pragma once

#include "data/RunActivity.h"
#include "games/framework/TWGameBase.h"

namespace commongames {

/// Whether the activity is played by a mini-game, and not by a quiz.
bool isGame(const kq::db::Activity& activity);
bool isGame(const kq::db::RunActivity& activity);

/// Unpacks the game's archive and makes the game, whose files are searched first until it ends. Null, with the reason
/// in the log, when there is no such game, or when its archive or the activity's files are unusable.
TWGameBase* createGame(const kq::db::RunActivity& activity);
/// The same for an archive that lies unpacked in the folder.
TWGameBase* createGame(int gameId, const std::string& gameFolder, const GameSetup& setup);

}  // namespace commongames
