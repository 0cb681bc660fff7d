#include "account/signin/AnimationManager.h"

#include "engine/Stage.h"

using namespace engine;

namespace AnimationManager {

Vec2 oneScreen(Direction direction) {
    const Size screen = visibleSize();
    switch (direction) {
        case Direction::TO_LEFT: return {-screen.width, 0};
        case Direction::TO_RIGHT: return {screen.width, 0};
        case Direction::TO_TOP: return {0, screen.height};
        case Direction::TO_BOTTOM: return {0, -screen.height};
    }
    return {};
}

void runThen(Node& node, const Action& motion, Callback done) {
    node.run(done ? sequence(motion, call(std::move(done))) : motion);
}

void transitionSlideIn(Direction direction, float seconds, Node& node, Callback done) {
    node.setPosition(node.getPosition() - oneScreen(direction));
    runThen(node, easeBackInOut(moveBy(seconds, oneScreen(direction))), std::move(done));
}

void transitionSlideOut(Direction direction, float seconds, Node& node, Callback done) {
    runThen(node, easeOut(moveBy(seconds, oneScreen(direction)), 2), std::move(done));
}

void zoomInEffect(Node& node, Callback done) {
    const float scale = node.getScale();
    node.setVisible(false);
    node.setScale(0);
    runThen(node, sequence(delayFor(0.125f), showSelf(), easeBackOut(scaleTo(0.3f, scale))), std::move(done));
}

}  // namespace AnimationManager
