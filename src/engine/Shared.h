#pragma once

#include <functional>

#include "engine/Object.h"

namespace engine {

/// Runs the function when the engine shuts down: after the scenes are gone, the last one given first.
void atShutdown(std::function<void()> function);

/// Gives the pages that freed memory has left back to the system, as when what a finished activity held is gone: the
/// heap would otherwise keep them, and an afternoon of play would grow in them.
void returnFreedMemory();

/// The one T of the running engine: made on first use, on the UI thread, and destroyed when the engine shuts down.
/// A class with a private constructor befriends this function. A node made so has no need of a Ref.
template <class T>
T& shared() {
    static T* instance = nullptr;
    if (!instance) {
        instance = new T();
        atShutdown([] {
            if constexpr (std::derived_from<T, Object>) {
                FramePool::adopt(instance);
            } else {
                delete instance;
            }
            instance = nullptr;
        });
    }
    return *instance;
}

}  // namespace engine
