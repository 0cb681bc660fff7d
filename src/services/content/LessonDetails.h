#pragma once

#include "services/Exchange.h"

namespace kq::api {

/// Fetches a lesson's activities, shuffle flags and download sizes, and stores them. A success may bring no activity.
struct LessonDetails {
    /// Destroying the owner cancels the request: then nothing is stored either.
    static void call(const engine::Owner& owner, int lessonId, services::Completion done);
};

}  // namespace kq::api
