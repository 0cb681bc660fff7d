// Where the kit lays out below the question bar.
#include "quiz/framework/Math_Question.h"
#include "quiz/kit/Staging.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;
using math::question::Structure;

namespace {

using BelowTheBar = BlocksFixture;

TEST_F(BelowTheBar, WhatStandsBelowTheQuestionBarKeepsClearOfItsTallestQuestion) {
    const float top = visibleSize().height;
    const Ref<Math_Question> bar = make<Math_Question>();
    bar->setQuestionWidth(800);
    bar->setEnable({});
    const auto ask = [&](const std::string& text) {
        bar->pushData({.parts = {{.text = math::resource::Text{text}}}, .ending = "?"});
    };
    ask("How many");
    EXPECT_EQ(bar->getQuestionHeight(), 150);
    const float belowShort = kit::belowQuestion(0).maxY();
    EXPECT_LE(belowShort, top - Math_Question::barReach);

    // A question of four lines makes the bar taller, and the strip below it ends lower.
    ask("Count every red apple, every green pear and every yellow banana that lies in the big basket on the kitchen "
        "table, and then tell how many there are in all");
    const float tall = bar->getQuestionHeight();
    EXPECT_GT(tall, 150);
    EXPECT_NEAR(kit::belowQuestion(0).maxY(), belowShort - (tall - 150), 0.5f);

    // Once the bar has left its quiz, the next quiz lays out below a bar of its own.
    bar->setDisable();
    EXPECT_NEAR(kit::belowQuestion(0).maxY(), belowShort, 0.5f);
}

}  // namespace
