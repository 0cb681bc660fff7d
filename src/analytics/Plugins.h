#pragma once

#include "analytics/AnalyticsPlugin.h"
#include "analytics/FirebaseListener.h"

namespace kq::analytics {

/// The plugin that carries numbers and texts, and drops any other parameter. Push messages come through it too.
class Firebase final : public AnalyticsPlugin {
public:
    static Firebase* getInstance();

    void logEvent(const std::string& name, const EventParams& params) override;
    void setIdentifier(const std::string& id) override;
    void setUserProperties(const UserProperties& properties) override;

    /// Hands the device's push token, when it has one, to the listener.
    void initCloudMessaging();

    FirebaseListener listener;
};

/// The plugin that carries numbers and texts, and writes any other parameter as null.
class Facebook final : public AnalyticsPlugin {
public:
    static Facebook* getInstance();

    void logEvent(const std::string& name, const EventParams& params) override;
    void setIdentifier(const std::string& id) override;
    void setUserProperties(const UserProperties& properties) override;
};

}  // namespace kq::analytics
