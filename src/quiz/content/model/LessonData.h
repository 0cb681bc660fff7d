#pragma once

#include <map>
#include <memory>
#include <string_view>

namespace kq::db {
class RunActivity;
}

namespace kqdata {

class ActivityData;

/// Keeps one data set for each activity of the lesson, so that a second play goes on where the first left off.
class LessonData {
public:
    static LessonData* getInstance();

    /// The type name ("none", "common", "dot", "blocks" or "shape_2d") counts only when the activity is first met.
    std::shared_ptr<ActivityData> getActivityData(const kq::db::RunActivity& activity, std::string_view typeName);
    /// For the start of a lesson: forgets the data sets and the shared sets' marks.
    void reset();

private:
    std::map<int, std::shared_ptr<ActivityData>> _byActivityId;
};

}  // namespace kqdata
