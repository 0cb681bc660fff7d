/*
 * Gathers the device facts that account requests carry: formWith in Base.cpp calls current() for
 * each form it builds. appId is not set here, so it keeps its default of 50.
 */
#include "services/account/APIConfig.h"

#include "core/PlatformConfig.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"

namespace ap::api {

APIConfig APIConfig::current() {
    const kq::PlatformConfig& device = *kq::PlatformConfig::getInstance();
    return {.deviceId = device.getDeviceId(),
            .os = device.getOS(),
            .deviceInfo = device.getDeviceInfoShort(),
            .appVersion = device.getAppVersion(),
            .deviceType = kqhelper::device::isRetina() ? 4 : 2,
            .displayLanguage = kqhelper::language::getDisplayLangId()};
}

}  // namespace ap::api
