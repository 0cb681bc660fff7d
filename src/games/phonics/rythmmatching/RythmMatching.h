#pragma once

#include <utility>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/phonics/rythmmatching/RythmMatching_Item.h"

namespace commongames {
class SpeakerButton;
class TouchShield;
}  // namespace commongames

/// Each level hangs up to four words in a row; the child drags under each the word that pairs with it, from a row of
/// cards at the foot of the window. When every word has its pair, the next level comes.
class RythmMatching final : public TWGameBase {
public:
    using Pair = std::pair<RM_ITEM_INFO, RM_ITEM_INFO>;

    explicit RythmMatching(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of the card on top that fits a slot still waiting, to that slot's place.
    std::optional<commongames::Move> nextMove() const override;

private:
    void prepareGame();
    void showDragItems();
    void onMoved(RythmMatching_Item& card);
    void onDropped(RythmMatching_Item& card);
    void onPairing(RythmMatching_Group& slot, RythmMatching_Item& card);
    void onNextGame();
    RythmMatching_Group* slotUnder(const RythmMatching_Item& card) const;

    /// Each level has its pairs.
    commongames::Rounds<std::vector<Pair>> _levels;
    commongames::Answers _answers;
    std::string _introAudio;
    int _pairsRemaining = 0;

    Node* _root = nullptr;
    commongames::TouchShield* _blocker = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    /// Held until the next level, also once they have left the stage.
    std::vector<engine::Ref<RythmMatching_Group>> _slots;
    std::vector<engine::Ref<RythmMatching_Item>> _cards;
    /// The next level, once the last pair of this one has flown away.
    engine::Timer _next{*this};
};
