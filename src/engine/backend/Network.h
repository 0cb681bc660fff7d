#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Http.h"

namespace engine {

/// One thread that runs all HTTP transfers through libcurl.
class Network {
public:
    /// A transfer to make. Its functions are called on the network's thread.
    struct Order {
        http::Request request;
        /// Where the body is saved; when empty it is kept in memory, or given to onData.
        std::string path;
        std::function<void(std::string_view)> onData;
        http::Progress onProgress;
        /// Called exactly once, also for a transfer that is cancelled.
        http::Completion onDone;
    };

    Network();
    ~Network();

    void start(http::TransferId id, Order order);
    void cancel(http::TransferId id);

private:
    class Transfer;
    using Clock = std::chrono::steady_clock;

    void loop();
    /// False when the thread is to end.
    bool takeOrders();
    void finishTransfers();
    /// Ends the transfers that are overdue by their own deadlines, and gives the earlier of `wake` and the next moment
    /// that one may be.
    Clock::time_point endOverdueTransfers(Clock::time_point wake);

    void* _multi;
    std::map<http::TransferId, std::unique_ptr<Transfer>> _transfers;

    std::mutex _mutex;
    std::vector<std::pair<http::TransferId, Order>> _orders;
    std::vector<http::TransferId> _cancelled;
    bool _stopping = false;

    std::thread _thread;
};

}  // namespace engine
