#pragma once

#include <string>

namespace ap::api {

/// What every account request tells the server about the device. It is read afresh for each request, so nobody
/// has to refresh it.
struct APIConfig {
    int appId = 50;
    std::string deviceId;
    std::string os;
    std::string deviceInfo;
    std::string appVersion;
    /// 4 with high-resolution pictures, else 2.
    int deviceType = 2;
    int displayLanguage = 1;

    static APIConfig current();
};

}  // namespace ap::api
