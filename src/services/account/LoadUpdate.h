#pragma once

#include "services/Exchange.h"

namespace ap::api {

/// Fetches the signed-in account's state and applies it: notices, the server's clock, the parent's details, and
/// the account's backup when the server names one. It raises services::notices::refreshedEvent.
struct LoadUpdate {
    static void call(const engine::Owner& owner, services::MessageCompletion done);
};

}  // namespace ap::api
