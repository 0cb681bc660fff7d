/*
 * Delivers named events to the listeners on one bus. Removing a listener only clears its owner;
 * emit() passes it over from then on, and sweep() discards it later. That keeps the list intact
 * while listeners run and remove others.
 */
#include "engine/Events.h"

#include "engine/detail/EventBus.h"

namespace engine {

void EventBus::add(const Owner& owner, std::string_view name, std::function<void(const Value&)> function) {
    _listeners.push_back(std::make_shared<Listener>(Listener{&owner, std::string(name), std::move(function)}));
}

void EventBus::remove(const Owner& owner, std::string_view name) {
    // An empty name matches every listener of the owner, which is what offAll() passes.
    for (const auto& listener : _listeners) {
        if (listener->owner.get() == &owner && (name.empty() || listener->name == name)) listener->owner = nullptr;
    }
}

void EventBus::emit(std::string_view name, const Value& data) {
    // Gathering the audience first lets a listener add others, which would change the list being
    // walked; those hear the next event, not this one. The owner is looked at just before each
    // call, so one removed by an earlier listener is not called.
    std::vector<std::shared_ptr<Listener>> audience;
    for (const auto& listener : _listeners) {
        if (listener->name == name) audience.push_back(listener);
    }
    for (const auto& listener : audience) {
        if (listener->owner && listener->owner->isAwake()) listener->function(data);
    }
}

void EventBus::sweep() {
    // The listeners go only once the list is whole again, since what their functions hold may listen anew as it goes.
    std::vector<std::shared_ptr<Listener>> gone;
    for (auto& listener : _listeners) {
        if (!listener->owner) gone.push_back(std::move(listener));
    }
    std::erase(_listeners, nullptr);
}

namespace events {

void on(const Owner& owner, std::string_view name, std::function<void(const Value&)> listener) {
    EventBus::get().add(owner, name, std::move(listener));
}

void on(const Owner& owner, std::string_view name, Callback listener) {
    EventBus::get().add(owner, name, [listener = std::move(listener)](const Value&) { listener(); });
}

void off(const Owner& owner, std::string_view name) {
    if (EventBus* bus = EventBus::find()) bus->remove(owner, name);
}

void offAll(const Owner& owner) {
    off(owner, {});
}

void emit(std::string_view name, const Value& data) {
    if (EventBus* bus = EventBus::find()) bus->emit(name, data);
}

}  // namespace events
}  // namespace engine
