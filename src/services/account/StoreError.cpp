/*
 * Gathers the details of one failed request, with the current child, the device and the app
 * version, into the parameters of a single analytics event. The address is cut into numbered
 * pieces.
 */
#include "services/account/StoreError.h"

#include "analytics/EventLogger.h"
#include "core/PlatformConfig.h"
#include "data/Profile.h"

namespace ap::api {
namespace {

/// The longest value that analytics takes.
constexpr size_t pieceLength = 100;
constexpr size_t firstPieceNumber = 2;

}  // namespace

void StoreError::call(const std::string& url, const std::string& message, const std::string& actionName,
                      const std::string& requestBody) {
    kq::EventParams params;
    // An address of 250 characters gives url_2 and url_3 with 100 each and url_4 with the last 50,
    // as substr stops at the end. An empty one gives no piece.
    for (size_t at = 0; at < url.size(); at += pieceLength) {
        params.push_back({fmt::format("url_{}", firstPieceNumber + at / pieceLength), url.substr(at, pieceLength)});
    }
    params.insert(params.end(), {{"action_name", actionName},
                                 {"message", message},
                                 {"body_request", requestBody},
                                 {"profile_id", std::to_string(kq::Profile::getInstance()->getCurrentProfileId())},
                                 {"device_id", kq::PlatformConfig::getInstance()->getDeviceId()},
                                 {"app_ver", kq::PlatformConfig::getInstance()->getAppVersion()}});
    kq::logEvent("store_error_api", params);
}

}  // namespace ap::api
