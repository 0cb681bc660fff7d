// Requests that keep the children on the server and on the device in step. The device changes only on success.
// services/Exchange.h says how every `call` behaves.
#pragma once

#include "data/Records.h"
#include "services/Exchange.h"

namespace ap::api {

/// Stores the account's children on the device. One who is there already keeps the picture and the grade.
struct ProfilesList {
    static void call(const engine::Owner& owner, services::MessageCompletion done);
};

/// Creates a child on the server and then, under the server's id, on the device. A success's message is that id.
struct CreateProfile {
    /// `converting` is for a child who was on the device before the account was.
    static void call(const engine::Owner& owner, const kq::db::Profile& profile, bool converting,
                     services::MessageCompletion done);
};

/// Saves a changed child. A success's message is the child's id.
struct UpdateProfile {
    static void call(const engine::Owner& owner, const kq::db::Profile& profile, services::MessageCompletion done);
};

/// Removes a child. The device refuses to remove the current one, so switch away first.
struct DeleteProfile {
    static void call(const engine::Owner& owner, int profileId, services::MessageCompletion done);
};

}  // namespace ap::api
