#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace makeTen {

/// x + y + z of a sum from 11 to 19 in which exactly one pair of addends makes ten.
struct Addition {
    kit::Numbers addends;
    int sum = 0;

    int leftover() const { return sum - 10; }
    /// The first addend of the pair that makes ten.
    int pairFirst() const;
};

/// The sums that the quiz draws.
constexpr kit::Range sums{11, 19};

/// The first addends f of a pair f, 10 - f that cannot be mistaken for another pair: neither is the leftover.
kit::Numbers pairFirsts(int sum);
/// The addends in a random order: a pair of pairFirsts and the leftover.
Addition drawAddition(int sum);
/// The sum first, then up to count - 1 sums that come of a slip: adding a part of ten to ten, or one off.
kit::Numbers sumChoices(const Addition& addition, int count);

}  // namespace makeTen

/// x + y + z = ?, in which two addends make ten. The child taps the two, sees them joined by a bond into a 10 that
/// makes a second row 10 + e = ?, and taps the sum.
class AdditionWithMakeTenQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;

private:
    /// The numbers of the top row, of which the child taps the pair that makes ten.
    class PairTaps final : public kit::Part {
    public:
        explicit PairTaps(AdditionWithMakeTenQuiz& quiz) : Part(quiz), _owner(quiz) {}

        void add(Math_Object* number, int value);
        const Objects& chosen() const { return _chosen; }
        /// Every chosen number goes back to its plain plate.
        void clear();

        void hide() override {}
        bool isDone() const override { return _chosen.size() == 2; }
        /// The hand taps a number of the pair that is not chosen yet.
        void hint() const override;
        void playMove() override;

    private:
        void tap(Math_Object* number);
        void choose(Math_Object* number, bool chosen);
        Math_Object* nextOfPair() const;
        /// What the hint taps next; null when nothing is left to tap.
        Math_Object* nextTap() const;
        int valueOf(const Math_Object* number) const;

        AdditionWithMakeTenQuiz& _owner;
        Objects _numbers;
        kit::Numbers _values;
        Objects _chosen;
    };

    Math_Object* createTerm(int number, TouchPermission touch);
    Math_Object* createSign(std::string_view sign) const;
    /// The pair goes up, its bond grows down into a 10, and the leftover and the "?" come down beside it.
    void explainBond();

    makeTen::Addition _addition;
    int _answerCount = 4;
    math::ImageRef _plainPlate;
    math::ImageRef _chosenPlate;
    PairTaps _pair{*this};
    kit::AnswerRow _row{*this};
    /// x, +, y, +, z, =, ?
    Objects _top;
    kit::Blocks _shownTop{*this, _top};
    /// 10, +, e, = (or e, +, 10, =), which come into sight in turn.
    Objects _bottom;
    kit::Blocks _shownBottom{*this, _bottom};
};
