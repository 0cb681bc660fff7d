#pragma once

#include <string>
#include <vector>

#include "analytics/AnalyticsPlugin.h"

namespace kq {

/// Hands what the screens report to every analytics plugin. The plugins write to a file in the data folder:
/// nothing leaves the machine. For the UI thread only.
class EventLogger {
public:
    static EventLogger* getInstance();
    EventLogger();

    void logEvent(const std::string& name, const EventParams& params = {});
    void setIdentifier(const std::string& id);
    void setUserProperties(const std::string& key, const std::string& value);
    void setCurrentScreen(const std::string& name);

private:
    std::vector<AnalyticsPlugin*> _plugins;
};

/// Logs an event: `kq::logEvent("finish_lesson", {{"lesson_id", 12}, {"name", name}});`
void logEvent(const std::string& name, const EventParams& params = {});
/// Reports the screen that has come up.
void logScreen(const std::string& name);
/// Sends an event on the engagement channel, CleverTapManager, which is apart from the plugins.
void pushEvent(const std::string& name, const EventParams& properties = {});

}  // namespace kq
