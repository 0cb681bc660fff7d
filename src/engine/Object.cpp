/*
 * Ties owners, timer handles and shared objects to the Scheduler and to a pool of references
 * released in batches. Owner's timer calls end in Scheduler::set() under a key, and a Timer
 * forwards to them with its own key. Dropping the last reference only moves an object into the
 * pool, so a plain pointer to it stays usable until the next drain().
 */
#include "engine/Object.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/detail/Scheduler.h"

namespace engine {
namespace {

std::vector<const Object*>& pool() {
    static auto& objects = *new std::vector<const Object*>;  // Outlives every static that holds a Ref.
    return objects;
}

Scheduler::Function ignoringSeconds(Callback function) {
    return [function = std::move(function)](float) {
        if (function) function();
    };
}

}  // namespace

Owner::~Owner() {
    // The scheduler may already be gone when an owner dies, hence find() and a null test.
    if (Scheduler* scheduler = Scheduler::find(); scheduler && _timerCount > 0) scheduler->forget(*this);
}

void Owner::after(float seconds, Callback function) {
    after(seconds, {}, std::move(function));
}

void Owner::every(Repeat repeat, Callback function) {
    every(repeat, {}, std::move(function));
}

void Owner::after(float seconds, std::string_view key, Callback function) {
    // Zero further runs makes this a single run, and the default firstAfter makes the wait one
    // interval.
    every({.interval = seconds, .times = 0}, key, std::move(function));
}

void Owner::every(float seconds, std::string_view key, Callback function) {
    every({.interval = seconds}, key, std::move(function));
}

void Owner::every(Repeat repeat, std::string_view key, Callback function) {
    Scheduler::get().set(*this, key, repeat, ignoringSeconds(std::move(function)));
}

void Owner::everyStep(std::string_view key, std::function<void(float)> function) {
    Scheduler::get().set(*this, key, {}, std::move(function));
}

void Owner::cancelTimer(std::string_view key) {
    if (_timerCount > 0) Scheduler::get().cancel(*this, key);
}

void Owner::cancelAllTimers() {
    if (_timerCount > 0) Scheduler::get().cancelAll(*this);
}

bool Owner::hasTimer(std::string_view key) const {
    return _timerCount > 0 && Scheduler::get().has(*this, key);
}

Timer::Timer(Owner& owner) : _owner(owner), _ownerAlive(owner.lifetime()) {
    // A key of its own, which no other handle and no owner's named timer can take.
    static std::atomic<std::uint64_t> handles = 0;
    _key = "\x01timer " + std::to_string(++handles);
}

Timer::~Timer() {
    // The owner is a plain reference, so its lifetime is checked before cancel() touches it.
    // During drain() that lifetime has already expired, and the timers are dropped by ~Owner
    // instead.
    if (!_ownerAlive.expired() && Scheduler::find()) cancel();
}

void Timer::after(float seconds, Callback function) {
    _owner.after(seconds, _key, std::move(function));
}

void Timer::every(float seconds, Callback function) {
    _owner.every(seconds, _key, std::move(function));
}

void Timer::every(Repeat repeat, Callback function) {
    _owner.every(repeat, _key, std::move(function));
}

void Timer::everyStep(std::function<void(float)> function) {
    _owner.everyStep(_key, std::move(function));
}

void Timer::cancel() {
    _owner.cancelTimer(_key);
}

bool Timer::pending() const {
    return _owner.hasTimer(_key);
}

void Object::dropReference() const {
    if (_references == 1) {
        // The count stays at one, and that reference now belongs to the pool.
        FramePool::adopt(this);
    } else {
        --_references;
    }
}

void FramePool::adopt(const Object* object) {
    pool().push_back(object);
}

void FramePool::drain() {
    while (!pool().empty()) {
        // Taking the whole batch leaves an empty pool, so destructors can adopt more objects
        // without disturbing this loop; the outer loop then handles those.
        for (const Object* object : std::exchange(pool(), {})) {
            if (object->_references > 1) {
                // Something else still holds the object, so only the pool's reference goes: a new
                // object kept by one Ref falls from 2 to 1.
                --object->_references;
                continue;
            }
            // The count stays above one, so that a destructor may still hold the object in a Ref for a moment.
            object->_references = 2;
            // Expiring the lifetime before the delete makes every WeakRef read null and guarded
            // functions do nothing while destructors run.
            const_cast<Object*>(object)->_alive.reset();
            delete object;
        }
    }
}

}  // namespace engine
