/*
 * Starts HTTP transfers and brings their results back to the callers. The free functions pack a
 * request and its callbacks into an order and a waiter for the client. The order's callbacks go
 * through `deliver`, which posts a task that looks the waiter up by id when it runs. Taking a
 * waiter out of `_waiters` therefore silences whatever is still queued for it.
 */
#include "engine/Http.h"

#include <vector>

#include "engine/Tasks.h"
#include "engine/detail/HttpClient.h"
#include "engine/detail/TaskQueue.h"

namespace engine {

http::TransferId HttpClient::start(Network::Order order, Waiter waiter) {
    const http::TransferId id = ++_lastId;
    // After shutdown the caller still gets a fresh id, but none of its callbacks will run.
    if (_isShutDown) return id;

    if (waiter.received) {
        order.onData = [this, id](std::string_view bytes) {
            // The bytes are copied because the view is only borrowed and the delivery runs later.
            deliver(id, [chunk = std::string(bytes)](const Waiter& to) { to.received(chunk); });
        };
    }
    if (waiter.progress) {
        order.onProgress = [this, id](std::int64_t received, std::int64_t expected) {
            deliver(id, [=](const Waiter& to) { to.progress(received, expected); });
        };
    }
    // A stream may never end, so a stepped clock does not wait for it.
    const bool isAwaited = !waiter.received;
    if (isAwaited) TaskQueue::get().beginWork();
    order.onDone = [this, id, isAwaited](http::Response answer) {
        deliver(id, [this, id, response = std::move(answer)](const Waiter& to) mutable {
            // Erased before `done` runs, so cancelling this id from inside `done` does nothing.
            _waiters.erase(id);
            if (to.done) to.done(std::move(response));
        });
        // Ends the work only after the delivery is posted.
        if (isAwaited) TaskQueue::get().endWork();
    };

    _waiters[id] = std::make_shared<const Waiter>(std::move(waiter));
    if (!_network) _network = std::make_unique<Network>();
    _network->start(id, std::move(order));
    return id;
}

void HttpClient::deliver(http::TransferId id, std::function<void(const Waiter&)> function) {
    post([this, id, function = std::move(function)] {
        const auto found = _waiters.find(id);
        if (found == _waiters.end()) return;
        // This copy keeps the waiter alive while a final delivery erases it from the map.
        const std::shared_ptr<const Waiter> waiter = found->second;
        if (!waiter->owner.expired()) function(*waiter);
    });
}

void HttpClient::cancel(http::TransferId id) {
    if (_waiters.extract(id)) _network->cancel(id);
}

void HttpClient::sweep() {
    // Ids are gathered first because `cancel` erases from the map being walked.
    std::vector<http::TransferId> orphans;
    for (const auto& [id, waiter] : _waiters) {
        if (waiter->owner.expired()) orphans.push_back(id);
    }
    for (const http::TransferId id : orphans) cancel(id);
}

void HttpClient::shutDown() {
    _isShutDown = true;
    // Callbacks are destroyed on return, once the map is empty and the network gone.
    const auto dropped = std::exchange(_waiters, {});
    _network.reset();
}

namespace http {

TransferId send(const Owner& owner, Request request, Completion done) {
    return HttpClient::get().start({std::move(request)}, {owner.lifetime(), std::move(done)});
}

TransferId download(const Owner& owner, Request request, std::string path, Progress progress, Completion done) {
    return HttpClient::get().start({std::move(request), std::move(path)},
                                   {owner.lifetime(), std::move(done), std::move(progress)});
}

TransferId stream(const Owner& owner, Request request, std::function<void(std::string_view)> received,
                  Completion done) {
    return HttpClient::get().start({std::move(request)}, {owner.lifetime(), std::move(done), {}, std::move(received)});
}

void cancel(TransferId id) {
    if (HttpClient* client = HttpClient::find()) client->cancel(id);
}

}  // namespace http
}  // namespace engine
