#pragma once

#include <string>

namespace server {

struct Call;

/// The digest of the calling device's id. The id is shown on screens, so it tells which device a call names but
/// proves nothing. Refuses a call without one.
std::string deviceOf(const Call& call);

/// The secret that the calling device keeps, which proves the call is its; empty when the call has none.
const std::string& deviceSecretOf(const Call& call);

/// The digest of the device's id with its secret, for what only that device may use. Refuses a call without both.
std::string provenDeviceOf(const Call& call);

/// The device that a session is opened for, and that alone may use it: the digest of the device's id with its secret.
/// Empty when the call brings no secret or no id, which is no device that a session can stand for.
std::string signedInDeviceOf(const Call& call);

/// Whose one-time codes a call asks for and tries: the digest of the device's id, with its secret when the call
/// brings one, so that a call with only the shown id stands for no device that keeps its secret.
std::string askingDeviceOf(const Call& call);

}  // namespace server
