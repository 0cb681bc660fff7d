#pragma once

#include <string_view>
#include <vector>

#include "tools/play/Session.h"

namespace play {

/// Makes the next right move in an activity, by touches alone, or returns at once when there is none to make yet.
/// It is called again and again until the activity ends, and must cope with a clumsy child's moves in between.
using Solver = void (*)(Session& app, engine::Node& activity);

/// For a quiz's type name, or a game's id as text. A game with no solver of its own is played by the move that it
/// states, any other type by its hints.
Solver solverFor(std::string_view type);
/// The quizzes' type names and the games' ids that have a solver of their own.
std::vector<std::string_view> typesWithSolvers();

/// How a solver makes the move that a game states: when it may, how fast it drags, and how long it then waits.
struct Pace {
    /// Only while the game waits for the child.
    bool whileWaiting = false;
    /// Not while a shield covers the screen.
    bool notUnderShield = false;
    /// Only a move that starts on the screen.
    bool onScreen = false;
    /// How long a child looks before it moves.
    float look = 0;
    float dragSeconds = 0.5f;
    float afterwards = 0.5f;
};

/// Makes the game's stated next move, a tap or a drag, as the pace says; nothing when it states none.
void makeStatedMove(Session& app, engine::Node& game, const Pace& pace = {});

// One function a file of solvers/.

/// Does what the hint hand shows.
void followHint(Session& app, engine::Node& quiz);

void watchIntro(Session& app, engine::Node& intro);

/// Taps the two numbers that make the sum that the pictures or the sentence show, where the hint does not show them;
/// where neither shows the sum, it tries the pairs.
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
void solveWaterPipe(Session& app, engine::Node& game);
void solveRobot(Session& app, engine::Node& game);
void solveWordWheel(Session& app, engine::Node& game);
void solveWizardCauldron(Session& app, engine::Node& game);

/// Makes the move that a scene game states.
void solveSceneGame(Session& app, engine::Node& game);
/// Makes the move that a game states, unless a shield covers the screen: how a game with no solver of its own is
/// played.
void solveByStatedMove(Session& app, engine::Node& game);
void solveSheepVsWolves(Session& app, engine::Node& game);

}  // namespace play
