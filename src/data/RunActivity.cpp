/*
 * Resolves an activity's intro, folder and game once, at construction; the setters repeat none of
 * these lookups.
 */
#include "data/RunActivity.h"

#include "data/Curriculum.h"
#include "data/DataPaths.h"

namespace kq::db {

// The initializers after the first read _activity, because the parameter is already moved from.
RunActivity::RunActivity(Activity activity)
    : _activity(std::move(activity)),
      _tutorial(Curriculum::getIntroOfActivity(_activity)),
      _gamePath(paths::extractedActivity(_activity.activity_id)) {
    Game game = Curriculum::getInstance()->getGameOfActivity(_activity);
    _className = std::move(game.name);
    _gameResource = std::move(game.resource);
}

}  // namespace kq::db
