#pragma once

#include <string>

#include "core/Json.h"
#include "data/Records.h"
#include "engine/Object.h"

/// The beginning and the end of a sign-in on this device.
namespace ap::api::session {

/// The setting that is on while the account is a guest's.
inline constexpr const char* guestKey = "is_skip_login";

/// Whether a reply's data holds a user id and an access token.
bool isIn(const Json& data);

/// Stores the id and the token of such a reply, with these details. The list of children is forgotten, until the
/// start-up chain fetches it again.
void begin(const Json& data, kq::db::User details);
/// The same for a user whose id is known.
void begin(kq::db::User user, const std::string& accessToken);

/// Signs out, because the server has refused this token. False when it is not, or no longer, the stored one.
bool end(const std::string& refusedToken);

/// Opens the login view, unless it is open or held back.
void askToSignIn();

/// While this owner lives, askToSignIn does nothing: the owner sees to the login view itself.
void holdBackSignIn(const engine::Owner& owner);

}  // namespace ap::api::session
