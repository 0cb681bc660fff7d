#pragma once

#include <map>
#include <memory>

#include "engine/Http.h"
#include "engine/backend/Network.h"
#include "engine/detail/Service.h"

namespace engine {

/// The UI thread's side of the transfers: who waits for each. The callbacks never leave this thread.
class HttpClient : public Service<HttpClient> {
public:
    struct Waiter {
        Lifetime owner;
        http::Completion done;
        http::Progress progress;
        std::function<void(std::string_view)> received;
    };

    http::TransferId start(Network::Order order, Waiter waiter);
    void cancel(http::TransferId id);
    /// Cancels the transfers whose owners are gone.
    void sweep();
    /// Ends all transfers. Later ones are never answered.
    void shutDown();

private:
    /// Calls the function with the transfer's waiter on the UI thread, if it still waits by then.
    void deliver(http::TransferId id, std::function<void(const Waiter&)> function);

    std::map<http::TransferId, std::shared_ptr<const Waiter>> _waiters;
    http::TransferId _lastId = 0;
    bool _isShutDown = false;
    std::unique_ptr<Network> _network;
};

}  // namespace engine
