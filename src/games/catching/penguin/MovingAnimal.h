// The animals of the penguin chase: a walker that heads for a point, the big foot that the child steers and that leads
// a fan of penguins, and the penguins.
#pragma once

#include <vector>

#include "core/media/GAFWrapper.h"
#include "engine/Node.h"
#include "games/framework/Props.h"

namespace penguinchase {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"chasepenguintoigloo"};

}  // namespace penguinchase

/// An animation that walks towards its destination at its own speed, facing one of a few ways, and calls back once
/// when it gets there.
class MovingAnimal : public GAFWrapper {
public:
    enum class MoveDirection { None, DownLeft, DownRight, Left, Right, Stopped, Still };

    explicit MovingAnimal(std::string_view file);

    /// The way of a walk at this angle, in radians, with y up.
    static MoveDirection directionOf(float angle);

    /// A frame moves the animal by the root of speed × seconds.
    void setDesiredSpeed(float speed) { _speed = speed; }
    float getDesiredSpeed() const { return _speed; }
    MoveDirection getMoveDirection() const { return _direction; }
    void setMoveDirection(MoveDirection direction);
    engine::Vec2 getDestinationPoint() const { return _destination; }
    /// Without speed the animal only stops. The same destination again changes nothing.
    virtual void setDestinationPoint(engine::Vec2 point, engine::Callback arrived = {});
    /// Stands still where it is.
    void stopHere() { setDestinationPoint(getPosition()); }
    bool hasArrived() const { return getPosition() == _destination; }

    void setPosition(engine::Vec2 position) override;
    void onEnter() override;
    void update(float seconds) override;

protected:
    virtual void onChangeMoveDirection(MoveDirection /*direction*/) {}
    /// Calls the arrival callback when the animal stands on its destination.
    void arriveIfThere();

    engine::Callback _arrived;

private:
    float _speed = 0;
    MoveDirection _direction = MoveDirection::Stopped;
    engine::Vec2 _destination;
};

class Penguin final : public MovingAnimal {
public:
    static constexpr float freeSpeed = 1800;
    static constexpr float heldSpeed = 12600;

    explicit Penguin(std::string_view file);

    /// The callback replaces the earlier one, whether or not the destination changes.
    void setDestinationPoint(engine::Vec2 point, engine::Callback arrived = {}) override;
    bool isAttached() const { return _attached; }
    /// Held penguins run to keep up with the big foot.
    void setAttached(bool attached);
    /// On its way into the right igloo, where nothing takes it away again.
    bool isHeadingHome() const { return _headingHome; }
    void setHeadingHome(bool heading) { _headingHome = heading; }

    void setPosition(engine::Vec2 position) override;

private:
    void onChangeMoveDirection(MoveDirection direction) override;

    bool _attached = false;
    bool _headingHome = false;
    std::string _sequence;
};

/// The creature that the child steers. It holds up to ten penguins, which stand in a fan around its feet.
class BigFoot final : public MovingAnimal {
public:
    static constexpr int maxPenguins = 10;
    /// The fan's centre, under the big foot's position: its feet.
    static constexpr engine::Vec2 fanOffset{0, -70};

    explicit BigFoot(std::string_view file);

    void attach(Penguin& penguin);
    void detachAll();
    /// The penguins held, in the order of the fan.
    std::vector<Penguin*> getAttached() const;
    /// Places the held penguins round the big foot, two to a direction, and those below it in front.
    void refreshAttachesPosition();

    void setPosition(engine::Vec2 position) override;

private:
    struct Slot {
        float angle;
        Penguin* penguin;
    };

    void onChangeMoveDirection(MoveDirection direction) override;

    std::vector<Slot> _slots;
    engine::Node* _steps = nullptr;
};
