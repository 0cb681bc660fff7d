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

TEST_F(BelowTheBar, APieceLetGoIsKeptWholeInTheWindowAndOneTooLargeShowsItsLeftAndItsBottom) {
    const Size window = visibleSize();
    const Size piece{100, 100};
    EXPECT_EQ(kit::wholeBelowQuestion(piece, {-40, 200}), Vec2(50, 200));
    EXPECT_EQ(kit::wholeBelowQuestion(piece, {window.width + 40, 60}), Vec2(window.width - 50, 60));
    EXPECT_EQ(kit::wholeBelowQuestion(piece, {300, -10}), Vec2(300, 50));
    EXPECT_EQ(kit::wholeBelowQuestion(piece, {300, 200}), Vec2(300, 200));

    const Size wide{window.width + 200, 100};
    EXPECT_EQ(kit::wholeBelowQuestion(wide, {300, 200}), Vec2(wide.width / 2, 200));
    const Size tall{100, window.height + 100};
    EXPECT_EQ(kit::wholeBelowQuestion(tall, {300, 200}), Vec2(300, tall.height / 2));
}

}  // namespace
