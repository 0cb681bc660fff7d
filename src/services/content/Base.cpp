/*
 * Turns a Base value into one HTTP exchange. The platform picks the host and the path prefix, and
 * the parameters that all requests share open the form, with the request's own added after them.
 * The reply passes through the envelope parser here, unless the request brings a parser of its
 * own, which then replaces that step whole, rewriting of codes included.
 */
#include "services/content/Base.h"

#include "core/PlatformConfig.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "platform/Config.h"

using namespace services;

namespace kq::api {
namespace {

Reply parseContentEnvelope(const std::string& body) {
    Reply reply = parseEnvelope(body);
    // The server's own codes mean nothing to this client, and could be mistaken for its own.
    const bool isRefusal = !reply.ok && (!reply.message.empty() || (reply.code != Unreadable && reply.code != NoData));
    // A failed reply with code NoData and no message keeps its code; the same code with a message
    // becomes Refused, as does any failure with another code but Unreadable.
    if (isRefusal) reply.code = Refused;
    return reply;
}

}  // namespace

std::string Base::buildBaseParams() {
    const PlatformConfig& device = *PlatformConfig::getInstance();
    return encodeForm({
        {"app_id", "50"},
        {"device_id", device.getDeviceId()},
        {"os", device.getOS()},
        {"info", device.getDeviceInfoShort()},
        {"subversion", device.getAppVersion()},
        {"app_ver", "1"},
        {"device_type", kqhelper::device::isRetina() ? "4" : "2"},
        {"lang", kqhelper::language::getLanguageCode(kqhelper::language::getDisplayLangId())},
        {"key_has", standardBase64(device.getPlatformDeviceID())},
    });
}

void Base::send(ReplyHandler handle) const {
    const std::string root =
        platform == PlatformType::Service ? hosts().web + "/service/v1/" : hosts().api + "/api/v1/mobile/";
    std::string form = buildBaseParams();
    for (const auto& [key, value] : params) addParam(form, key, value);
    exchange(formRequest(method, root + path, std::move(form)), timeoutSeconds,
             parseRaw ? parseRaw : parseContentEnvelope, std::move(handle));
}

}  // namespace kq::api
