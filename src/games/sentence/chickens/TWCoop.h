#pragma once

#include <vector>

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

namespace engine {
class Label;
}

/// A coop with a word over its door, and a place for each chicken of that word.
class TWCoop final : public engine::Layout {
public:
    /// The room on the sign beside its word.
    static constexpr float signMargin = 16;

    /// The word is lettered smaller where it is wider than `widestText`; the sign over the door widens with it.
    TWCoop(commongames::DataAdapter word, int chickens, float widestText);

    const commongames::DataAdapter& getWord() const { return _word; }
    bool isFull() const { return _freePlaces.empty(); }
    /// The chickens that look out of its places.
    int getChickens() const { return _chickens; }
    /// A chicken looks out of the next free place.
    void putChicken();
    float getFontSize() const;
    /// Letters the word at that size, for the signs of a row that share one.
    void setFontSize(float size);
    float getSignWidth() const;

private:
    void fitSign();

    commongames::DataAdapter _word;
    engine::Label* _label = nullptr;
    engine::Node* _sign = nullptr;
    float _narrowest = 0;
    std::vector<engine::Node*> _freePlaces;
    int _chickens = 0;
};
