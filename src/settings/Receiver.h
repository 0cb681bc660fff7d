#pragma once

#include "engine/Object.h"

namespace settings {

/// Whoever a screen reports to. A receiver that is a node, or any other Owner, may die first: it then hears nothing.
template <class Interface>
class Receiver {
public:
    Receiver(Interface* receiver = nullptr) : _receiver(receiver), _owner(dynamic_cast<engine::Owner*>(receiver)) {
        _isWatched = _owner != nullptr;
    }

    /// Stays true after the receiver has gone.
    bool wasGiven() const { return _receiver != nullptr; }
    /// Null when there is none, or it has gone.
    Interface* get() const { return _isWatched && !_owner ? nullptr : _receiver; }

private:
    Interface* _receiver;
    engine::WeakRef<engine::Owner> _owner;
    bool _isWatched;
};

}  // namespace settings
