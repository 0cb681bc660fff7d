#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

namespace doubles {

/// How the two addends come from the number drawn.
enum class Addends { doubles, free, zero };

/// a + b = c, from which the subtraction c - a = b follows.
struct Fact {
    int a;
    int b;

    int sum() const { return a + b; }
};

/// n + n; or any two numbers whose sum is 2n or 2n + 1, each at least 1; or 2n or 2n + 1, plus 0.
Fact factFor(int n, Addends addends);

/// whole - taken = rest, which may be false.
struct Difference {
    int whole;
    int taken;
    int rest;

    bool holds() const { return whole - taken == rest; }
};

/// One of three subtractions of the fact's numbers, each off by one, that are false.
Difference falseDifference(const Fact& fact);
/// The part b, and three numbers near it that are not negative.
kit::Numbers partChoices(int b);
/// The part b and the sum c, and up to two numbers near them, in rising order: two to four numbers.
kit::Numbers partAndSumChoices(const Fact& fact);

}  // namespace doubles

/// An addition such as 6 + 6 = 12, "so", and a subtraction of the same numbers that the child completes or judges.
class DoubleToSubtraction final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Way { answer, yesNo, dragPart, dragPartAndSum };

    struct Options {
        kit::Range numbers;
        Way way;
        doubles::Addends addends;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    bool drags() const { return _way == Way::dragPart || _way == Way::dragPartAndSum; }

    Way _way = Way::answer;
    /// The whole lines of the modes that are answered with a tap.
    Objects _lines;
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    kit::SentenceRow _first{*this};
    kit::SentenceRow _second{*this};
    kit::Blocks _shownLines{*this, _lines, kit::Motion{.type = kit::ObjectShowType::scale, .gap = 0}};
};
