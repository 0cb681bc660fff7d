#pragma once

#include <string>

#include "engine/widgets/ImageView.h"
#include "games/framework/DraggablePiece.h"

/// The content of a word card: its word, voice and picture, and the family of words that it pairs with.
struct RM_ITEM_INFO {
    std::string text;
    std::string audio;
    std::string imagePath;
    int pairId = -1;
};

/// A word card on a box, or the dashed place that waits for one. A card that is dragged is a piece of its own.
class RythmMatching_Item final : public commongames::DraggablePiece {
public:
    enum class Look { topBox, dash, dragBox };

    RythmMatching_Item(RM_ITEM_INFO info, Look look);

    const RM_ITEM_INFO& getInfo() const { return _info; }
    /// The place shows the card that filled it.
    void fill(const RM_ITEM_INFO& info);
    /// The place lights while a card hovers over it, and blinks when a card that does not fit is let go on it.
    void setHighlighted(bool lit);
    void blinkWrong();

private:
    void showContent();

    RM_ITEM_INFO _info;
    Look _look;
    engine::ImageView* _frame;
    Node* _content;
};

/// A pair slot: a word above the place where the word that pairs with it goes.
class RythmMatching_Group final : public engine::Node {
public:
    RythmMatching_Group(RM_ITEM_INFO top, RM_ITEM_INFO missing);

    RythmMatching_Item* getTop() const { return _top; }
    RythmMatching_Item* getPlace() const { return _place; }
    /// Taken at the moment that a fitting card is let go on it, before the card has flown in.
    bool isPaired() const { return _paired; }
    void setPaired() { _paired = true; }
    bool fits(const RM_ITEM_INFO& card) const { return card.pairId == _top->getInfo().pairId; }

    void onShow(float delay);
    void onPairItem(const RM_ITEM_INFO& card);
    void onHide(float delay);

private:
    RythmMatching_Item* _top;
    RythmMatching_Item* _place;
    bool _paired = false;
};
