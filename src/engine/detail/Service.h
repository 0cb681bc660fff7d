#pragma once

#include <atomic>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

/// A part of the Runtime, which the engine's free functions reach through get().
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// Null while no engine runs.
    static T* find() { return static_cast<T*>(_current.load(std::memory_order_relaxed)); }
    static T& get() {
        if (!find()) {
            logLine(LogLevel::Error, "The engine was used while no Runtime exists");
            std::abort();
        }
        return *find();
    }

protected:
    Service() { _current = this; }
    ~Service() { _current = nullptr; }

private:
    static inline std::atomic<Service*> _current = nullptr;
};

}  // namespace engine
