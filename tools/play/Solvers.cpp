/*
 * Chooses the function that plays an activity from its type. The intro prefix is tried first, then
 * the table by exact text, and what is left falls to the stated move if it is a game's id, or to
 * the hints if not. A solver is thus found for any text, even an unknown one.
 */
#include "tools/play/Solvers.h"

#include <charconv>
#include <map>
#include <vector>

#include "games/factory/GameFactory.h"

namespace play {

namespace {

/// The games and quizzes that a solver of their own plays. Any other game is played by the move that it states.
const std::map<std::string_view, Solver>& solverTable() {
    // Built at the first call and kept. The keys are views of string literals, so those that
    // typesWithSolvers hands out stay valid.
    static const std::map<std::string_view, Solver> solvers{
        {"228", solveLandThePlane},  {"230", solveJumpingFrog},  {"232", solveShark},
        {"233", solveMatching},      {"234", solveHatchingEggs}, {"235", solveFirefly},
        {"236", solveBirdie},        {"237", solveMatching},     {"239", solveMakeAMatch},
        {"242", solveFishingShip},   {"296", solveGears},        {"299", solveCarOnHighway},
        {"303", solveCatchingThief}, {"307", solvePenguins},     {"318", solveDinosaurChasing},
        {"308", solveCloudCatcher},  {"309", solveBubbles},      {"313", solveCactus},
        {"319", solveCaterpillar},   {"321", solveFrogSentence}, {"Dova_AdditionAndAnswer", solveAddendPairs},
        {"294", solveSceneGame},     {"306", solveSceneGame},    {"231", solveSceneGame},
        {"298", solveSceneGame},     {"241", solveSceneGame},    {"301", solveSceneGame},
        {"310", solveSceneGame},     {"311", solveSceneGame},    {"315", solveSheepVsWolves},
        {"227", solveWhackAMole},    {"300", solvePiggy},        {"297", solveSpaceShip},
        {"295", solveUfo},           {"293", solveWaterBalloon}, {"316", solveWaterPipe},
        {"229", solveRobot},         {"317", solveWordWheel},    {"304", solveWizardCauldron},
    };
    return solvers;
}

bool isGameType(std::string_view type) {
    int id = 0;
    const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), id);
    // The whole text must be a number: "228" is read to its end, while "228b" stops at the b and
    // is refused. Empty text and a number too large for an int give an error, so they count as no
    // game.
    return error == std::errc() && end == type.data() + type.size() && commongames::isGameId(id);
}

}  // namespace

std::vector<std::string_view> typesWithSolvers() {
    std::vector<std::string_view> types;
    for (const auto& [type, solver] : solverTable()) types.push_back(type);
    return types;
}

Solver solverFor(std::string_view type) {
    // Matched by prefix, so these types have no entry in the table and typesWithSolvers does not
    // list them.
    if (type.starts_with("IntroQuiz")) return watchIntro;
    const auto found = solverTable().find(type);
    if (found != solverTable().end()) return found->second;
    return isGameType(type) ? solveByStatedMove : followHint;
}

}  // namespace play
