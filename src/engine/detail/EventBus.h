#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/detail/Service.h"

namespace engine {

/// The listeners of named events.
class EventBus : public Service<EventBus> {
public:
    void add(const Owner& owner, std::string_view name, std::function<void(const Value&)> function);
    /// An empty name removes all of the owner's.
    void remove(const Owner& owner, std::string_view name);
    void emit(std::string_view name, const Value& data);
    /// Lets go of the listeners that were removed or whose owners are gone.
    void sweep();
    void clear() { std::exchange(_listeners, {}); }

private:
    struct Listener {
        WeakRef<const Owner> owner;
        std::string name;
        std::function<void(const Value&)> function;
    };

    std::vector<std::shared_ptr<Listener>> _listeners;
};

}  // namespace engine
