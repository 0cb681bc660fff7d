#pragma once

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

/// A card of the memory game. It starts face up.
class TWGameMakeAMatch_Item final : public engine::Layout {
public:
    /// A result card stands for a pair that was found, and shows both. The numbers name the layout's faces.
    enum class Kind { Word = 1, Picture = 2, Result = 3 };

    TWGameMakeAMatch_Item(commongames::DataAdapter item, Kind kind);

    const commongames::DataAdapter& getItem() const { return _item; }
    const std::string& getObjectName() const { return _item.text; }
    /// False while the card turns.
    bool isFaceDown() const { return _faceDown; }

    void turnUp();
    /// Calls back once the card is face down.
    void turnDown(engine::Callback done = {});
    /// Gives the face the golden plate of a pair that was found.
    void setOnResults();
    engine::Color getColor() const { return engine::colors::black; }

private:
    void flipCard(Node* from, Node* to, engine::Callback done);

    commongames::DataAdapter _item;
    Node* _back;
    Node* _face;
    bool _faceDown = false;
};
