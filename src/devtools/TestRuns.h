#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/RunActivity.h"
#include "devtools/ContentServer.h"

/// What the screens that play the server's activities for testing share: the units they walk, the names of games,
/// and the fetching of one activity.
namespace devtools {

/// The units below the grades whose names begin with "L1", "L2" or "L3" (L10 too), in the order of the list.
std::vector<tw::network::api::Category> unitsToTest(const std::vector<tw::network::api::Category>& categories);

/// The name of the first game with the id; "null" when the list has none.
std::string gameName(const std::vector<tw::network::api::Game>& games, int gameId);

/// Downloads the activity's archive, unpacks it into "games/ac_00042/", fetches the archive of its mini-game when the
/// device has none, and hands on the activity as the lesson player plays it from there. A damaged archive is still
/// handed on, and the lesson player passes it over; a failed download calls `failed`. Nothing comes once the owner is
/// gone.
void fetchActivity(const engine::Owner& owner, const tw::network::api::Activity& activity,
                   std::function<void(kq::db::RunActivity)> ready, std::function<void()> failed);

}  // namespace devtools
