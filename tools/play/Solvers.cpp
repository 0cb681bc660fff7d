#include "tools/play/Solvers.h"

#include <map>

namespace play {

Solver solverFor(std::string_view type) {
    static const std::map<std::string_view, Solver> solvers{
        {"227", solveWhackAMole},
        {"228", solveLandThePlane},
        {"300", solvePiggy},
        {"230", solveJumpingFrog},
        {"232", solveShark},
        {"233", solveMatching},
        {"234", solveHatchingEggs},
        {"235", solveFirefly},
        {"236", solveBirdie},
        {"237", solveMatching},
        {"239", solveMakeAMatch},
        {"242", solveFishingShip},
        {"296", solveGears},
        {"299", solveCarOnHighway},
        {"303", solveCatchingThief},
        {"307", solvePenguins},
        {"318", solveDinosaurChasing},
        {"308", solveCloudCatcher},
        {"309", solveBubbles},
        {"313", solveCactus},
        {"319", solveCaterpillar},
        {"321", solveFrogSentence},
        {"Dova_AdditionAndAnswer", solveAddendPairs},
    };
    if (type.starts_with("IntroQuiz")) return watchIntro;
    const auto found = solvers.find(type);
    return found == solvers.end() ? followHint : found->second;
}

}  // namespace play
