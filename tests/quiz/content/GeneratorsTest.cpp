/*
 * Checks the digit splitter and the pattern generator by their results. A pattern is built from
 * its number of pieces, the length of its unit and a kind, then given a growing type and a list
 * size, after which it lists one piece index for each place. Sizes, positions and pictures are
 * looked up through that index. Where the outcome depends on chance, a test accepts either result
 * or tries several seeds.
 */
#include <gmock/gmock.h>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/generators/MathCreator.h"
#include "quiz/content/generators/PatternCreator.h"
#include "quiz/content/model/ResHelper.h"

namespace {

using testing::AnyOf;
using testing::ElementsAre;
using Growing = PatternCreator::PatternGrowingType;

TEST(MathCreator, SplitsANumberIntoItsDigitsAndMakesNoSumsYet) {
    using math::utils::MathCreator;
    EXPECT_THAT(MathCreator::splitNumber(305), ElementsAre(3, 0, 5));
    EXPECT_THAT(MathCreator::splitNumber(0), ElementsAre(0));
    EXPECT_TRUE(MathCreator::splitNumber(-3).empty());
    const auto made = MathCreator::genOperation({.carry = true, .shuffle = true});
    EXPECT_TRUE(made.operands.empty());
    EXPECT_EQ(made.value, 0);
    EXPECT_TRUE(made.carry);
    EXPECT_EQ(MathCreator::getRandomNumber({}), 0);
}

TEST(Pattern, RepeatsItsUnitOrGrows) {
    const auto listOf = [](int pieces, int unitLength, const char* kind, Growing type) {
        PatternCreator pattern(pieces, unitLength, kind, false);
        pattern.setGrowingType(type);
        pattern.setPatternListSize(9);
        return fmt::format("{}", fmt::join(pattern.list(), ""));
    };
    // The unit of five from three pieces is 01201; it starts again at the sixth place and is cut
    // off after the ninth.
    EXPECT_EQ(listOf(3, 5, "icon", Growing::FIRST_GROWS), "012010120");
    EXPECT_THAT(listOf(2, 3, "size", Growing::FIRST_GROWS), AnyOf("001001001", "100100100"));
    // Each new unit has one more of the growing piece: 01, 001, 0001 for the first and 10, 110,
    // 1110 for the second.
    EXPECT_EQ(listOf(2, 2, "growing", Growing::FIRST_GROWS), "010010001");
    EXPECT_EQ(listOf(2, 2, "growing", Growing::SECOND_GROWS), "101101110");
    EXPECT_EQ(listOf(3, 0, "growing", Growing::FIRST_GROWS), "012011201");
    EXPECT_THROW(listOf(0, 2, "icon", Growing::FIRST_GROWS), math::SetupError);
}

TEST(Pattern, GivesEachPlaceTheSizeAndPositionOfItsPiece) {
    PatternCreator pattern(2, 2, "size", false);
    pattern.setPatternListSize(4);
    for (const int each : {0, 1, 2}) {
        pattern.addPatternSize(2 * each);
        pattern.addPatternPosition(10 + each);
    }
    for (int place = 0; place < 4; ++place) {
        const int piece = pattern.list()[place];
        EXPECT_EQ(pattern.getSizeLevelAt(place), 2 * piece) << place;
        EXPECT_EQ(pattern.getPositionAt(place), 10 + piece) << place;
    }
}

TEST(Pattern, ChecksThePicturesThatItShows) {
    for (int seed = 0; seed < 20; ++seed) {
        engine::seedRandom(seed);
        PatternCreator pattern(2, 2, seed % 2 ? "growing" : "icon", true);
        for (const char* path : {"a", "b"}) pattern.addPatternImage(math::resource::ResHelper::createImage(path));
        pattern.setGrowingType(Growing::MIDDLE_GROWS);
        pattern.setPatternListSize(6);

        // Five values stand against six places: place 2 carries a foreign id and place 5 has no
        // value, so both come back as wrong.
        std::vector<math::comparison::Value> placed(5);
        for (int i = 0; i < 5; ++i) placed[i].id = i == 2 ? "c" : pattern.getImageAt(i)->id;
        EXPECT_THAT(pattern.checkPattern(placed), ElementsAre(2, 5));
    }
}

}  // namespace
