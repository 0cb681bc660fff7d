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
    /// 0 is the ones.
    int drawPlace(const Json& game);
    int drawNumberWithPlace(kit::Range range, int place);

    Math_Object* _number = nullptr;
    kit::AnswerRow _row{*this};
};
