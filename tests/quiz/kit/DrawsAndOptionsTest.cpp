#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Draws.h"
#include "quiz/kit/Options.h"

using testing::UnorderedElementsAre;

TEST(Draws, WrongAnswersAreDistinctNotNegativeAndStopWhenTheyRunOut) {
    engine::Driver driver;
    const kit::Numbers answers = kit::withWrongAnswers({3, 5}, {-1, 2, 2, 3, 1}, 9);
    EXPECT_THAT(answers, UnorderedElementsAre(3, 5, 1, 2));
    EXPECT_EQ(answers.front(), 3);
    EXPECT_THAT(kit::withWrongAnswers({3, 5}, {1, 2}, 1), UnorderedElementsAre(3, 5)) << "no right one is dropped";
    EXPECT_THAT(kit::withEnoughWrongAnswers({0}, {-2, -1, 0}, 4), UnorderedElementsAre(0, 1, 2, 3));
}

TEST(Draws, ADrawThatNothingFitsFailsInsteadOfHanging) {
    engine::Driver driver;
    EXPECT_EQ(kit::drawWhere({1, 9}, [](int n) { return n % 7 == 0; }), 7);
    EXPECT_THROW(kit::drawWhere({1, 6}, [](int n) { return n % 7 == 0; }), math::SetupError);
}

TEST(Options, WhatCannotBePlayedIsRefusedByName) {
    for (const char* range : {R"({"minimum": 5, "maximum": 2})", R"({"minimum": -1})", R"({"maximum": 2000000000})"}) {
        const Json options = Json::fromText(std::string(R"({"object": {"number": )") + range + "}}");
        EXPECT_THAT(
            [&] {
                kit::readRange(options, {1, 3}, {"object", "number"});
            },
            testing::ThrowsMessage<math::SetupError>(testing::HasSubstr("object.number")))
            << range;
    }
    EXPECT_EQ(kit::readRange({}, {1, 3}, "number"), (kit::Range{1, 3}));
    EXPECT_THROW(kit::readSize({}, "size"), math::SetupError);
}
