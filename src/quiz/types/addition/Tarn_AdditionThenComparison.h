#pragma once

#include "quiz/kit/CardsAndSlots.h"

/// Rows of two calculations, or numbers, with a blank between them. The child works both sides out and drags "=",
/// ">" or "<" into each blank; the signs never run out.
class Tarn_AdditionThenComparison final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    kit::CardsAndSlots _cards{*this};
    /// Each row's left and right side.
    std::vector<std::pair<Math_Object*, Math_Object*>> _rows;
};

namespace addition {

/// A side of a comparison: numbers with a sign between each two, and what they make.
struct Side {
    kit::Numbers numbers;
    std::string signs;

    int value() const;
};

/// A side worth the value, with so many signs drawn from those given, each number from 1 to the largest. Fails the
/// set-up when there is none.
Side drawSide(int value, int operations, std::string_view signs, int largest);

}  // namespace addition
