#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/detail/Service.h"

namespace engine {

struct RunningAction;

/// One run of an action, or of a step of one.
class ActionRun {
public:
    virtual ~ActionRun() = default;
    /// Brings the node to this many seconds after the start. An easing may go past either end.
    virtual void advance(double seconds, bool last) = 0;
    /// The run is abandoned before its last advance.
    virtual void stop() {}
};

/// What an Action is made of.
struct ActionPlan {
    double duration = 0;
    std::function<std::unique_ptr<ActionRun>(RunningAction&)> start;
    /// Empty for an action that is its own reverse.
    std::function<Action()> reverse;
};

/// An action that was given to a node.
struct RunningAction {
    enum class State {
        Live,
        /// Cleaned up. If that happened inside its own step, the step is completed.
        Cleaned,
        Stopped,
    };

    Node* node;
    Action action;
    int tag;
    std::int64_t givenInStep;
    State state = State::Live;
    double elapsed = 0;
    std::unique_ptr<ActionRun> run;
    /// Set by removeSelf: the action goes on off stage, and keeps its node for that.
    Ref<Node> survivor;
    /// It only moves by itself, and rests while ambient nodes do (Node::runAmbient).
    bool ambient = false;
};

/// Steps the actions of all nodes, in the order in which they were given.
class ActionRunner : public Service<ActionRunner> {
public:
    /// Times closer than this are the same.
    static constexpr double tolerance = 1e-4;

    ~ActionRunner() { clear(); }

    void add(Node& node, Action action, int tag, bool ambient = false);
    void stop(const Node& node, int tag);
    void stopAll(const Node& node);
    void cleanUp(const Node& node);
    /// Drops the actions of a node that is being destroyed, without a word to them.
    void forget(const Node& node);
    bool has(const Node& node, int tag) const;
    bool isEmpty() const { return _actions.empty(); }
    /// Whether any action would advance at the next step: its node is awake, or it survives the node's pause.
    bool hasAwake() const;
    void clear();
    void step();

private:
    template <class Chosen>
    void endEach(const Node& node, RunningAction::State state, Chosen chosen);
    /// Whether it advances at the next step.
    static bool isAwake(const RunningAction& running);
    void advance(RunningAction& running);
    void sweep();

    std::vector<std::unique_ptr<RunningAction>> _actions;
    RunningAction* _stepping = nullptr;
};

}  // namespace engine
