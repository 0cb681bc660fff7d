#pragma once

#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/Value.h"

/// Named events. They are delivered at once, in the order of listening, and may be raised from a listener.
namespace engine::events {

/// The window was minimised, and came back. Nothing is stepped in between.
constexpr std::string_view background = "engine.background";
constexpr std::string_view foreground = "engine.foreground";

/// Listens until the owner is gone. A node does not hear while it is off stage or paused.
void on(const Owner& owner, std::string_view name, std::function<void(const Value&)> listener);
void on(const Owner& owner, std::string_view name, Callback listener);
void off(const Owner& owner, std::string_view name);
void offAll(const Owner& owner);
void emit(std::string_view name, const Value& data = {});

}  // namespace engine::events
