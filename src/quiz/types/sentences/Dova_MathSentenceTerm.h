#pragma once

#include <string>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/SentenceDraws.h"

namespace sentence_terms {

/// How the question is put: name the number's term, find the term's number, or say whether a number is that term.
enum class Ask { name, number, yesNo };

/// The term at each place of a sentence, from the left: a + b = c, or c - b = a.
std::string termAt(bool addition, int position);

/// One question, and the answers that it offers, the right one first.
struct Question {
    kit::SentenceTerms sentence;
    int position = 0;
    /// The term that is asked about, or named.
    std::string term;
    /// To name the number's term.
    std::vector<std::string> names;
    /// To find the term's number.
    kit::Numbers numbers;
    /// To say yes or no: the number that the question names.
    int named = 0;
    bool yes = true;
};

/// Of the sentences from two numbers of the range and the places, one whose answer is right and the only right one.
/// With `mixed`, the names of the other operation are offered too. Fails the set-up when none can be asked.
Question draw(kit::Range range, bool addition, const kit::Numbers& positions, Ask ask, bool mixed);

}  // namespace sentence_terms

/// A number sentence, and a question about the names of its terms: addend, sum, minuend, subtrahend, difference.
class Dova_MathSentenceTerm final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    sentence_terms::Ask _ask = sentence_terms::Ask::name;
    kit::AnswerRow _row{*this};
    kit::Blocks _sentence{*this, _objects};
};
