#pragma once

#include <deque>

#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

/// Several number sentences of one kind, each with a blank, which the child fills with number cards.
class CompleteMultipleSentenceQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    kit::CardsAndSlots _cards{*this};
    std::deque<kit::SentenceRow> _rows;
};
