#pragma once

#include <functional>

#include "engine/widgets/Layout.h"

namespace commongames {

/// Something that the child drags. Its look is its picture or its children. While held it follows the finger, above its
/// siblings; when let go it springs back, unless `onDrop` locks it.
///
///     piece->onDrop = [=] { if (piece->isOver(*nest)) piece->lockAt(nest->getWorldBox().center()); };
class DraggablePiece : public engine::Layout {
public:
    /// It is anchored at its centre.
    explicit DraggablePiece(engine::Size size);

    engine::Callback onPickUp;
    engine::Callback onMove;
    engine::Callback onDrop;

    /// Whether its middle jumps to the finger; otherwise it keeps the grip by which it was taken.
    bool centersOnFinger = false;
    /// It follows the finger only once that has moved so many points; a touch that ends before is a tap.
    float startsAfter = 0;
    /// How it moves to a point of its parent.
    std::function<engine::Action(engine::Vec2)> returnMotion = slideTo;
    std::function<engine::Action(engine::Vec2)> lockMotion = slideTo;

    /// Whether the piece's middle lies on the node.
    bool isOver(const Node& target) const;
    /// Slides to a point of the world, and takes no more touches.
    void lockAt(engine::Vec2 world, engine::Callback arrived = {});
    bool isLocked() const { return _state == State::Locked; }
    /// Whether the touch that is ending, or last ended, moved it: false for a tap.
    bool wasMoved() const { return _moved; }
    /// Neither held nor on its way: a touch would pick it up.
    bool isResting() const { return _state == State::Resting; }
    /// Whether it is on its way back to where it was picked up.
    bool isReturning() const { return _state == State::Returning; }
    /// Where it rests in its parent, also while it is away from there.
    engine::Vec2 getHome() const { return _state == State::Resting ? getPosition() : _home; }
    /// Goes back to where it was picked up, also from being locked, and can then be dragged again; `returned` is called
    /// once it is back.
    void springBack(engine::Callback returned = {});
    /// Rests where it was let go, and can be dragged again from there.
    void stayPut();
    /// Slides to a new resting place in its parent, from wherever it is, along the easing, and can be dragged again
    /// from there.
    void settleAt(engine::Vec2 position, float seconds, engine::Easing easing = {});

private:
    enum class State { Resting, Held, Returning, Locked };

    void follow(engine::TouchPhase phase);
    static engine::Action slideTo(engine::Vec2 position);
    void travel(const engine::Action& motion, engine::Callback arrived);

    State _state = State::Resting;
    bool _moved = false;
    engine::Vec2 _home;
    int _homeZ = 0;
    /// From the finger to the piece, in the world.
    engine::Vec2 _grip;
};

}  // namespace commongames
