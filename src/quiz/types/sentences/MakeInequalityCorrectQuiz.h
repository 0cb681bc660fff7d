#pragma once

#include <optional>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

namespace inequality {

/// One side of a comparison: a number, or an addition or a subtraction of two.
struct Side {
    kit::Numbers numbers;
    /// '+' or '-' for a sentence, 0 for a number.
    char sign = 0;

    static Side number(int value) { return {{value}}; }
    /// Two addends of the value, that carry or do not. Fails the set-up for a value below 2.
    static Side addition(int value, bool carry);
    /// A difference that is the value, of a number up to the maximum; the value minus 0 when there is none.
    static Side subtraction(int value, int maximum, bool carry);

    bool isSentence() const { return sign != 0; }
    int value() const { return *valueWith(0, numbers.front()); }
    /// Its value with one of its numbers changed; none when a difference would fall below 0.
    std::optional<int> valueWith(int index, int number) const;
    kit::Sentence sentence() const;
};

/// left > right, or left < right.
struct Line {
    Side left;
    Side right;
    bool more;

    bool holds() const { return more ? left.value() > right.value() : left.value() < right.value(); }
    const Side& side(int which) const { return which == 0 ? left : right; }
    /// Whether it holds with one number changed; none when that number cannot stand there.
    std::optional<bool> holdsWith(int which, int index, int number) const;
    /// The whole line, with the sign of its relation.
    kit::Sentence sentence() const;
    /// The place of a side's number among the words of the sentence.
    int wordOf(int which, int index) const;
};

/// A number of the line that the child puts back, and a card that would make the line false.
struct Gap {
    int side;
    int index;
    int right;
    int wrong;
};

/// The first place of those, and then of all the line's numbers in reading order, for which a wrong card near the
/// right one can be found; fails the set-up when there is none.
Gap gapFor(const Line& line, std::vector<std::pair<int, int>> preferred);

}  // namespace inequality

/// Two sides compared with > or <, each a number or a sentence: the child says whether it is true, or drags the card
/// that makes it true into its gap.
class MakeInequalityCorrectQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Sides { numbers, sentences, sentenceAndNumber };
    enum class Operator { addition, subtraction, either };

    struct Options {
        bool yesNo;
        Sides sides;
        Operator op;
        kit::Range values;
        bool carry;
        /// More, less, or either at random.
        std::optional<bool> more;
        /// Whether the gap takes a plain number where there is one, rather than a sentence's first number.
        bool gapInNumber;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& data);
    };

    inequality::Side makeSide(int value, bool sentence, bool addition, const Options& options) const;
    /// For a gap in a plain number: a wrong card from the range that makes the comparison false.
    void drawWrongInRange(inequality::Line& line, inequality::Gap& gap, const Options& options) const;

    kit::SentenceRow _line{*this};
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    bool _yesNo = true;
};
