#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Object.h"
#include "engine/detail/Service.h"

namespace engine {

/// The functions that wait for the UI thread, the worker pool, and the count of work in flight.
class TaskQueue : public Service<TaskQueue> {
public:
    ~TaskQueue() { stopWorkers(); }

    /// From any thread; the waker is called after it, to end the main loop's sleep.
    void post(Callback function);
    /// Set before other threads start.
    void setWaker(Callback waker) { _waker = std::move(waker); }
    /// Whether a function waits for runPosted(). Work in flight wakes the loop when it posts what it found.
    bool hasPosted();
    /// Runs what was posted before this call.
    void runPosted();
    void dropPosted();

    void runOnWorker(Callback job, Callback done);
    /// Lets the running jobs end, and drops the waiting ones.
    void stopWorkers();

    /// Brackets work on another thread that a stepped clock should wait for.
    void beginWork();
    void endWork();
    /// Waits until no work is in flight. Work that outlasted the patience once is not waited for again.
    void waitForWork(std::chrono::milliseconds patience);

private:
    struct Job {
        Callback work;
        Callback done;
    };

    void workerLoop();

    Callback _waker;
    std::mutex _mutex;
    std::condition_variable _jobWaiting;
    std::condition_variable _workEnded;
    std::vector<Callback> _posted;
    std::deque<Job> _jobs;
    std::vector<std::thread> _workers;
    int _idleWorkers = 0;
    int _inFlight = 0;
    int _givenUpOn = 0;
    bool _stopping = false;
};

}  // namespace engine
