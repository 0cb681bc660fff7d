#pragma once

#include <memory>

#include "quiz/kit/Additions.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/TrueCards.h"

namespace choose_vertical {

/// The numbers of a card, as an addition reads them: x + y = z.
struct Triple {
    int x;
    int y;
    int z;

    bool operator==(const Triple&) const = default;
};

/// The wrong cards for a + b, none alike and none below 0, in random order. With counters to match, true sums one
/// away from them are wrong too.
std::vector<Triple> wrongCards(int a, int b, bool withCounters);

}  // namespace choose_vertical

/// Several sums or differences written in columns, of which the child taps the right one; counters above them may
/// show what is added or taken away.
class ChooseVerticalSentence final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// The counters that are taken away go dark once the question has been heard.
    void onSpeakQuestionDone() override;

private:
    bool _addition = true;
    QuizNumbers::Addition _sum{};
    bool _darkened = false;
    kit::TrueCards _cards{*this};
    /// The column of each card, by the card's id.
    std::vector<std::unique_ptr<kit::SentenceRow>> _columns;
    Objects _icons;
    kit::Blocks _counters{*this, _icons};
};
