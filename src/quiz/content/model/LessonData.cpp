/*
 * Hands out one shared ActivityData for each activity id, made on first request and kept until
 * reset.
 */
#include "quiz/content/model/LessonData.h"

#include "data/RunActivity.h"
#include "engine/Shared.h"
#include "quiz/content/model/ActivityData.h"

namespace kqdata {

LessonData* LessonData::getInstance() {
    return &engine::shared<LessonData>();
}

std::shared_ptr<ActivityData> LessonData::getActivityData(const kq::db::RunActivity& activity,
                                                          std::string_view typeName) {
    // A new id gets a null entry here, and the reference lets the next step fill it in place.
    std::shared_ptr<ActivityData>& data = _byActivityId[activity.getActivity().activity_id];
    if (!data) data = std::make_shared<ActivityData>(activity.getGamePath(), typeName);
    return data;
}

void LessonData::reset() {
    // Whoever still holds a data set keeps it alive, apart from the new one.
    _byActivityId.clear();
    CommonImage::getInstance()->resetAll();
}

}  // namespace kqdata
