#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Easing.h"
#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Node;
struct ActionPlan;

/// Something that a node does over time. It is a value: a copy is a clone, and one action may run on many nodes.
///
///     card->run(sequence(easeBackOut(moveTo(0.3f, slot)), call([this] { judge(); })));
class Action {
public:
    /// Does nothing, at once.
    Action();
    explicit Action(std::shared_ptr<const ActionPlan> plan);
    Action(const Action&);
    Action& operator=(const Action&);
    ~Action();

    /// Seconds; infinite for an action that never ends.
    float getDuration() const;
    /// The action that undoes this one. One with a fixed goal, such as moveTo, is its own reverse.
    Action reversed() const;
    const ActionPlan& plan() const { return *_plan; }

private:
    std::shared_ptr<const ActionPlan> _plan;
};

Action moveTo(float seconds, Vec2 position);
Action moveBy(float seconds, Vec2 offset);
Action jumpTo(float seconds, Vec2 position, float height, int jumps = 1);
Action jumpBy(float seconds, Vec2 offset, float height, int jumps = 1);
Action scaleTo(float seconds, float scale);
Action scaleTo(float seconds, float x, float y);
Action scaleBy(float seconds, float factor);
Action scaleBy(float seconds, float x, float y);
/// Turns the short way round.
Action rotateTo(float seconds, float degrees);
Action rotateBy(float seconds, float degrees);
Action skewTo(float seconds, Vec2 degrees);
Action fadeTo(float seconds, int opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
Action resizeTo(float seconds, Size size);
Action blink(float seconds, int times);
/// Feeds a value that runs from one number to another to the function.
Action tween(float seconds, float from, float to, std::function<void(float)> apply);

Action placeAt(Vec2 position);
Action showSelf();
Action hideSelf();
/// Removes the node with clean-up. The action that holds this step still runs to its end.
Action removeSelf();
Action delayFor(float seconds);
Action call(Callback function);

Action sequence(std::vector<Action> steps);
Action spawn(std::vector<Action> together);
Action repeat(Action action, int times);
Action forever(Action action);

template <std::same_as<Action>... More>
Action sequence(Action first, More... more) {
    return sequence(std::vector<Action>{first, more...});
}
template <std::same_as<Action>... More>
Action spawn(Action first, More... more) {
    return spawn(std::vector<Action>{first, more...});
}

/// One run of an action of your own.
struct Motion {
    /// Called on every step with the progress; the last call has t = 1.
    std::function<void(float t)> update;
    /// Called once, when the run ends or is stopped. May be empty.
    Callback stop;
};

/// An action of your own: `start` is called when it begins, and reads the node's start values.
Action customAction(float seconds, std::function<Motion(Node&)> start);

Action ease(Action action, Easing easing);
Action easeIn(Action action, float rate);
Action easeOut(Action action, float rate);
Action easeInOut(Action action, float rate);
Action easeElasticOut(Action action, float period = 0.3f);

/// An easing that is called like a function: easeBackOut(action).
struct Ease {
    Curve curve;
    Ends ends;
    Action operator()(const Action& action) const;
};

// clang-format off
constexpr Ease easeQuadIn{Curve::Quad, Ends::In},     easeQuadOut{Curve::Quad, Ends::Out},     easeQuadInOut{Curve::Quad, Ends::InOut};
constexpr Ease easeCubicIn{Curve::Cubic, Ends::In},   easeCubicOut{Curve::Cubic, Ends::Out},   easeCubicInOut{Curve::Cubic, Ends::InOut};
constexpr Ease easeQuartIn{Curve::Quart, Ends::In},   easeQuartOut{Curve::Quart, Ends::Out},   easeQuartInOut{Curve::Quart, Ends::InOut};
constexpr Ease easeQuintIn{Curve::Quint, Ends::In},   easeQuintOut{Curve::Quint, Ends::Out},   easeQuintInOut{Curve::Quint, Ends::InOut};
constexpr Ease easeSineIn{Curve::Sine, Ends::In},     easeSineOut{Curve::Sine, Ends::Out},     easeSineInOut{Curve::Sine, Ends::InOut};
constexpr Ease easeExpoIn{Curve::Expo, Ends::In},     easeExpoOut{Curve::Expo, Ends::Out},     easeExpoInOut{Curve::Expo, Ends::InOut};
constexpr Ease easeCircleIn{Curve::Circle, Ends::In}, easeCircleOut{Curve::Circle, Ends::Out}, easeCircleInOut{Curve::Circle, Ends::InOut};
constexpr Ease easeBackIn{Curve::Back, Ends::In},     easeBackOut{Curve::Back, Ends::Out},     easeBackInOut{Curve::Back, Ends::InOut};
constexpr Ease easeBounceIn{Curve::Bounce, Ends::In}, easeBounceOut{Curve::Bounce, Ends::Out}, easeBounceInOut{Curve::Bounce, Ends::InOut};
// clang-format on

}  // namespace engine
