#pragma once

#include <string_view>

#include "tools/play/Session.h"

namespace play {

/// Makes the next right move in an activity, by touches alone, or returns at once when there is none to make yet.
/// It is called again and again until the activity ends, and must cope with a clumsy child's moves in between.
using Solver = void (*)(Session& app, engine::Node& activity);

/// For a quiz's type name, or a game's id as text. Any other type is played by its hints.
Solver solverFor(std::string_view type);

// One function a file of solvers/.

/// Does what the hint hand shows.
void followHint(Session& app, engine::Node& quiz);

void watchIntro(Session& app, engine::Node& intro);

/// Taps the two numbers that make the sum that the pictures or the sentence show, where the hint does not show them.
void solveAddendPairs(Session& app, engine::Node& quiz);

void solveMatching(Session& app, engine::Node& game);
void solveMakeAMatch(Session& app, engine::Node& game);

void solveHatchingEggs(Session& app, engine::Node& game);
void solveJumpingFrog(Session& app, engine::Node& game);
void solveLandThePlane(Session& app, engine::Node& game);
void solveBirdie(Session& app, engine::Node& game);
void solveBubbles(Session& app, engine::Node& game);

void solveCloudCatcher(Session& app, engine::Node& game);
void solveShark(Session& app, engine::Node& game);
void solveFirefly(Session& app, engine::Node& game);
void solveFishingShip(Session& app, engine::Node& game);
void solveCarOnHighway(Session& app, engine::Node& game);
void solveCatchingThief(Session& app, engine::Node& game);
void solveDinosaurChasing(Session& app, engine::Node& game);
void solvePenguins(Session& app, engine::Node& game);
void solveCaterpillar(Session& app, engine::Node& game);

void solveCactus(Session& app, engine::Node& game);
void solveGears(Session& app, engine::Node& game);
void solveFrogSentence(Session& app, engine::Node& game);
void solveWhackAMole(Session& app, engine::Node& game);
void solvePiggy(Session& app, engine::Node& game);
void solveSpaceShip(Session& app, engine::Node& game);
void solveUfo(Session& app, engine::Node& game);
void solveWaterBalloon(Session& app, engine::Node& game);

/// Makes the move that a scene game states.
void solveSceneGame(Session& app, engine::Node& game);
void solveTyping(Session& app, engine::Node& game);
void solveWordTrain(Session& app, engine::Node& game);
void solveDiamondDig(Session& app, engine::Node& game);
void solveBulldozer(Session& app, engine::Node& game);
void solveWordMachine(Session& app, engine::Node& game);
void solveChickens(Session& app, engine::Node& game);
void solveBuildSentence(Session& app, engine::Node& game);
void solveBuildWall(Session& app, engine::Node& game);
void solvePlugInBulb(Session& app, engine::Node& game);
void solveLoadTheTrain(Session& app, engine::Node& game);
void solveRabbitClassify(Session& app, engine::Node& game);
void solveSheepVsWolves(Session& app, engine::Node& game);

}  // namespace play
