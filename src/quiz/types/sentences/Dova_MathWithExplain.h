#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace told_problem {

/// a and b more make the total; or the total less b leaves a.
struct Problem {
    int a = 0;
    int b = 0;
    int total = 0;
    bool addition = true;

    int result() const { return addition ? total : a; }
    /// The numbers in the order of the sentence, the result last.
    kit::Numbers written() const { return addition ? kit::Numbers{a, b, total} : kit::Numbers{total, b, a}; }
};

/// Three numbers, the result first and two near it, none below 1.
kit::Numbers answerNumbers(const Problem& problem);
/// Three sentences as written, the true one first and two that change one of its numbers by one.
std::vector<kit::Numbers> answerSentences(const Problem& problem);

}  // namespace told_problem

/// A word problem told in three spoken steps: a row of things, a second row that comes or goes, and the question,
/// which the child answers with a number or a sentence.
class Dova_MathWithExplain final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onSpeakQuestionDone() override;
    void onGuideStarted() override;

private:
    void fillQuestion(const told_problem::Problem& problem, const ImageRef& picture);
    engine::Rect middleRow() const;
    /// Darkens the things that a subtraction takes away: those after the first a.
    void takeAway();

    engine::Size _objectSize;
    int _taken = 0;
    Objects _secondRow;
    kit::AnswerRow _row{*this};
    kit::Blocks _first{*this, _objects};
    kit::Blocks _second{*this, _secondRow};
};
