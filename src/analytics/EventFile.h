// Where every analytics channel ends: "analytics/events.jsonl" in the data folder, one JSON object a line.
#pragma once

#include <string>
#include <string_view>

#include "analytics/AnalyticsPlugin.h"

namespace kq::analytics {

std::string eventFilePath();

/// Appends {"time", "service", "kind", "name", "data"}. `data` is JSON text.
void record(std::string_view service, std::string_view kind, std::string_view name, std::string_view data = "{}");

/// Gives a value's JSON text, or an empty text to leave it out.
using ValueWriter = std::string (*)(const engine::Value&);

/// A JSON object with the members in their order, and a repeated key repeated.
std::string toJsonObject(const EventParams& members, ValueWriter write);

}  // namespace kq::analytics
