#pragma once

#include <memory>

#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/ThreeAddends.h"

namespace moreSentences {

/// A sentence, and which of its numbers is left for the child.
struct Task {
    kit::Numbers numbers;
    /// '+' or '-'.
    char sign;
    /// Among the numbers, the result last.
    int missing;

    int answer() const { return numbers.at(missing); }
    kit::Sentence sentence() const;
};

/// n - k = ?, or n - ? = r, for so many different k, as far as n allows.
std::vector<Task> takeAways(int n, int count);
/// The addends with their sum to find.
Task sumOf(const kit::Numbers& addends);

}  // namespace moreSentences

/// Several sentences of one strategy on plates, each with a number missing, and number cards to drag into them.
class CompleteMoreSentencesQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Taking away from one number, a plain double, or a three-addend kind.
    enum class Kind { takeAway, plainDouble, addends };

    struct Options {
        /// How many sentences, drawn as the quiz begins.
        kit::Range counts;
        Kind kind;
        kit::AddendKind addends;
        kit::Range range;
        bool carry;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    kit::Numbers distractors(const Options& options) const;

    kit::CardsAndSlots _cards{*this};
    std::vector<std::unique_ptr<kit::SentenceRow>> _rows;
};
