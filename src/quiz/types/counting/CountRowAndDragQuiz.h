#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/TapCounter.h"

/// The child counts several groups of pictures, and drags the number of each to the slot beside or under it.
class CountRowAndDragQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onEndingDisplay(engine::Callback done, float delay) override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        kit::TapCounter::Rules counting;
        bool cardsAtBottom;
        /// Of each group.
        kit::Range counts;
        int groups;
        /// In what the groups' pictures differ.
        std::string different;
        /// Cards with digits, or with words.
        bool digits;
        /// What the wrong cards are drawn from, and how many cards there are.
        kit::Range others;
        kit::Range cards;
        engine::Size objectSize;
        kit::GroupLook look;

        static Options read(const Json& options);
    };

    void buildGroups(const Options& options, const kit::Numbers& counts, const Images& pictures, int highestCount);
    /// Where they stand to be counted, or, without counting, with the cards and slots.
    void layOutGroups();
    /// The height of the slots under the groups, worked out before the groups are laid out.
    float slotLevel() const;
    /// The groups will have moved by the offset when the slots appear.
    void showCardsAndSlots(engine::Vec2 offset);

    kit::TapCounter _counter{*this};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _groupBlocks{*this, _groups, {.type = ShowType::bottom, .gap = kit::stagger}};
    bool _cardsAtBottom = false;
    /// From where the groups stand to be counted to where they leave room for the slots and the cards.
    engine::Vec2 _afterCounting;
    float _slotLevel = 0;
};
