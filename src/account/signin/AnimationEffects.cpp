#include "account/signin/AnimationEffects.h"

#include "engine/Stage.h"
#include "engine/widgets/Widget.h"

using namespace engine;

namespace AnimationManager {
namespace {

constexpr float tileSeconds = 0.125f;

template <class Start>
void forEach(const Nodes& nodes, const Callback& done, Start start) {
    for (size_t index = 0; index < nodes.size(); ++index) {
        if (nodes[index]) start(*nodes[index], index + 1 == nodes.size() ? done : Callback(), index);
    }
}

void slideGroups(Direction direction, float seconds, const std::vector<Group>& groups, const Callback& done, bool in) {
    if (groups.empty() && done) done();
    const Action slide = easeOut(moveBy(seconds, oneScreen(direction)), 2);
    for (size_t index = 0; index < groups.size(); ++index) {
        const Action motion = sequence(delayFor(groups[index].stagger * index), slide);
        forEach(groups[index].nodes, index + 1 == groups.size() ? done : Callback(),
                [&](Node& node, Callback last, size_t) {
                    if (in) node.setPosition(node.getPosition() - oneScreen(direction));
                    runThen(node, motion, std::move(last));
                });
    }
}

void reveal(const Tile& tile, float delay, const Action& motion) {
    tile.companion.setOpacity(0);
    tile.companion.run(sequence(delayFor(delay), fadeIn(tileSeconds)));
    tile.node.setOpacity(0);
    const bool isLast = tile.row == tile.rows && tile.column == tile.columns;
    runThen(tile.node, sequence(delayFor(delay), motion), isLast ? tile.done : Callback());
}

void flyIn(const Tile& tile, float step, int turn, bool pulses = true) {
    tile.node.setPosition(tile.target + Vec2{-100, 100});
    tile.node.setRotation(-90);
    tile.node.setScale(3);
    const Action flight = spawn(fadeIn(tileSeconds), rotateTo(tileSeconds, 0), scaleTo(tileSeconds, tile.finalScale),
                                easeBackIn(moveTo(tileSeconds, tile.target)));
    const auto bounce = [pulse = WeakRef<Node>(pulses ? tile.pulse : nullptr), step] {
        if (pulse) pulse->run(sequence(easeBackIn(scaleTo(step, 1.1f, 1.05f)), easeBackOut(scaleTo(step, 1))));
    };
    reveal(tile, step * turn, sequence(flight, call(bounce)));
}

}  // namespace

void transitionSlideIn(Direction direction, float seconds, const Nodes& nodes, Callback done) {
    forEach(nodes, done, [&](Node& node, Callback last, size_t) { transitionSlideIn(direction, seconds, node, last); });
}

void transitionSlideOut(Direction direction, float seconds, const Nodes& nodes, Callback done) {
    forEach(nodes, done,
            [&](Node& node, Callback last, size_t) { transitionSlideOut(direction, seconds, node, last); });
}

void transitionSlideIn(Direction direction, float seconds, const std::vector<Group>& groups, Callback done) {
    slideGroups(direction, seconds, groups, done, true);
}

void transitionSlideOut(Direction direction, float seconds, const std::vector<Group>& groups, Callback done) {
    slideGroups(direction, seconds, groups, done, false);
}

void popupCustomAnimation(Node& node, ActionType type, float seconds, Callback done) {
    if (type == ActionType::HIDE) {
        return runThen(node, spawn(fadeOut(seconds), easeBackInOut(rotateTo(seconds, -180)), scaleTo(seconds, 0)),
                       done);
    }
    node.setRotation(70);
    node.setOpacity(0);
    runThen(node, spawn(fadeIn(seconds), easeBackInOut(rotateTo(seconds, 0))), done);
}

void zoomOutEffect(Node& node, Callback done) {
    runThen(node, spawn(fadeOut(0.1f), easeBackOut(scaleTo(0.3f, 0))), done);
}

void fadeInEffect(Node& node, Callback done, float seconds) {
    const WeakRef<Widget> widget = dynamic_cast<Widget*>(&node);
    if (widget) widget->setEnabled(false);
    const Action fade = fadeTo(seconds, node.getOpacity());
    node.setOpacity(0);
    runThen(node, fade, [widget, done] {
        if (done) done();
        if (widget) widget->setEnabled(true);
    });
}

void moveLeftEffect(Node& node, Callback done, float seconds) {
    const float width = visibleSize().width;
    const Action swing = sequence(easeBackOut(moveBy(0.5f * seconds, {0.1f * width, 0})),
                                  easeBackOut(moveBy(0.8f * seconds, {-width, 0})));
    runThen(node, spawn(fadeOut(seconds), swing), done);
}

void zoomInZoomOutEffect(Node& node, Callback done, float seconds) {
    const float scale = node.getScale();
    runThen(node, repeat(sequence(scaleTo(seconds / 4, scale + 0.1f), scaleTo(seconds / 4, scale)), 2), done);
}

void fadeInEffect(const Nodes& nodes, Callback done, float seconds) {
    if (nodes.empty() && done) done();
    forEach(nodes, done, [&](Node& node, Callback last, size_t) { fadeInEffect(node, last, seconds); });
}

void zoomInZoomOutEffect(const Nodes& nodes, Callback done, float seconds) {
    if (nodes.empty() && done) done();
    forEach(nodes, done, [&](Node& node, Callback last, size_t) { zoomInZoomOutEffect(node, last, seconds); });
}

void fadeInAndZoomInEffectForNodes(const Nodes& nodes, float seconds, float totalDelay, Callback done) {
    if (nodes.empty() && done) done();
    forEach(nodes, done, [&](Node& node, Callback last, size_t index) {
        if (Node* plate = node.find("lang_bg")) plate->setZ(100);
        const Action appear = easeIn(spawn(fadeTo(seconds, node.getOpacity()), scaleTo(seconds, node.getScale())), 2);
        node.setOpacity(0);
        node.setScale(node.getScale() / 2);
        runThen(node, sequence(delayFor(totalDelay / nodes.size() * (index + 1)), appear), last);
    });
}

void tilesShowingActionDisplayFromTopToBottom(const Tile& tile) {
    flyIn(tile, 0.5f / tile.rows, tile.row);
}

void tilesShowingActionDisplayFromLeftToRight(const Tile& tile) {
    flyIn(tile, 0.5f / tile.columns, tile.column);
}

void showingTilesByRowsAndColumsAction(const Tile& tile) {
    const int count = tile.rows * tile.columns;
    const int turn = tile.order < count / 2 ? tile.order : count - 1 - tile.order;
    flyIn(tile, 1.f / count, turn, turn < count / 2);
}

void tilesShowingActionFadeFromTopAndBottomToCenter(const Tile& tile) {
    const int turn = tile.row <= tile.rows / 2 ? tile.row : tile.rows - tile.row + 1;
    reveal(tile, 1.f / tile.rows * turn, fadeIn(tileSeconds));
}

void tilesShowingActionFadeFromLeftToRight(const Tile& tile) {
    reveal(tile, 0.5f / tile.columns * tile.column, fadeIn(tileSeconds));
}

void tilesShowingActionFadeFromRightToLeft(const Tile& tile) {
    reveal(tile, 0.5f / tile.columns * (tile.columns - tile.column), fadeIn(tileSeconds));
}

void tilesShowingActionFadeFromTopToBottom(const Tile& tile) {
    tile.node.setPosition(tile.target);
    reveal(tile, 0.5f / tile.rows * tile.row, fadeIn(tileSeconds));
}

}  // namespace AnimationManager
