#include "tools/play/Solvers.h"

#include <map>

namespace play {

Solver solverFor(std::string_view type) {
    static const std::map<std::string_view, Solver> solvers{
        {"228", solveLandThePlane},  {"230", solveJumpingFrog},   {"232", solveShark},
        {"233", solveMatching},      {"234", solveHatchingEggs},  {"235", solveFirefly},
        {"236", solveBirdie},        {"237", solveMatching},      {"239", solveMakeAMatch},
        {"242", solveFishingShip},   {"296", solveGears},         {"299", solveCarOnHighway},
        {"303", solveCatchingThief}, {"307", solvePenguins},      {"318", solveDinosaurChasing},
        {"308", solveCloudCatcher},  {"309", solveBubbles},       {"313", solveCactus},
        {"319", solveCaterpillar},   {"321", solveFrogSentence},  {"Dova_AdditionAndAnswer", solveAddendPairs},
        {"294", solveSceneGame},     {"306", solveSceneGame},     {"231", solveSceneGame},
        {"298", solveSceneGame},     {"241", solveSceneGame},     {"301", solveSceneGame},
        {"310", solveSceneGame},     {"311", solveSceneGame},     {"327", solveLevelGame},
        {"240", solveLevelGame},     {"322", solveLevelGame},     {"325", solveLevelGame},
        {"324", solveLevelGame},     {"312", solveLevelGame},     {"326", solveLevelGame},
        {"320", solveLevelGame},     {"314", solveLevelGame},     {"323", solveLevelGame},
        {"302", solveLevelGame},     {"315", solveSheepVsWolves}, {"227", solveWhackAMole},
        {"300", solvePiggy},         {"297", solveSpaceShip},     {"295", solveUfo},
        {"293", solveWaterBalloon},  {"305", solveLevelGame},     {"316", solveWaterPipe},
        {"229", solveRobot},         {"317", solveWordWheel},     {"304", solveWizardCauldron},
        {"328", solveLevelGame},
    };
    if (type.starts_with("IntroQuiz")) return watchIntro;
    const auto found = solvers.find(type);
    return found == solvers.end() ? followHint : found->second;
}

}  // namespace play
