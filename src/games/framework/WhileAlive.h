#pragma once

#include <concepts>
#include <utility>

#include "engine/Object.h"

namespace commongames {

/// Wraps a function of a node so that it runs only while the node exists, with the node as its argument. Use it
/// for every timer or callback that is not the node's own and names it: a timer of the game outlives a card, a bubble
/// or a pad that leaves before it fires.
///
///     after(0.2f, whileAlive(pad, [this](Pad& pad) { jumpOnPad(pad); }));
template <std::derived_from<engine::Owner> T, class Function>
auto whileAlive(T& node, Function function) {
    return [node = engine::WeakRef<T>(&node), function = std::move(function)] {
        if (T* alive = node.get()) function(*alive);
    };
}

}  // namespace commongames
