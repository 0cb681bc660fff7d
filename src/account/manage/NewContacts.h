#pragma once

#include <functional>

#include "data/User.h"
#include "engine/Object.h"
#include "services/account/Base.h"

namespace engine {
class Node;
}

namespace account {

/// Sends the parent's details, as `send` does, with a completion that hears the reply's code.
using DetailsSender = std::function<void(ap::api::CodeCompletion)>;

/// Sends as `send` does, and passes on what the server answers. When the server first wants the account proven, as
/// it does before a new number or address, this asks over `host` for the code sent to the account's own contact and
/// sends again once it is right. `onAsking` runs as the code is asked for; `done` hears a failure with no message when
/// the parent gives up on it.
void sendAsOwner(engine::Node& host, DetailsSender send, engine::Callback onAsking, ap::api::CodeCompletion done);

/// Sends the details that `wanted` holds. A number or an address that is new to the account becomes its own only with
/// the code that the server sends there, so for each in turn this asks for the code over `host` and sends again once
/// it is right. `onAsking` runs as the code is asked for, so that the caller can take its busy indicator away. `done`
/// hears the last outcome, or a failure with no message when the parent gives up on a code.
void sendDetails(engine::Node& host, const kq::db::User& wanted, DetailsSender send, engine::Callback onAsking,
                 services::MessageCompletion done);

}  // namespace account
