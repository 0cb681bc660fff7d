/*
 * Plays a quiz by its own hints: asks the guide for a gesture and carries it out as a drag, a
 * swipe or a row of taps.
 */
#include "quiz/framework/Math_Quiz.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void followHint(Session& app, Node& node) {
    // Held weakly, because the quiz may go away during the wait; a node of another type gives null
    // and is left alone.
    const WeakRef<Math_Quiz> quiz = dynamic_cast<Math_Quiz*>(&node);
    const auto isReady = [&] {
        return quiz && quiz->getState() == Math_Quiz::State::playing && quiz->isControlEnabled();
    };
    if (!isReady()) return;
    // A child, too, waits for the blocks to come to rest.
    app.wait(0.5f);
    // Checked again, as the quiz may have stopped playing during the wait.
    const auto hint = isReady() ? Math_Quiz::guide()->requestHint() : std::nullopt;
    if (!hint) return;

    switch (hint->kind) {
        case HintGesture::Kind::drag: return app.drag(hint->points.front(), hint->points.back());
        case HintGesture::Kind::swipe: return app.trace(hint->points);
        case HintGesture::Kind::tap:
        case HintGesture::Kind::color:
            for (const Vec2 point : hint->points) {
                app.tap(point);
                app.wait(0.4f);
            }
    }
}

}  // namespace play
