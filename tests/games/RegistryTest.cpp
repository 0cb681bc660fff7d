// The one list of the games, the factory's table, and the lists that must agree with it.
#include <gmock/gmock.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "games/factory/GameFactory.h"
#include "tools/pack/Json.h"
#include "tools/play/Solvers.h"

namespace {

using testing::IsSubsetOf;
using testing::UnorderedElementsAreArray;

std::vector<int> gamesOfTheCourseTypes() {
    const pack::Json types = pack::Json::load("content/types.json");
    std::vector<int> ids;
    const pack::Json games = types["games"];
    for (const auto& [id, name] : games.members()) ids.push_back(std::stoi(id));
    return ids;
}

TEST(GameRegistry, TheCourseTypesAndTheFactoryNameTheSameGamesAndEverySolvedIdIsAGame) {
    EXPECT_THAT(gamesOfTheCourseTypes(), UnorderedElementsAreArray(commongames::gameIds()));

    std::vector<int> solvedGames;
    for (const std::string_view type : play::typesWithSolvers()) {
        int id = 0;
        if (std::from_chars(type.data(), type.data() + type.size(), id).ec == std::errc()) solvedGames.push_back(id);
    }
    EXPECT_THAT(solvedGames, IsSubsetOf(commongames::gameIds()));
}

TEST(GameRegistry, WhatIsAGameIsAskedOfTheFactoryAndAGameWithoutASolverOfItsOwnPlaysItsStatedMove) {
    for (const int id : commongames::gameIds()) {
        kq::db::Activity activity;
        activity.game_id = id;
        EXPECT_TRUE(commongames::isGame(activity)) << id;
    }
    // The ids on either side of the games' that are no game's, which a check of ranges would take for games. They come
    // from the table, so that a new game's id never stands among them.
    const std::vector<int> ids = commongames::gameIds();
    const auto isListed = [&](int id) { return std::ranges::find(ids, id) != ids.end(); };
    std::vector<int> notGames{0};
    for (const int id : ids) {
        for (const int beside : {id - 1, id + 1}) {
            if (!isListed(beside)) notGames.push_back(beside);
        }
    }
    for (const int notAGame : notGames) EXPECT_FALSE(commongames::isGameId(notAGame)) << notAGame;

    // The space station (305) states its moves, and has no solver of its own.
    EXPECT_EQ(play::solverFor("305"), &play::solveByStatedMove);
    EXPECT_EQ(play::solverFor(std::to_string(std::ranges::max(ids) + 1)), &play::followHint);
    EXPECT_EQ(play::solverFor("CountAndAnswerQuiz"), &play::followHint);
}

}  // namespace
