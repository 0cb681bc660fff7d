#pragma once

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

}  // namespace AnimationManager
