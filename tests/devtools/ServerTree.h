/*
 * Loads the developer tree step by step: the games, the categories narrowed to the units to test,
 * then the activities of one unit after another. fetch lets each request complete before it starts
 * the next, since the unit requests need the categories.
 */
#pragma once

#include <vector>

#include "devtools/ContentServer.h"
#include "devtools/TestRuns.h"
#include "tools/play/Session.h"

/// The server's developer tree, asked for here as the screens ask for it: the units that they walk, each with its
/// activities, and the games.
struct ServerTree {
    std::vector<tw::network::api::Category> units;
    std::vector<std::vector<tw::network::api::Activity>> activities;
    std::vector<tw::network::api::Game> games;

    static ServerTree fetch(play::Session& app) {
        using namespace tw::network::api;
        // Lives until fetch returns, and so past the replies awaited here.
        const engine::Owner owner;
        ServerTree tree;
        app.complete("list the games", [&](auto done) {
            Helper::getGamesFromServer(owner, [&, done](std::vector<Game> games) {
                tree.games = std::move(games);
                done(true);
            });
        });
        app.complete("list the categories", [&](auto done) {
            Helper::getCategoriesFromServer(owner, [&, done](std::vector<Category> categories) {
                tree.units = devtools::unitsToTest(categories);
                done(true);
            });
        });
        // Waiting for each reply before the next request keeps the order, so activities[i] belongs
        // to units[i].
        for (const Category& unit : tree.units) {
            app.complete("list a unit", [&](auto done) {
                Helper::getActivitiesFromServer(
                    owner,
                    [&, done](std::vector<Activity> activities) {
                        tree.activities.push_back(std::move(activities));
                        done(true);
                    },
                    unit, kNoLession);
            });
        }
        return tree;
    }

    // Keeps the order of the units, and an activity that two units share appears twice.
    std::vector<tw::network::api::Activity> all() const {
        std::vector<tw::network::api::Activity> every;
        for (const auto& unit : activities) every.insert(every.end(), unit.begin(), unit.end());
        return every;
    }
};
