#pragma once

#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"
#include "games/words/cactus/CactusWords.h"

/// A cactus with one part of a word, as text or as a picture. The child drags it by its middle.
class MexicanCactus_Item final : public commongames::DraggablePiece {
public:
    static constexpr engine::Size size{220, 300};

    /// Looks count from 1. It starts unseen.
    MexicanCactus_Item(cactus::Part part, bool showAsImage, int look);

    /// Whether it stands right in this place of the word.
    bool fitsIn(int place) const { return std::ranges::find(_part.places, place) != _part.places.end(); }

    /// The word's stars come out of it.
    engine::Node& getLabel() const { return *_shown; }

    void show(float delay);
    /// Its part goes, and it dances.
    void celebrate(float delay);

private:
    cactus::Part _part;
    GAFWrapper* _cactus;
    engine::Node* _shown;
    engine::Timer _showing{*this};
    engine::Timer _celebrating{*this};
};
