// The actions that change one thing about a node.

#include "engine/Action.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/detail/ActionRunner.h"

namespace engine {
namespace {

using Reverse = std::function<Action()>;

// Runs a single Motion by turning elapsed seconds into progress. The seconds may lie outside the
// duration when an easing overshoots, so progress can pass 1 or drop below 0 before the last step.
class MotionRun final : public ActionRun {
public:
    MotionRun(Motion motion, double duration) : _motion(std::move(motion)), _duration(duration) {}

    void advance(double seconds, bool last) override {
        // The last step passes exactly 1 instead of a quotient, which also spares an action of
        // zero length the division by zero.
        if (_motion.update) _motion.update(last ? 1 : static_cast<float>(seconds / _duration));
        if (last) stop();
    }
    void stop() override {
        // The callback is taken out before it is called, so it runs once even if stop() comes
        // again after the last step or from within the callback.
        if (_motion.stop) std::exchange(_motion.stop, {})();
    }

private:
    Motion _motion;
    double _duration;
};

// Negative and NaN seconds become 0. The start function runs when a run is made, not when the
// action is built, so each run reads the node's values afresh and keeps its own state.
Action motion(float seconds, std::function<Motion(RunningAction&)> start, Reverse reverse = {}) {
    const double duration = seconds > 0 ? seconds : 0;
    const auto begin = [=](RunningAction& running) { return std::make_unique<MotionRun>(start(running), duration); };
    return Action(std::make_shared<const ActionPlan>(ActionPlan{duration, begin, std::move(reverse)}));
}

Action instant(std::function<void(RunningAction&)> effect, Reverse reverse = {}) {
    const auto start = [effect = std::move(effect)](RunningAction& running) {
        // The effect sits in update and not in the start function, so making the run changes
        // nothing yet.
        return Motion{[effect, &running](float) { effect(running); }};
    };
    return motion(0, start, std::move(reverse));
}

float mix(float from, float to, float t) {
    // The goal is returned as it is at the end, because the sum can round away from it: in floats,
    // 1e8 + (1 - 1e8) gives 0 and not 1. Other values of t are not clamped, which lets easings
    // overshoot.
    return t == 1 ? to : from + (to - from) * t;
}

Vec2 mix(Vec2 from, Vec2 to, float t) {
    return {mix(from.x, to.x, t), mix(from.y, to.y, t)};
}

Color mix(Color from, Color to, float t) {
    return from.lerp(to, t);
}

/// A property of a node that can be animated.
template <class T>
struct Property {
    T (*get)(const Node&);
    void (*set)(Node&, T);

    /// Runs the property from its value at the start to the goal that is worked out from that value.
    template <class Goal>
    Action toward(float seconds, Goal goal, Reverse reverse = {}) const {
        const auto start = [*this, goal](RunningAction& running) {
            Node& node = *running.node;
            // The start value is read once and kept in the closure. Each step is mixed from it and
            // not from the node's present value, so rounding in a setter does not add up.
            const T from = get(node);
            return Motion{[&node, from, to = T(goal(from)), set = set](float t) { set(node, mix(from, to, t)); }};
        };
        return motion(seconds, start, std::move(reverse));
    }
    Action to(float seconds, T value, Reverse reverse = {}) const {
        return toward(
            seconds, [value](T) { return value; }, std::move(reverse));
    }
};

constexpr Property<Vec2> scaleOf{[](const Node& node) { return Vec2(node.getScaleX(), node.getScaleY()); },
                                 [](Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); }};
constexpr Property<float> rotationOf{[](const Node& node) { return node.getRotation(); },
                                     [](Node& node, float degrees) { node.setRotation(degrees); }};
constexpr Property<Vec2> skewOf{[](const Node& node) { return node.getSkew(); },
                                [](Node& node, Vec2 degrees) { node.setSkew(degrees); }};
constexpr Property<float> opacityOf{[](const Node& node) { return static_cast<float>(node.getOpacity()); },
                                    [](Node& node, float opacity) { node.setOpacity(std::lround(opacity)); }};
constexpr Property<Color> colorOf{[](const Node& node) { return node.getColor(); },
                                  [](Node& node, Color color) { node.setColor(color); }};
constexpr Property<Vec2> sizeOf{[](const Node& node) { return node.getContentSize().at(1, 1); },
                                [](Node& node, Vec2 size) {
                                    node.setContentSize({size.x, size.y});
                                }};

/// Moves along a path from where the node starts. Whatever else moves the node meanwhile is added on.
template <class Path>
Action along(float seconds, Path path, Reverse reverse = {}) {
    const auto start = [path](RunningAction& running) {
        Node& node = *running.node;
        const Vec2 origin = node.getPosition();
        return Motion{[&node, path, origin, placed = origin, drift = Vec2{}](float t) mutable {
            // Any difference from where this run last put the node is someone else's movement.
            // Example: a move from x 0 by 100 places 50 at t 0.5; if the node is then pushed to
            // 60, drift becomes 10 and t 0.6 places 70. This lets two moves in one spawn add up.
            drift += node.getPosition() - placed;
            placed = path(origin, t) + drift;
            node.setPosition(placed);
        }};
    };
    return motion(seconds, start, std::move(reverse));
}

// Each jump is a parabola over its share of the time, with its top at phase 0.5. With two jumps, t
// 0.25 gives phase 0.5 and 4 * height * 0.25, the full height.
Vec2 hop(float t, float height, int jumps) {
    const float phase = t == 1 ? 0 : std::fmod(t * static_cast<float>(jumps), 1.f);
    return {0, 4 * height * phase * (1 - phase)};
}

}  // namespace

// A default action still has a plan, so the accessors can use _plan without a check.
Action::Action() : Action(delayFor(0)) {}
Action::Action(std::shared_ptr<const ActionPlan> plan) : _plan(std::move(plan)) {}
// Declaring the copy members suppresses the implicit moves. A std::move of an Action therefore
// copies the pointer, and the source keeps its plan.
Action::Action(const Action&) = default;
Action& Action::operator=(const Action&) = default;
Action::~Action() = default;

float Action::getDuration() const {
    return static_cast<float>(_plan->duration);
}

Action Action::reversed() const {
    // The reverse is built only when asked for. Pairs such as fadeIn and fadeOut name each other,
    // and building both up front would never end.
    return _plan->reverse ? _plan->reverse() : *this;
}

Action moveTo(float seconds, Vec2 position) {
    // Movement from elsewhere counts here too: with a drift of 10 the node ends 10 beyond the
    // position.
    return along(seconds, [=](Vec2 from, float t) { return mix(from, position, t); });
}

Action moveBy(float seconds, Vec2 offset) {
    const auto path = [=](Vec2 from, float t) { return from + offset * t; };
    return along(seconds, path, [=] { return moveBy(seconds, -offset); });
}

Action jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return along(seconds, [=](Vec2 from, float t) { return mix(from, position, t) + hop(t, height, jumps); });
}

Action jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    const auto path = [=](Vec2 from, float t) { return from + offset * t + hop(t, height, jumps); };
    return along(seconds, path, [=] { return jumpBy(seconds, -offset, height, jumps); });
}

Action scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(float seconds, float x, float y) {
    return scaleOf.to(seconds, {x, y});
}

Action scaleBy(float seconds, float factor) {
    return scaleBy(seconds, factor, factor);
}

Action scaleBy(float seconds, float x, float y) {
    const auto goal = [=](Vec2 from) { return Vec2(from.x * x, from.y * y); };
    // A factor of 2 is undone by 0.5. A factor of 0 has no inverse, so its reverse uses 1 and
    // leaves that axis as it is.
    return scaleOf.toward(seconds, goal, [=] { return scaleBy(seconds, x == 0 ? 1 : 1 / x, y == 0 ? 1 : 1 / y); });
}

Action rotateTo(float seconds, float degrees) {
    return customAction(seconds, [degrees](Node& node) {
        // The remainder lies between -180 and 180, so the start is shifted by whole turns to the
        // nearest equal angle. From 350 to 10 the difference of -340 becomes 20, and the node
        // turns from -10 to 10.
        const float from = degrees - std::remainder(degrees - node.getRotation(), 360.f);
        return Motion{[&node, from, degrees](float t) { node.setRotation(mix(from, degrees, t)); }};
    });
}

Action rotateBy(float seconds, float degrees) {
    const auto goal = [=](float from) { return from + degrees; };
    return rotationOf.toward(seconds, goal, [=] { return rotateBy(seconds, -degrees); });
}

Action skewTo(float seconds, Vec2 degrees) {
    return skewOf.to(seconds, degrees);
}

Action fadeTo(float seconds, int opacity) {
    return opacityOf.to(seconds, static_cast<float>(opacity));
}

Action fadeIn(float seconds) {
    return opacityOf.to(seconds, 255, [=] { return fadeOut(seconds); });
}

Action fadeOut(float seconds) {
    return opacityOf.to(seconds, 0, [=] { return fadeIn(seconds); });
}

Action tintTo(float seconds, Color color) {
    return colorOf.to(seconds, color);
}

Action resizeTo(float seconds, Size size) {
    return sizeOf.to(seconds, size.at(1, 1));
}

Action blink(float seconds, int times) {
    // Each cycle hides the node for its first half and shows it for the second. At t = 1 the
    // remainder is 0, which hides the node, so the stop callback is needed to restore the
    // visibility read at the start.
    return customAction(seconds, [times](Node& node) {
        return Motion{
            [&node, times](float t) { node.setVisible(std::fmod(t * static_cast<float>(times), 1.f) > 0.5f); },
            [&node, visible = node.isVisible()] { node.setVisible(visible); }};
    });
}

// The function is called without a check and must not be empty, unlike the one given to call().
Action tween(float seconds, float from, float to, std::function<void(float)> apply) {
    const auto start = [=](RunningAction&) { return Motion{[=](float t) { apply(mix(from, to, t)); }}; };
    return motion(seconds, start, [=] { return tween(seconds, to, from, apply); });
}

Action placeAt(Vec2 position) {
    return instant([=](RunningAction& running) { running.node->setPosition(position); });
}

Action showSelf() {
    return instant([](RunningAction& running) { running.node->setVisible(true); }, hideSelf);
}

Action hideSelf() {
    return instant([](RunningAction& running) { running.node->setVisible(false); }, showSelf);
}

Action removeSelf() {
    return instant([](RunningAction& running) {
        // Set before the removal, which may release the node while later steps still need it. The
        // duration tested is that of the whole running action, not of this step, so an endless
        // action sets no survivor.
        if (std::isfinite(running.action.getDuration())) running.survivor = running.node;
        running.node->removeFromParent();
    });
}

Action delayFor(float seconds) {
    // The Motion is empty; MotionRun checks both callbacks before it calls them.
    return motion(seconds, [](RunningAction&) { return Motion{}; });
}

Action call(Callback function) {
    return instant([function = std::move(function)](RunningAction&) {
        if (function) function();
    });
}

Action customAction(float seconds, std::function<Motion(Node&)> start) {
    return motion(seconds, [start = std::move(start)](RunningAction& running) { return start(*running.node); });
}

}  // namespace engine
