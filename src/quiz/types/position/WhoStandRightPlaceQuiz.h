#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

/// A large picture shows a scene, and two buttons below it name two of the things in it, each with its picture. The
/// child taps the one that stands where the question says.
class WhoStandRightPlaceQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        /// The role of the thing that stands at the asked place; 0 for the first that the question names.
        int role;
        engine::Size sceneSize;

        static Options read(const Json& game);
    };

    Math_Object* _scene = nullptr;
    kit::AnswerRow _row{*this};
    kit::Blocks _shown{*this, _scene};
};
