#include "engine/Stage.h"
#include "games/catching/caterpillar/CaterpillaRacing_Item.h"
#include "games/catching/dinosaur/DinosaurChasingGame.h"
#include "games/catching/highway/CarOnHighwayGame.h"
#include "games/catching/penguin/MovingAnimal.h"
#include "games/catching/penguin/PenguinGame.h"
#include "games/catching/shark/TWGameShark2_Fish.h"
#include "games/catching/thief/CatchingThiefGame.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveCloudCatcher(Session& app, Node& game) {
    makeStatedMove(app, game, {.afterwards = 0.75f});
}

/// The word of a level is on the fish that swims in alone, and the solver remembers it until a tap on a fish with it
/// brings no shark. Knowing no word, it taps any fish, as a child who did not listen would.
void solveShark(Session& app, Node& game) {
    // A weak reference, so that the next game, which may lie where this one did, does not take its word.
    static WeakRef<Node> lastGame;
    static std::string target;
    if (lastGame.get() != &game) {
        lastGame = &game;
        target.clear();
    }
    std::vector<const TWGameShark2_Fish*> inView;
    for (const auto* fish : app.findAll<TWGameShark2_Fish>()) {
        const float x = fish->getWorldBox().center().x;
        if (fish->getParent() == &game) target = fish->getWord();
        if (fish->getParent() != &game && !fish->isShark() && !fish->isTapped() && x > 80 &&
            x < visibleSize().width - 80) {
            inView.push_back(fish);
        }
    }
    const auto right = std::ranges::find(inView, target, &TWGameShark2_Fish::getWord);
    if (right == inView.end() && (!target.empty() || inView.empty())) return;
    if (!app.tap(right != inView.end() ? *right : inView.front())) return;
    app.wait(0.1f);
    const auto sharks = app.findAll<TWGameShark2_Fish>();
    const bool dashing =
        std::ranges::any_of(sharks, [](const auto* fish) { return fish->isShark() && fish->isBusy(); });
    if (right != inView.end() && !dashing) target.clear();
    app.wait(0.2f);
}

void solveFirefly(Session& app, Node& game) {
    makeStatedMove(app, game);
}

void solveFishingShip(Session& app, Node& game) {
    makeStatedMove(app, game, {.afterwards = 0.3f});
}

void solveCarOnHighway(Session& app, Node& game) {
    makeStatedMove(app, game, {.onScreen = true});
}

/// Jumps when the rock with a bubble is so near that the goat is in the air as it passes.
void solveDinosaurChasing(Session& app, Node& game) {
    const auto& chase = static_cast<const DinosaurChasingGame&>(game);
    const float distance = chase.getDistanceToRock();
    if (chase.isGoatInTheAir() || distance < 120 || distance > 380) return;
    app.tap(visibleSize().center());
    app.wait(0.2f);
}

void solveCatchingThief(Session& app, Node& game) {
    makeStatedMove(app, game, {.onScreen = true});
}

/// Taps the bubble furthest on the screen that has grown to its size.
void solveCaterpillar(Session& app, Node&) {
    const CaterpillaRacing_Item* best = nullptr;
    for (const auto* bubble : app.findAll<CaterpillaRacing_Item>()) {
        const float x = bubble->getWorldBox().center().x;
        if (bubble->getScale() < 1 || x < 80 || x > visibleSize().width - 80) continue;
        if (!best || x < best->getWorldBox().center().x) best = bubble;
    }
    if (!best || !app.tap(best)) return;
    app.wait(0.4f);
}

/// Steers the big foot where the game says.
void solvePenguins(Session& app, Node& game) {
    const std::optional<commongames::Move> move = static_cast<const PenguinGame&>(game).nextMove();
    const auto* foot = app.find<BigFoot>();
    if (!move || !foot) return;
    if (foot->getDestinationPoint().distanceTo(move->to) < 5 && !foot->hasArrived()) return;
    app.tap(move->to);
    app.wait(0.3f);
}

}  // namespace play
