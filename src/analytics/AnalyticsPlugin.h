#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Value.h"

namespace kq {

/// An event's parameters, in order. A key may come twice.
using EventParams = std::vector<std::pair<std::string, engine::Value>>;
using UserProperties = std::map<std::string, engine::Value>;

/// One of the services that EventLogger reports to.
class AnalyticsPlugin {
public:
    virtual ~AnalyticsPlugin() = default;

    virtual void logEvent(const std::string& name, const EventParams& params) = 0;
    virtual void setIdentifier(const std::string& id) = 0;
    virtual void setUserProperties(const UserProperties& properties) = 0;
    virtual void setCurrentScreen(const std::string& /*name*/) {}
};

}  // namespace kq
