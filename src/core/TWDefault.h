#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Value.h"

/// The app's typed settings. Every write is on disk when the call returns, unless saves are held.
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

    /// Until saveHeld(), writes stay in memory, to reach the disk together: for the settings of a start, which a kill
    /// before then leaves as if it had not begun.
    void holdSaves() { _isHolding = true; }
    void saveHeld();

private:
    void store(std::string_view key, engine::Value value);

    bool _isHolding = false;
};

/// The settings that travel with the account.
inline constexpr std::array key_bool_settings{
    "key_default_create_profile", "key_default_convert_profile_data",        "key.ingame.onboard.speaker",
    "key.ingame.onboard.menu",    "key_default_ask_notification_permission",
};
inline constexpr std::array key_int_settings{"key.display.language.id"};
