#pragma once

#include <string>
#include <string_view>

namespace kq {

/// The facts about the device and the installed app that go into requests and support mail.
class PlatformConfig {
public:
    static PlatformConfig* getInstance();

    /// The identifier that the content server handed out; until then, the platform's followed by "|null".
    std::string getDeviceId() const;
    void setDeviceID(std::string_view identifier);
    /// The device's own identifier, unless the setting "fake_id" overrides it.
    std::string getPlatformDeviceID() const;

    std::string getOS() const;
    std::string getDeviceInfo() const;
    std::string getDeviceInfoShort() const;

    std::string getAppName() const;
    std::string getAppVersion() const;
    std::string getBuildNumber() const;
    /// The name under which the app is installed.
    std::string getPackageName() const;
    float getNotchHeight() const;
    void forceDismissKeyboard() const;
    /// Wipes the settings store, on disk too.
    void clearUserDefaults() const;
    /// The year of the devices that this one matches in power; after 2013 it can show the large pictures.
    int getDeviceYearClass() const;
    /// Whether the account server has placed the device in Vietnam.
    bool isCountryVN() const;
};

}  // namespace kq
