/*
 * Gathers facts about the device and the app from the platform layer, and a few stored ones from
 * TWDefault. The object holds no state, so each call reads the current value. The device's
 * identity has layers: the stored identifier, then "fake_id", then the platform's own.
 */
#include "core/PlatformConfig.h"

#include "core/TWDefault.h"
#include "engine/Settings.h"
#include "engine/Shared.h"
#include "platform/AppInfo.h"
#include "platform/Platform.h"

namespace kq {
namespace {

constexpr std::string_view identifierKey = "key.device.identifier";

}  // namespace

PlatformConfig* PlatformConfig::getInstance() {
    return &engine::shared<PlatformConfig>();
}

std::string PlatformConfig::getDeviceId() const {
    const std::string identifier = TWDefault::getInstance()->getStringForKey(identifierKey);
    // An empty stored identifier counts as none. With the platform identifier "abc" the result is
    // then "abc|null".
    return identifier.empty() ? getPlatformDeviceID() + "|null" : identifier;
}

void PlatformConfig::setDeviceID(std::string_view identifier) {
    TWDefault::getInstance()->setStringForKey(identifierKey, identifier);
}

// The override also shows in getDeviceId as long as no identifier is stored there.
std::string PlatformConfig::getPlatformDeviceID() const {
    const std::string fake = TWDefault::getInstance()->getStringForKey("fake_id");
    return fake.empty() ? platform::device().id() : fake;
}

std::string PlatformConfig::getOS() const {
    return platform::device().os();
}

std::string PlatformConfig::getDeviceInfo() const {
    return platform::device().description();
}

std::string PlatformConfig::getDeviceInfoShort() const {
    return platform::device().shortDescription();
}

std::string PlatformConfig::getAppName() const {
    return platform::appName;
}

std::string PlatformConfig::getAppVersion() const {
    return platform::appVersion();
}

std::string PlatformConfig::getBuildNumber() const {
    return platform::device().buildNumber();
}

std::string PlatformConfig::getPackageName() const {
    return platform::packageName;
}

float PlatformConfig::getNotchHeight() const {
    return platform::device().notchHeight();
}

void PlatformConfig::forceDismissKeyboard() const {
    platform::device().dismissKeyboard();
}

// TWDefault keeps its values in the same store, so the device identifier, "fake_id" and the
// country flag go too. It flushes directly, even while TWDefault holds its saves.
void PlatformConfig::clearUserDefaults() const {
    engine::settings::clear();
    engine::settings::flush();
}

int PlatformConfig::getDeviceYearClass() const {
    return platform::device().yearClass();
}

bool PlatformConfig::isCountryVN() const {
    // Reads as false until the flag has been stored.
    return TWDefault::getInstance()->getBoolForKey("is_servervn");
}

}  // namespace kq
