#pragma once

#include "quiz/kit/AnswerRow.h"

/// A large number. The child says what one of its digits is worth, or which digit stands in a place.
class AnswerPlaceValuesQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;
    void onComplete() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        kit::Range numbers;
        /// The answers are what the digit is worth in each place, rather than the digits.
        bool asksForWorth;
        /// Of which one is asked about; 0 is the ones.
        kit::Numbers places;

        static Options read(const Json& game);
    };

    int drawNumberWithPlace(kit::Range range, int place);

    Math_Object* _number = nullptr;
    kit::AnswerRow _row{*this};
};
