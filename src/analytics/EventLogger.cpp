/*
 * Passes events, identifiers, user properties and screen names on to both plugins, one after the
 * other. The free functions save callers the getInstance call. They lead to different places:
 * logEvent reaches the plugins, while pushEvent goes to CleverTapManager alone, so an event meant
 * for all of them needs both calls.
 */
#include "analytics/EventLogger.h"

#include "analytics/CleverTapManager.h"
#include "analytics/Plugins.h"
#include "engine/Shared.h"

namespace kq {

EventLogger* EventLogger::getInstance() {
    return &engine::shared<EventLogger>();
}

// The order here is the order in which the plugins are called.
EventLogger::EventLogger() : _plugins{analytics::Firebase::getInstance(), analytics::Facebook::getInstance()} {}

void EventLogger::logEvent(const std::string& name, const EventParams& params) {
    for (AnalyticsPlugin* plugin : _plugins) plugin->logEvent(name, params);
}

void EventLogger::setIdentifier(const std::string& id) {
    for (AnalyticsPlugin* plugin : _plugins) plugin->setIdentifier(id);
}

void EventLogger::setUserProperties(const std::string& key, const std::string& value) {
    for (AnalyticsPlugin* plugin : _plugins) plugin->setUserProperties({{key, value}});
}

void EventLogger::setCurrentScreen(const std::string& name) {
    for (AnalyticsPlugin* plugin : _plugins) plugin->setCurrentScreen(name);
}

void logEvent(const std::string& name, const EventParams& params) {
    EventLogger::getInstance()->logEvent(name, params);
}

void logScreen(const std::string& name) {
    EventLogger::getInstance()->setCurrentScreen(name);
}

void pushEvent(const std::string& name, const EventParams& properties) {
    CleverTapManager::getInstance()->pushEvent(name, properties);
}

}  // namespace kq
