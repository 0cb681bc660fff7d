#pragma once

#include "services/Exchange.h"

namespace kq::api {

/// Fetches the curriculum and the settings that come with it, and stores them. kq::Curriculum is not reloaded.
struct AppInfo {
    /// The settings that hold the versions of the stored lists.
    static constexpr const char* lessonVersionKey = "key.lesson.version.number";
    static constexpr const char* gameVersionKey = "key.games.version.number";

    /// It fails, too, when the lists cannot be stored or the device is left with no curriculum; any failure but no
    /// answer at all is a refusal.
    static void call(const engine::Owner& owner, services::StepCompletion done);

    /// Whether the database holds a grade and a lesson.
    static bool hasCurriculum();
};

}  // namespace kq::api
