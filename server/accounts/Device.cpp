/*
 * Turns a call's device id and secret into digests that stand for the device; the functions differ
 * in what a missing or too short part leads to: a refusal, an empty result or the id's digest
 * alone.
 */
#include "server/accounts/Device.h"

#include "server/Secrets.h"
#include "server/call/Call.h"

namespace server {
namespace {

constexpr std::size_t kMinDeviceIdLength = 8;
// The app sends 32 random bytes in hexadecimal; fewer than 16 would be a secret worth guessing.
constexpr std::size_t kMinDeviceSecretLength = 32;

}  // namespace

std::string deviceOf(const Call& call) {
    const std::string& id = call.text("device_id");
    if (id.size() < kMinDeviceIdLength) throw refusal::badRequest;
    return secrets::digest(id);
}

const std::string& deviceSecretOf(const Call& call) {
    // Static, so that the reference returned for a missing or short secret stays valid after the
    // call.
    static const std::string none;
    const std::string& secret = call.text("device_secret");
    return secret.size() < kMinDeviceSecretLength ? none : secret;
}

std::string provenDeviceOf(const Call& call) {
    const std::string& secret = deviceSecretOf(call);
    if (secret.empty()) throw refusal::badRequest;
    return secrets::digest(deviceOf(call) + ' ' + secret);
}

std::string signedInDeviceOf(const Call& call) {
    // Both are checked first, as provenDeviceOf would throw for either.
    if (deviceSecretOf(call).empty() || call.text("device_id").size() < kMinDeviceIdLength) return {};
    return provenDeviceOf(call);
}

std::string askingDeviceOf(const Call& call) {
    return deviceSecretOf(call).empty() ? deviceOf(call) : provenDeviceOf(call);
}

}  // namespace server
