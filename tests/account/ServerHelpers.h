#pragma once

#include "data/Records.h"
#include "engine/Object.h"
#include "platform/Config.h"
#include "services/account/ProfileRequests.h"
#include "tools/play/Session.h"

/// Runs `act` while the app's servers are at an address where nothing answers, and then gives them back.
inline void whileServerIsAway(const engine::Callback& act) {
    const platform::Hosts hosts = platform::config().hosts;
    platform::config().hosts.api = platform::config().hosts.account = "http://127.0.0.1:1";
    act();
    platform::config().hosts = hosts;
}

/// Has the account server add a child, as another of the family's devices would, and waits for its answer.
inline void addChildOnServer(play::Session& app, const kq::db::Profile& child) {
    engine::Owner owner;
    app.complete("add a child", [&](auto done) {
        ap::api::CreateProfile::call(owner, child, false, [done](bool ok, const std::string&) { done(ok); });
    });
}
