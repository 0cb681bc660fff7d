#pragma once

#include <vector>

#include "account/signin/AnimationManager.h"

/// Effects, and the motions of several nodes at once. Null entries are skipped; the callback rides on the last entry.
namespace AnimationManager {

using Nodes = std::vector<engine::Node*>;

/// Group number n waits n times its stagger, in seconds.
struct Group {
    Nodes nodes;
    float stagger = 0;
};

/// An empty list of nodes never calls back; an empty list of groups does so at once.
void transitionSlideIn(Direction direction, float seconds, const Nodes& nodes, engine::Callback done = {});
void transitionSlideOut(Direction direction, float seconds, const Nodes& nodes, engine::Callback done = {});
void transitionSlideIn(Direction direction, float seconds, const std::vector<Group>& groups,
                       engine::Callback done = {});
void transitionSlideOut(Direction direction, float seconds, const std::vector<Group>& groups,
                        engine::Callback done = {});

enum class ActionType { SHOW, HIDE };
/// Swings a popup in, or spins it away.
void popupCustomAnimation(engine::Node& node, ActionType type, float seconds, engine::Callback done = {});

void zoomOutEffect(engine::Node& node, engine::Callback done = {});
/// A widget is disabled until after the callback.
void fadeInEffect(engine::Node& node, engine::Callback done, float seconds);
void moveLeftEffect(engine::Node& node, engine::Callback done, float seconds);
/// Two pulses.
void zoomInZoomOutEffect(engine::Node& node, engine::Callback done, float seconds);

// These three call back at once for an empty list.
void fadeInEffect(const Nodes& nodes, engine::Callback done, float seconds);
void zoomInZoomOutEffect(const Nodes& nodes, engine::Callback done, float seconds);
void fadeInAndZoomInEffectForNodes(const Nodes& nodes, float seconds, float totalDelay, engine::Callback done = {});

/// One tile of a grid that is being revealed. Rows and columns count from 1.
struct Tile {
    engine::Node& node;
    /// Fades in with the tile.
    engine::Node& companion;
    engine::Vec2 target;
    int rows = 1;
    int columns = 1;
    int row = 1;
    int column = 1;
    int order = 0;
    /// Runs only for the last column of the last row.
    engine::Callback done;
    /// Bounces when a tile that flies in has landed.
    engine::Node* pulse = nullptr;
    float finalScale = 1;
};

void tilesShowingActionDisplayFromTopToBottom(const Tile& tile);
void tilesShowingActionDisplayFromLeftToRight(const Tile& tile);
/// From both ends of the order towards its middle.
void showingTilesByRowsAndColumsAction(const Tile& tile);
void tilesShowingActionFadeFromTopAndBottomToCenter(const Tile& tile);
void tilesShowingActionFadeFromLeftToRight(const Tile& tile);
void tilesShowingActionFadeFromRightToLeft(const Tile& tile);
void tilesShowingActionFadeFromTopToBottom(const Tile& tile);

}  // namespace AnimationManager
