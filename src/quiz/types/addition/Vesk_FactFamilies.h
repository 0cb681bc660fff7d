#pragma once

#include "quiz/kit/AnswerRow.h"

/// The four facts of a family, a + b = c, b + a = c, c - b = a and c - a = b, beside a triangle of its numbers. The
/// child finds the fact that is missing, or says whether all four belong.
class Vesk_FactFamilies final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;

private:
    void createTriangle(int a, int b);
    void showTriangle(engine::Rect area);

    kit::AnswerRow _row{*this};
    Objects _facts;
    /// The corners a, b and c, and the signs in the middle.
    Objects _triangle;
};
