#pragma once

#include "analytics/AnalyticsPlugin.h"
#include "analytics/EventFile.h"
#include "analytics/FirebaseListener.h"

namespace kq::analytics {

/// A plugin that writes what it is given to the event file under its service's name. Each service carries some kinds
/// of value, which its writers choose.
class FilePlugin : public AnalyticsPlugin {
public:
    void logEvent(const std::string& name, const EventParams& params) override;
    void setIdentifier(const std::string& id) override;
    void setUserProperties(const UserProperties& properties) override;

protected:
    FilePlugin(const char* service, ValueWriter eventValue, ValueWriter propertyValue)
        : _service(service), _eventValue(eventValue), _propertyValue(propertyValue) {}

private:
    const char* _service;
    ValueWriter _eventValue;
    ValueWriter _propertyValue;
};

/// The plugin that carries numbers and texts, and drops any other parameter. Push messages come through it too.
class Firebase final : public FilePlugin {
public:
    static Firebase* getInstance();
    Firebase();

    /// Hands the device's push token, when it has one, to the listener.
    void initCloudMessaging();

    FirebaseListener listener;
};

/// The plugin that carries numbers and texts, and writes any other parameter as null.
class Facebook final : public FilePlugin {
public:
    static Facebook* getInstance();
    Facebook();
};

}  // namespace kq::analytics
