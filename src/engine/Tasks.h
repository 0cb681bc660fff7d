#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

/// Runs the function on the UI thread at the next step, in order, never inline. Any thread may call these.
void post(Callback function);
/// Dropped when the owner is gone by then.
void post(Lifetime owner, Callback function);
inline void post(const Owner& owner, Callback function) {
    post(owner.lifetime(), std::move(function));
}

namespace detail {
void runOnWorker(Lifetime owner, Callback job, Callback done);
}

/// Runs `job` on a worker thread, then `done` on the UI thread with its result, unless the owner is gone.
/// The job must not throw, and must not hold or touch a node.
template <class Job, class Done>
void runOnWorker(const Owner& owner, Job job, Done done) {
    using Result = std::invoke_result_t<Job&>;
    if constexpr (std::is_void_v<Result>) {
        detail::runOnWorker(owner.lifetime(), std::move(job), std::move(done));
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        detail::runOnWorker(
            owner.lifetime(), [result, job = std::move(job)]() mutable { result->emplace(job()); },
            [result, done = std::move(done)]() mutable { done(std::move(**result)); });
    }
}

}  // namespace engine
