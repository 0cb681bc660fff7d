#pragma once

#include <string>

#include "engine/widgets/ImageView.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"

namespace rythmmatching {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"rythmmatching"};

}  // namespace rythmmatching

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
    /// The yellow box of the card on top, the empty place, the white box of a card to drag.
    enum class Look { topBox, dash, dragBox };

    RythmMatching_Item(RM_ITEM_INFO info, Look look);

    const RM_ITEM_INFO& getInfo() const { return _info; }
    Look getLook() const { return _look; }
    /// The place shows the card that filled it, on a white box.
    void fill(const RM_ITEM_INFO& info);
    /// One step on from the empty place: to the white box with the card's content, and from there to the yellow box
    /// of the card on top, where it stays.
    void onItemCorrect();
    /// The place lights while a card hovers over it.
    void setHighlighted(bool lit);
    /// Blinks the frame of a wrong drop: the red dashes of an empty place, the red frame round a box.
    void onItemWrong();

private:
    void showLook();

    RM_ITEM_INFO _info;
    Look _look;
    engine::ImageView* _frame;
    engine::ImageView* _wrongFrame;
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
    /// The empty place blinks in, after the delay.
    void onShowDash(float delay);
    /// The place takes the card and the slot bounces; then the place turns yellow and is drawn up to the card on top
    /// as the chain between them lifts.
    void onPairItem(const RM_ITEM_INFO& card);
    void onHide(float delay);

private:
    engine::Node* _chain;
    RythmMatching_Item* _top;
    RythmMatching_Item* _place;
    bool _paired = false;
};
