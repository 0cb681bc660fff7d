#pragma once

#include <array>
#include <string>
#include <string_view>

/// The app's typed settings. Every write is on disk when the call returns.
class TWDefault {
public:
    static TWDefault* getInstance();

    void setIntegerForKey(std::string_view key, int value);
    int getIntegerForKey(std::string_view key, int fallback = 0) const;
    void setFloatForKey(std::string_view key, float value);
    float getFloatForKey(std::string_view key, float fallback = 0) const;
    void setBoolForKey(std::string_view key, bool value);
    bool getBoolForKey(std::string_view key, bool fallback = false) const;
    void setStringForKey(std::string_view key, std::string_view value);
    std::string getStringForKey(std::string_view key, std::string_view fallback = {}) const;
    /// Reaches the disk with the next write, or when the app goes to the background or ends.
    void deleteValueForKey(std::string_view key);
};

/// The settings that travel with the account.
inline constexpr std::array key_bool_settings{
    "key_default_create_profile", "key_default_convert_profile_data",        "key.ingame.onboard.speaker",
    "key.ingame.onboard.menu",    "key_default_ask_notification_permission",
};
inline constexpr std::array key_int_settings{"key.display.language.id"};
