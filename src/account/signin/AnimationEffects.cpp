/*
 * Builds slides, fades, pulses and tile reveals by setting a node's starting state at once and
 * then running one action towards its final state. The list versions go through forEach, which
 * hands the callback to the last entry. The tile reveals turn a tile's place in the grid into a
 * delay and leave the motion to flyIn or fadeInTile. Nothing is kept between calls: an effect that
 * returns to the node's own scale or opacity reads it on starting, so it should start on a node at
 * rest.
 */
#include "account/signin/AnimationEffects.h"

#include "engine/Stage.h"
#include "engine/widgets/Widget.h"

using namespace engine;

namespace AnimationManager {
namespace {

// The callback belongs to the last index, not to the last node present: with {a, b, null} both a
// and b move, but done is dropped. Null entries still count in the index, so delays worked out
// from it keep their gaps.
template <class Start>
void forEach(const Nodes& nodes, const Callback& done, Start start) {
    for (size_t index = 0; index < nodes.size(); ++index) {
        if (nodes[index]) start(*nodes[index], index + 1 == nodes.size() ? done : Callback(), index);
    }
}

// The nodes of a group move together, and the group waits its own stagger times its index: with
// 0.1 in each of three groups, they start at 0, 0.1 and 0.2 seconds. The callback goes to the last
// node of the last group.
void slideGroups(Direction direction, float seconds, const std::vector<Group>& groups, const Callback& done, bool in) {
    if (groups.empty() && done) done();
    const Action slide = easeOut(moveBy(seconds, oneScreen(direction)), 2);
    for (size_t index = 0; index < groups.size(); ++index) {
        const Action motion = sequence(delayFor(groups[index].stagger * index), slide);
        forEach(groups[index].nodes, index + 1 == groups.size() ? done : Callback(),
                [&](Node& node, Callback last, size_t) {
                    // The shift happens now, ahead of the delay, so that a waiting group does not
                    // stand in its final place before its turn.
                    if (in) node.setPosition(node.getPosition() - oneScreen(direction));
                    runThen(node, motion, std::move(last));
                });
    }
}

/// Each entry gets the effect, and the last its callback; an empty list calls back at once.
void eachOf(const Nodes& nodes, const Callback& done, const std::function<void(Node&, Callback)>& effect) {
    if (nodes.empty() && done) done();
    forEach(nodes, done, [&](Node& node, Callback last, size_t) { effect(node, std::move(last)); });
}

// In a grid of 3 rows and 4 columns this is row 3, column 4. The callback follows this one tile's
// motion, whatever the others are still doing.
bool isLastTile(const Tile& tile) {
    return tile.row == tile.rows && tile.column == tile.columns;
}

/// The tile flies in after the delay, and its pulse beats for the beat's time.
void flyIn(const Tile& tile, float delay, float beat, bool pulses) {
    if (!tile.tile || !tile.companion) return;
    // The starting state is set before the delay begins, so that a waiting tile and its companion
    // stay unseen.
    tile.companion->setOpacity(0);
    tile.companion->run(sequence(delayFor(delay), fadeIn(0.125f)));
    Node& node = *tile.tile;
    node.setPosition(tile.target + Vec2{-100, 100});
    node.setOpacity(0);
    node.setRotation(-90);
    node.setScale(3);
    // The pulse is held weakly because it may be gone when the tile lands. The callback is copied,
    // since the Tile is only borrowed for this call.
    const auto landed = [pulse = WeakRef<Node>(tile.pulse), pulses, beat, last = isLastTile(tile), done = tile.done] {
        if (pulse && pulses) {
            // Growing and shrinking back take one beat each, and the callback below does not wait
            // for them.
            pulse->run(sequence(easeBackIn(scaleTo(beat, 1.1f, 1.05f)), easeBackOut(scaleTo(beat, 1))));
        }
        if (last && done) done();
    };
    node.run(sequence(delayFor(delay),
                      spawn(fadeIn(0.125f), rotateTo(0.125f, 0), scaleTo(0.125f, tile.finalScale),
                            easeBackIn(moveTo(0.125f, tile.target))),
                      call(landed)));
}

// Without toTarget the tile's target is ignored. The callback is lost along with the effect when
// the tile or its companion is null.
void fadeInTile(const Tile& tile, float delay, bool toTarget) {
    if (!tile.tile || !tile.companion) return;
    tile.companion->setOpacity(0);
    tile.companion->run(sequence(delayFor(delay), fadeIn(0.125f)));
    if (toTarget) tile.tile->setPosition(tile.target);
    tile.tile->setOpacity(0);
    const auto faded = [last = isLastTile(tile), done = tile.done] {
        if (last && done) done();
    };
    tile.tile->run(sequence(delayFor(delay), fadeIn(0.125f), call(faded)));
}

// A count of zero or less gives 0 instead of a division by zero, so there is no delay.
float share(float whole, int count) {
    return count > 0 ? whole / static_cast<float>(count) : 0;
}

}  // namespace

void transitionSlideIn(Direction direction, float seconds, const Nodes& nodes, Callback done) {
    forEach(nodes, done, [&](Node& node, Callback last, size_t) { transitionSlideIn(direction, seconds, node, last); });
}

void transitionSlideOut(Direction direction, float seconds, const Nodes& nodes, Callback done) {
    forEach(nodes, done,
            [&](Node& node, Callback last, size_t) { transitionSlideOut(direction, seconds, node, last); });
}

// SHOW sets the rotation and opacity but not the scale, while HIDE ends at scale 0, so a node
// hidden here needs its scale restored before it is shown again.
void popupCustomAnimation(Node* node, ActionType type, float seconds, Callback done) {
    if (!node) return;
    if (type == ActionType::SHOW) {
        node->setRotation(70);
        node->setOpacity(0);
        return runThen(*node, spawn(fadeIn(seconds), easeBackInOut(rotateTo(seconds, 0))), std::move(done));
    }
    runThen(*node, spawn(fadeOut(seconds), easeBackInOut(rotateTo(seconds, -180)), scaleTo(seconds, 0)),
            std::move(done));
}

// The fade is over after 0.1 seconds, but the callback waits for the whole 0.3 of the shrinking.
void zoomOutEffect(Node& node, Callback done) {
    runThen(node, spawn(fadeOut(0.1f), easeBackOut(scaleTo(0.3f, 0))), std::move(done));
}

void fadeInEffect(Node& node, Callback done, float seconds) {
    const int opacity = node.getOpacity();
    auto* widget = dynamic_cast<Widget*>(&node);
    if (widget) widget->setEnabled(false);
    node.setOpacity(0);
    // The callback runs first and may remove the widget, hence the weak reference. The widget is
    // then enabled even if it was disabled before the effect.
    runThen(node, fadeTo(seconds, opacity), [widget = WeakRef<Widget>(widget), done = std::move(done)] {
        if (done) done();
        if (widget) widget->setEnabled(true);
    });
}

void fadeInEffect(const Nodes& nodes, Callback done, float seconds) {
    eachOf(nodes, done, [seconds](Node& node, Callback last) { fadeInEffect(node, std::move(last), seconds); });
}

// The two moves last 1.3 times the given seconds, and the callback waits for both, though the fade
// ends sooner. On a screen 1000 wide the node goes 100 right, then 1000 left, ending 900 left of
// its start.
void moveLeftEffect(Node& node, Callback done, float seconds) {
    const float width = visibleSize().width;
    runThen(node,
            spawn(fadeOut(seconds), sequence(easeBackOut(moveBy(0.5f * seconds, {0.1f * width, 0})),
                                             easeBackOut(moveBy(0.8f * seconds, {-width, 0})))),
            std::move(done));
}

void zoomInZoomOutEffect(Node& node, Callback done, float seconds) {
    // The tenth is added, not multiplied: a node at scale 0.5 pulses to 0.6.
    const float scale = node.getScale();
    const float quarter = seconds / 4;
    const Action pulse = sequence(scaleTo(quarter, scale + 0.1f), scaleTo(quarter, scale));
    runThen(node, sequence(pulse, pulse), std::move(done));
}

void zoomInZoomOutEffect(const Nodes& nodes, Callback done, float seconds) {
    eachOf(nodes, done, [seconds](Node& node, Callback last) { zoomInZoomOutEffect(node, std::move(last), seconds); });
}

void fadeInAndZoomInEffectForNodes(const Nodes& nodes, float seconds, float totalDelay, Callback done) {
    if (nodes.empty() && done) done();
    // Four nodes over 2 seconds give a step of 0.5, so they start at 0.5, 1, 1.5 and 2, and the
    // last is done at 2 plus its own seconds.
    const float step = share(totalDelay, static_cast<int>(nodes.size()));
    forEach(nodes, done, [&](Node& node, Callback last, size_t index) {
        if (Node* language = node.find("lang_bg")) language->setZ(100);
        const float scale = node.getScale();
        const int opacity = node.getOpacity();
        node.setOpacity(0);
        node.setScale(scale * 0.5f);
        runThen(node,
                sequence(delayFor(step * static_cast<float>(index + 1)),
                         easeIn(spawn(fadeTo(seconds, opacity), scaleTo(seconds, scale)), 2)),
                std::move(last));
    });
}

void tilesShowingActionDisplayFromTopToBottom(const Tile& tile) {
    // With 5 rows the beat is 0.1: row 1 starts after 0.1 seconds and row 5 after 0.5.
    const float beat = share(0.5f, tile.rows);
    flyIn(tile, beat * static_cast<float>(tile.row), beat, true);
}

void tilesShowingActionDisplayFromLeftToRight(const Tile& tile) {
    const float beat = share(0.5f, tile.columns);
    flyIn(tile, beat * static_cast<float>(tile.column), beat, true);
}

void showingTilesByRowsAndColumsAction(const Tile& tile) {
    const int count = tile.rows * tile.columns;
    // Counts the steps from the nearer end of the order. Of 12 tiles, orders 0 and 11 give 0, and
    // orders 5 and 6 both give 5. Only the first half pulses.
    const int fromOutside = tile.order < count / 2 ? tile.order : count - 1 - tile.order;
    const float beat = share(1, count);
    flyIn(tile, beat * static_cast<float>(fromOutside), beat, tile.order < count / 2);
}

void tilesShowingActionFadeFromTopAndBottomToCenter(const Tile& tile) {
    // With 5 rows the steps are 1, 2, 3, 2, 1, so the middle row comes last, after 0.6 seconds.
    const int fromOutside = tile.row <= tile.rows / 2 ? tile.row : tile.rows - tile.row + 1;
    fadeInTile(tile, share(1, tile.rows) * static_cast<float>(fromOutside), false);
}

void tilesShowingActionFadeFromLeftToRight(const Tile& tile) {
    fadeInTile(tile, share(0.5f, tile.columns) * static_cast<float>(tile.column), false);
}

void tilesShowingActionFadeFromRightToLeft(const Tile& tile) {
    // The last column gives 0 and starts at once; of 4 columns, the first waits 0.375 seconds.
    fadeInTile(tile, share(0.5f, tile.columns) * static_cast<float>(tile.columns - tile.column), false);
}

void tilesShowingActionFadeFromTopToBottom(const Tile& tile) {
    fadeInTile(tile, share(0.5f, tile.rows) * static_cast<float>(tile.row), true);
}

void transitionSlideIn(Direction direction, float seconds, const std::vector<Group>& groups, Callback done) {
    slideGroups(direction, seconds, groups, done, true);
}

void transitionSlideOut(Direction direction, float seconds, const std::vector<Group>& groups, Callback done) {
    slideGroups(direction, seconds, groups, done, false);
}

Node* addParticleEffectToNode(Node* /*node*/, std::string_view /*file*/, int /*z*/, std::string_view /*name*/) {
    return nullptr;
}

void addParticleEffectToNode(Node* /*node*/, std::string_view /*file*/, Vec2 /*position*/, int /*z*/,
                             std::string_view /*name*/) {}

void addParticleEffect(Node* /*node*/) {}

}  // namespace AnimationManager
