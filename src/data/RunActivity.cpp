#include "data/RunActivity.h"

#include "data/Curriculum.h"
#include "data/DataPaths.h"

namespace kq::db {

RunActivity::RunActivity(Activity activity)
    : _activity(std::move(activity)),
      _tutorial(Curriculum::getIntroOfActivity(_activity)),
      _className(Curriculum::getInstance()->getGameOfActivity(_activity).name),
      _gamePath(paths::extractedActivity(_activity.activity_id)) {}

}  // namespace kq::db
