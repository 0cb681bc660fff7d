/*
 * Carries work between threads through two queues under one mutex. Posted functions wait for
 * runPosted(); jobs go to at most three workers, which post the done half back when the work is
 * over. _inFlight counts jobs and work announced with beginWork(), so that waitForWork() can wait
 * for them.
 */
#include "engine/Tasks.h"

#include "engine/detail/TaskQueue.h"

namespace engine {
namespace {

constexpr std::size_t mostWorkers = 3;

// The owner is checked when the function runs, not when it is posted.
Callback whileAlive(Lifetime owner, Callback function) {
    return [owner = std::move(owner), function = std::move(function)] {
        if (!owner.expired() && function) function();
    };
}

}  // namespace

void TaskQueue::post(Callback function) {
    {
        const std::scoped_lock lock(_mutex);
        _posted.push_back(std::move(function));
    }
    // Called after the lock is released, so the waker may use the queue itself.
    if (_waker) _waker();
}

bool TaskQueue::hasPosted() {
    const std::scoped_lock lock(_mutex);
    return !_posted.empty();
}

void TaskQueue::runPosted() {
    std::unique_lock lock(_mutex);
    // The batch is taken out and run unlocked, so a function may post again; what it posts waits
    // for the next call.
    const std::vector<Callback> due = std::exchange(_posted, {});
    lock.unlock();
    for (const Callback& function : due) {
        if (function) function();
    }
}

void TaskQueue::dropPosted() {
    std::unique_lock lock(_mutex);
    const std::vector<Callback> dropped = std::exchange(_posted, {});
    // Unlocked before the dropped functions are destroyed, since their captures may post as they
    // die.
    lock.unlock();
}

void TaskQueue::runOnWorker(Callback job, Callback done) {
    const std::scoped_lock lock(_mutex);
    if (_stopping) return;
    ++_inFlight;
    _jobs.push_back({std::move(job), std::move(done)});
    // A worker that was notified but has not woken still counts as idle, hence the comparison with
    // the queue: one idle worker and two waiting jobs start another thread.
    if (std::cmp_less(_idleWorkers, _jobs.size()) && _workers.size() < mostWorkers) {
        _workers.emplace_back([this] { workerLoop(); });
    }
    _jobWaiting.notify_one();
}

void TaskQueue::workerLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        ++_idleWorkers;
        _jobWaiting.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        --_idleWorkers;
        if (_stopping) return;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();

        job.work();
        // Both halves go back, so that what they captured dies on the UI thread.
        post([job = std::move(job)] { job.done(); });
        // Comes after post(), so whoever waits for the work finds its done half already queued.
        endWork();
        lock.lock();
    }
}

void TaskQueue::stopWorkers() {
    std::unique_lock lock(_mutex);
    _stopping = true;
    const std::deque<Job> dropped = std::exchange(_jobs, {});
    // Workers need the mutex to finish, so joining under it would deadlock. Jobs not yet started
    // are dropped; running ones are waited for.
    lock.unlock();
    _jobWaiting.notify_all();
    for (std::thread& worker : std::exchange(_workers, {})) worker.join();
}

void TaskQueue::beginWork() {
    const std::scoped_lock lock(_mutex);
    ++_inFlight;
}

void TaskQueue::endWork() {
    const std::scoped_lock lock(_mutex);
    --_inFlight;
    _workEnded.notify_all();
}

void TaskQueue::waitForWork(std::chrono::milliseconds patience) {
    std::unique_lock lock(_mutex);
    _workEnded.wait_for(lock, patience, [this] { return _inFlight <= _givenUpOn; });
    // Work that outlasted the patience is not waited for again: with one job stuck, the next wait
    // ends once one is left.
    _givenUpOn = _inFlight;
}

void post(Callback function) {
    if (TaskQueue* tasks = TaskQueue::find()) tasks->post(std::move(function));
}

void post(Lifetime owner, Callback function) {
    post(whileAlive(std::move(owner), std::move(function)));
}

void detail::runOnWorker(Lifetime owner, Callback job, Callback done) {
    // Only the done half depends on the owner; the job runs even when the owner is gone.
    TaskQueue::get().runOnWorker(std::move(job), whileAlive(std::move(owner), std::move(done)));
}

}  // namespace engine
