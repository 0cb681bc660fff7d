/*
 * Carries actions forward step by step and counts the live ones on their nodes. Ending an action
 * only marks it; step() and clear() then sweep the marked ones out, so a hook may add or stop
 * actions while the list is walked. An action ended inside its own advance gets its stop() once
 * that advance has returned.
 */
#include "engine/detail/ActionRunner.h"

#include <algorithm>

#include "engine/Stage.h"
#include "engine/detail/Scheduler.h"

namespace engine {

using State = RunningAction::State;

bool ActionRunner::isAwake(const RunningAction& running) {
    return running.survivor || (running.node->isAwake() && !(running.ambient && Node::isAmbientResting()));
}

void ActionRunner::add(Node& node, Action action, int tag, bool ambient) {
    auto running = std::make_unique<RunningAction>(RunningAction{&node, action, tag, Scheduler::get().stepNumber()});
    running->ambient = ambient;
    _actions.push_back(std::move(running));
    ++node._actionCount;
}

template <class Chosen>
void ActionRunner::endEach(const Node& node, State state, Chosen chosen) {
    // A stop hook may give the node new actions, which are not meant.
    for (std::size_t i = 0, count = _actions.size(); i < count; ++i) {
        RunningAction& running = *_actions[i];
        if (running.node != &node || running.state != State::Live || !chosen(running)) continue;
        // Marked before the hook runs, so that a hook that ends the same action again passes it by
        // and the count drops once.
        running.state = state;
        --running.node->_actionCount;
        // There is no run before the first advance.
        if (running.run && &running != _stepping) running.run->stop();
    }
}

void ActionRunner::stop(const Node& node, int tag) {
    endEach(node, State::Stopped, [tag](const RunningAction& running) { return running.tag == tag; });
}

void ActionRunner::stopAll(const Node& node) {
    endEach(node, State::Stopped, [](const RunningAction&) { return true; });
}

void ActionRunner::cleanUp(const Node& node) {
    endEach(node, State::Cleaned, [](const RunningAction& running) { return !running.survivor; });
}

void ActionRunner::forget(const Node& node) {
    for (const auto& running : _actions) {
        if (running->node == &node) running->state = State::Stopped;
    }
}

bool ActionRunner::has(const Node& node, int tag) const {
    return std::ranges::any_of(_actions, [&](const auto& running) {
        return running->node == &node && running->tag == tag && running->state == State::Live;
    });
}

bool ActionRunner::hasAwake() const {
    return std::ranges::any_of(_actions,
                               [](const auto& running) { return running->state == State::Live && isAwake(*running); });
}

void ActionRunner::clear() {
    for (const auto& running : _actions) {
        if (running->state == State::Live) --running->node->_actionCount;
        running->state = State::Stopped;
    }
    sweep();
}

void ActionRunner::step() {
    const std::int64_t now = Scheduler::get().stepNumber();
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        RunningAction& running = *_actions[i];
        // An action added during this loop is reached by it, as size() is read anew, but waits for
        // the next step.
        if (running.state != State::Live || running.givenInStep == now) continue;
        if (isAwake(running)) advance(running);
    }
    sweep();
}

void ActionRunner::advance(RunningAction& running) {
    const ActionPlan& plan = running.action.plan();
    running.elapsed += stepSeconds;
    // With a duration of 1, an elapsed time of 0.99995 is past 0.9999 and ends the action; the run
    // is then given exactly 1.
    const bool last = running.elapsed >= plan.duration - tolerance;

    _stepping = &running;
    if (!running.run) running.run = plan.start(running);
    running.run->advance(last ? plan.duration : running.elapsed, last);
    _stepping = nullptr;

    // Ended during its own advance, so the count is not lowered here again.
    if (running.state != State::Live) {
        running.run->stop();
    } else if (last) {
        running.state = State::Stopped;
        --running.node->_actionCount;
    }
}

void ActionRunner::sweep() {
    // Destroyed on return, when the list holds no nulls any more: letting go of a survivor may
    // destroy its node, which may call back here.
    std::vector<std::unique_ptr<RunningAction>> ended;
    for (auto& running : _actions) {
        if (running->state != State::Live) ended.push_back(std::move(running));
    }
    if (!ended.empty()) std::erase(_actions, nullptr);
}

}  // namespace engine
