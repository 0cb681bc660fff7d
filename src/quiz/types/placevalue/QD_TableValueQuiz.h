#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NamedCells.h"

namespace placevalue {

/// The digits, highest place first.
kit::Numbers digitsOf(int number);
/// The numbers of the range whose digits all differ.
kit::Numbers withDistinctDigits(kit::Range range);
/// Four digit cards: each digit of the number once, and other digits.
kit::Numbers digitCardsFor(int number);

}  // namespace placevalue

/// A number stands over a table of its places. The child drags each digit into the column of its place.
class QD_TableValueQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    Math_Object* _number = nullptr;
    Nodes _numberBlock;
    std::optional<kit::NamedCells> _table;
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _numberBlocks{*this, _numberBlock};
};
