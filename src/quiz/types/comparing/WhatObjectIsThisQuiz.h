#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Things.h"

/// Things of one kind, or a number: the child says what they are with a name, or answers yes or no about their kind
/// or about whether the number is odd or even.
class WhatObjectIsThisQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Read once, with its defaults, and checked. The numbers of things and of buttons are drawn here.
    struct Options {
        bool oddEven = false;
        /// Whether the question is where the thing is, by the statements that its picture carries.
        bool statements = false;
        bool yesNo = true;
        /// Whether every question is about the kind of the activity's first picture.
        bool fixed = false;
        kit::Range numbers;
        bool rotated = false;
        /// Whether the pictures after the first may be drawn at random sizes, where there are several.
        bool randomSizes = false;
        kit::ThingLook look;
        bool inLine = true;
        /// How many pictures, and how many buttons: both drawn as the quiz begins.
        kit::Range counts{1, 1};
        kit::Range buttonCounts{2, 2};
        kit::SetKeys sets;

        static Options read(const Json& options);
    };

    void askOddOrEven();
    /// The pictures shown, and those that the question names.
    std::pair<math::Images, math::Images> drawKinds();
    std::pair<math::Images, math::Images> drawFixedKind(bool yes);
    std::pair<math::Images, math::Images> drawStatements();
    void createObjects(const math::Images& shown);

    Options _options;
    int _count = 1;
    int _buttons = 2;
    bool _randomSize = false;
    kit::AnswerRow _row{*this};
    kit::Blocks _things{*this, _objects};
};
