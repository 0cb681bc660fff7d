#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/Stage.h"
#include "engine/detail/Service.h"

namespace engine {

/// The scene stack, the changes that wait to be made to it, and the transition in progress.
class Stage : public Service<Stage> {
public:
    enum class Move { Replace, ReplaceAll, Push, Pop };

    explicit Stage(Size window);

    Size visibleSize() const { return _visibleSize; }
    Scene* running() const { return _stack.empty() ? nullptr : _stack.back().get(); }
    int depth() const { return static_cast<int>(_stack.size()); }
    bool isInTransition() const { return _transition != nullptr; }

    void request(Move move, Scene* scene, Transition* transition);
    /// Ends a transition that has finished, and makes the changes that wait.
    void applyChanges();
    void draw(DrawList& list);
    /// Takes every scene off the stage for good.
    void clear();

    bool quitRequested = false;
    /// The stage::time() until which stage::markInUse() last asked the app to be in use.
    std::optional<double> inUseUntil;

private:
    struct Change {
        Move move;
        Ref<Scene> scene;
        Ref<Transition> transition;
    };

    void begin(const Change& change);
    void complete();

    Size _visibleSize;
    std::vector<Ref<Scene>> _stack;
    std::deque<Change> _changes;
    Ref<Transition> _transition;
    Ref<Scene> _leaving;
    /// The scenes that are cleaned up when the change is complete.
    std::vector<Ref<Scene>> _dropped;
    bool _applying = false;
};

}  // namespace engine
