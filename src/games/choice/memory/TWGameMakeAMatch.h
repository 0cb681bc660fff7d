#pragma once

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class TWGameMakeAMatch_Item;

/// A memory game of up to four pairs, each a word card and a picture card.
class TWGameMakeAMatch final : public TWGameBase {
public:
    explicit TWGameMakeAMatch(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

private:
    using Card = TWGameMakeAMatch_Item;

    void showTitle();
    void showGameName() override;
    void showSlots();
    void deal();
    void onCardTapped(Card& card);
    /// While two open cards are judged, the others take no tap.
    void setBusy(bool busy);
    void judge(Card& first, Card& second);
    void mergeTwoItems(Card& first, Card& second);
    void moveItemMergeToResults(Card& result);

    commongames::Items _pairs;
    /// A pair is heard right as its card lands in its slot; two cards that differ are turned back in silence.
    commongames::Answers _answers;
    Node* _table;
    Node* _results;
    /// The first card of a turn, while it waits for the second.
    Card* _openCard = nullptr;
    int _matchedPairs = 0;
    /// From the second card of a turn until the two are turned back, or have landed.
    bool _busy = false;
    std::ptrdiff_t _cardsInPreview = 0;
};
