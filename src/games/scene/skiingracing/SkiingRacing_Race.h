// The pieces of the ski race's course: a gate's stretch, and the map of the race at the foot of the screen.
#pragma once

#include "engine/Node.h"

/// What a gate could tell; the race hears nothing from its gates.
class SkiingRacing_RaceDelegate {
public:
    virtual ~SkiingRacing_RaceDelegate() = default;
};

/// One stretch of the course: a gate's banner and its obstacle across every lane, or, for the last, the finish line.
class SkiingRacing_Race final : public engine::Node {
public:
    /// The listener, which the race does not set.
    void setDelegate(SkiingRacing_RaceDelegate* delegate) { _delegate = delegate; }
    SkiingRacing_RaceDelegate* getDelegate() const { return _delegate; }
    /// A gate has no effect of its own to play.
    void playEffect(bool /*play*/) {}

private:
    SkiingRacing_RaceDelegate* _delegate = nullptr;
};

/// The strip at the foot of the screen on which a marker of each skier shows how far it has come.
class SkiingRacing_Map final : public engine::Node {
public:
    /// The map has no effect of its own to play.
    void playEffect(bool /*play*/) {}
};
