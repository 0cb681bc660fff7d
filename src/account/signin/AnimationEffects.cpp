#include "account/signin/AnimationEffects.h"

#include "engine/Stage.h"

using namespace engine;

namespace AnimationManager {
namespace {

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

}  // namespace

void transitionSlideIn(Direction direction, float seconds, const std::vector<Group>& groups, Callback done) {
    slideGroups(direction, seconds, groups, done, true);
}

void transitionSlideOut(Direction direction, float seconds, const std::vector<Group>& groups, Callback done) {
    slideGroups(direction, seconds, groups, done, false);
}

}  // namespace AnimationManager
