#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveSheepVsWolves(Session& app, Node& game) {
    const auto& scene = static_cast<const TWGameBase&>(game);
    if (!scene.isWaitingForChild()) return;
    // The game names an animal only once the farm stands still and the animal stands in its column.
    const std::optional<commongames::Move> move = scene.nextMove();
    if (!move) return;
    app.tap(move->from);
    // A child watches the runner set off before choosing the next one.
    app.wait(0.5f);
}

}  // namespace play
