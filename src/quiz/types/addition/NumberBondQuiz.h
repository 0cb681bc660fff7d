#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Bonds.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

/// h - n = r, with a bond under n that splits it into h - 10 and 10 - r, to take away through ten. The child drags
/// numbers into the blanks of the sentence and of the bond.
class NumberBondQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum Piece { minuend, minus, subtrahend, equals, difference };

    kit::SentenceRow _sentence{*this};
    kit::CardsAndSlots _cards{*this};
    /// The two parts of the bond, h - 10 and 10 - r, each a tile or a slot for it.
    Nodes _parts;
    kit::Blocks _bond{*this, _parts};
};
