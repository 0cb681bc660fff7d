#pragma once

#include <vector>

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

/// A coop with a word over its door, and a place for each chicken of that word.
class TWCoop final : public engine::Layout {
public:
    TWCoop(commongames::DataAdapter word, int chickens);

    const commongames::DataAdapter& getWord() const { return _word; }
    bool isFull() const { return _freePlaces.empty(); }
    /// The chickens that look out of its places.
    int getChickens() const { return _chickens; }
    /// A chicken looks out of the next free place.
    void putChicken();

private:
    commongames::DataAdapter _word;
    std::vector<engine::Node*> _freePlaces;
    int _chickens = 0;
};
