#pragma once

#include <string_view>
#include <vector>

#include "account/signin/AnimationManager.h"

/// The motions of several groups of nodes, one group after another. Null entries are skipped; the callback rides on the
/// last entry.
namespace AnimationManager {

using Nodes = std::vector<engine::Node*>;

/// Group number n waits n times its stagger, in seconds.
struct Group {
    Nodes nodes;
    float stagger = 0;
};

/// An empty list of groups calls back at once.
void transitionSlideIn(Direction direction, float seconds, const std::vector<Group>& groups,
                       engine::Callback done = {});
void transitionSlideOut(Direction direction, float seconds, const std::vector<Group>& groups,
                        engine::Callback done = {});
/// Each node as alone; an empty list never calls back.
void transitionSlideIn(Direction direction, float seconds, const Nodes& nodes, engine::Callback done = {});
void transitionSlideOut(Direction direction, float seconds, const Nodes& nodes, engine::Callback done = {});

// Effects of one node, or of each of a list, where an empty list calls back at once.

enum class ActionType { SHOW, HIDE };
/// A popup turns in as it fades in, or turns away, fades and shrinks. Without a node nothing happens.
void popupCustomAnimation(engine::Node* node, ActionType type, float seconds, engine::Callback done = {});
/// Fades and shrinks to nothing.
void zoomOutEffect(engine::Node& node, engine::Callback done = {});
/// From nothing to its opacity; a widget takes no touch until the callback has run.
void fadeInEffect(engine::Node& node, engine::Callback done, float seconds);
void fadeInEffect(const Nodes& nodes, engine::Callback done, float seconds);
/// Nudged right, then off the screen to the left, fading.
void moveLeftEffect(engine::Node& node, engine::Callback done, float seconds);
/// Two pulses of a tenth larger.
void zoomInZoomOutEffect(engine::Node& node, engine::Callback done, float seconds);
void zoomInZoomOutEffect(const Nodes& nodes, engine::Callback done, float seconds);
/// One after another over the total delay, each fading in and growing from half its size.
void fadeInAndZoomInEffectForNodes(const Nodes& nodes, float seconds, float totalDelay, engine::Callback done = {});

// Reveals of a grid of tiles, one call a tile, rows and columns counted from 1. The companion fades in with its tile.
// The callback rides on the tile of the last row and column. Without a tile or a companion nothing happens.

struct Tile {
    engine::Node* tile = nullptr;
    engine::Node* companion = nullptr;
    engine::Vec2 target;
    int rows = 1;
    int columns = 1;
    int row = 1;
    int column = 1;
    /// The tile's place in the order of the grid, from 0.
    int order = 0;
    engine::Callback done;
    /// Pulses once its tile has landed.
    engine::Node* pulse = nullptr;
    float finalScale = 1;
};
/// Flying in, turning and shrinking, row by row or column by column.
void tilesShowingActionDisplayFromTopToBottom(const Tile& tile);
void tilesShowingActionDisplayFromLeftToRight(const Tile& tile);
/// The same from the outside of the order inwards.
void showingTilesByRowsAndColumsAction(const Tile& tile);
/// Fading in where they stand.
void tilesShowingActionFadeFromTopAndBottomToCenter(const Tile& tile);
void tilesShowingActionFadeFromLeftToRight(const Tile& tile);
void tilesShowingActionFadeFromRightToLeft(const Tile& tile);
/// Fading in at the target.
void tilesShowingActionFadeFromTopToBottom(const Tile& tile);

// No account screen shows particles, and none are drawn for them: these do nothing, and the first gives no node.

engine::Node* addParticleEffectToNode(engine::Node* node, std::string_view file, int z, std::string_view name);
void addParticleEffectToNode(engine::Node* node, std::string_view file, engine::Vec2 position, int z,
                             std::string_view name);
void addParticleEffect(engine::Node* node);

}  // namespace AnimationManager
