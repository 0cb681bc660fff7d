/*
 * Builds the lines of the event file: toJsonObject makes the data, and record wraps it and appends
 * it through a BoundedLog made for that one call.
 */
#include "analytics/EventFile.h"

#include "analytics/BoundedLog.h"
#include "core/kqhelper/Device.h"
#include "engine/Files.h"

using namespace engine;

namespace kq::analytics {
namespace {

constexpr std::uintmax_t maxFileBytes = 1 << 20;

}  // namespace

std::string eventFilePath() {
    return files::writableFolder() + "analytics/events.jsonl";
}

void record(std::string_view service, std::string_view kind, std::string_view name, std::string_view data) {
    // The name is escaped here, but service, kind and data go in as they are, so data must already
    // be valid JSON.
    const std::string line = fmt::format(R"({{"time":{},"service":"{}","kind":"{}","name":{},"data":{}}})",
                                         kqhelper::device::getTime(), service, kind, Value(name).toJson(), data);
    BoundedLog(eventFilePath(), maxFileBytes).append(line + '\n');
}

std::string toJsonObject(const EventParams& members, ValueWriter write) {
    std::string text;
    for (const auto& [key, value] : members) {
        const std::string json = write(value);
        // The comma depends on the text so far, so leaving out the first member leaves no stray
        // comma.
        if (!json.empty()) text += fmt::format("{}{}:{}", text.empty() ? "" : ",", Value(key).toJson(), json);
    }
    return '{' + text + '}';
}

}  // namespace kq::analytics
