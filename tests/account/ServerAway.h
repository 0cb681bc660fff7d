#pragma once

#include "engine/Object.h"
#include "platform/Config.h"

/// Runs `act` while the app's servers are at an address where nothing answers, and then gives them back.
inline void whileServerIsAway(const engine::Callback& act) {
    const platform::Hosts hosts = platform::config().hosts;
    platform::config().hosts.api = platform::config().hosts.account = "http://127.0.0.1:1";
    act();
    platform::config().hosts = hosts;
}
