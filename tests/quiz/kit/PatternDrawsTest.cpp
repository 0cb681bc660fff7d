// Patterns are drawn only where what is left open can be worked out from what is shown, and their pieces are told
// apart.
#include <gmock/gmock.h>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/PatternPieces.h"
#include "quiz/kit/Patterns.h"
#include "tests/quiz/framework/QuizFixture.h"

namespace {

using kit::Openings;
using kit::Pattern;
using kit::PatternShape;

/// Whether the place shows the same piece as a shown place a whole number of units away.
bool foundAUnitAway(const Pattern& pattern, int place) {
    // The walk starts at the place's position within its unit and steps on by whole units: with
    // units of 3, place 7 is compared with 1, 4, 7 and 10. Open places are skipped, so an open
    // place cannot vouch for itself. The unit must not be zero long.
    for (int other = place % pattern.unitLength(); other < pattern.length(); other += pattern.unitLength())
        if (!pattern.isOpen(other) && pattern.pieceAt(other) == pattern.pieceAt(place)) return true;
    return false;
}

/// Whether the places before the first open one agree with a shorter unit that repeats, of at most half the row.
bool shownPlacesRepeat(const Pattern& pattern, int rowLength) {
    const int shown = pattern.openPlaces().front();
    for (int unit = 1; 2 * unit <= rowLength; ++unit) {
        bool agrees = true;
        // Each shown place is compared with the one a unit before it. When the unit is at least as
        // long as the shown part, nothing is compared and the unit counts as agreeing: a row of 6
        // with only 3 places shown is taken to repeat.
        for (int place = unit; place < shown; ++place)
            agrees = agrees && pattern.pieceAt(place) == pattern.pieceAt(place - unit);
        if (agrees) return true;
    }
    return false;
}

TEST(PatternDraws, EveryOpenPlaceCanBeWorkedOutFromTheShownOnesAndRangesAreKept) {
    const struct {
        int pieces;
        PatternShape shape;
    } shapes[]{
        {2, {.unitLengths = {1, 4}, .lengths = {3, 10}, .openings = {0, 4}, .where = Openings::atEnd}},
        {3, {.unitLengths = {2, 3}, .lengths = {4, 12}, .openings = {1, 6}, .where = Openings::anywhere}},
        {2, {.growing = true, .lengths = {3, 12}, .openings = {1, 3}, .where = Openings::atEnd}},
        {3, {.growing = true, .lengths = {3, 12}, .openings = {1, 3}, .where = Openings::anywhere}},
        {4, {.unitLengths = {2, 5}, .lengths = {2, 8}, .where = Openings::none}},
        // Colouring: the end of a row, a second row under it, or both.
        {3, {.unitLengths = {2, 3}, .lengths = {2, 12}, .openings = {1, 3}, .where = Openings::atEnd}},
        {3, {.unitLengths = {2, 4}, .lengths = {2, 12}, .where = Openings::atEnd, .secondRow = true}},
        {2,
         {.unitLengths = {2, 3}, .lengths = {2, 12}, .openings = {1, 2}, .where = Openings::atEnd, .secondRow = true}},
        {2, {.growing = true, .lengths = {2, 12}, .openings = {0, 2}, .where = Openings::atEnd, .secondRow = true}},
    };
    for (const auto& [pieces, shape] : shapes) {
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(fmt::format("{} pieces, seed {}", pieces, seed));
            // Seeding before each draw lets the seed named in a failure reproduce that draw alone.
            engine::seedRandom(seed);
            const Pattern pattern = Pattern::draw(pieces, shape);
            // With a second row the pattern's length covers both: a row of 6 gives 12 places, 0 to
            // 5 in the first and 6 to 11 in the second.
            const int rowLength = shape.secondRow ? pattern.length() / 2 : pattern.length();
            ASSERT_TRUE(shape.lengths.contains(rowLength));
            const std::vector<int>& open = pattern.openPlaces();
            // The checks below rely on this order: they read the first and last open places from
            // the ends of the list and find the second row by counting back from its end.
            ASSERT_TRUE(std::ranges::is_sorted(open));
            if (shape.where == Openings::none) {
                EXPECT_TRUE(open.empty());
            } else {
                // This holds even where the openings may be 0, as in {0, 4}. It ends the test,
                // because back() on an empty list is undefined.
                ASSERT_FALSE(open.empty()) << "nothing is left to answer";
                // A second row is open whole, and the first row's open places are counted alone.
                const int secondRowOpen = shape.secondRow ? rowLength : 0;
                EXPECT_LE(std::ssize(open) - secondRowOpen, shape.openings.maximum);
                EXPECT_GE(std::ssize(open) - secondRowOpen, shape.openings.minimum);
                if (shape.secondRow) {
                    ASSERT_GE(std::ssize(open), rowLength);
                    // With rows of 6 and two places open in the first, 8 are open, and open[2]
                    // must be 6, where the second row starts.
                    EXPECT_EQ(open[open.size() - rowLength], rowLength) << "the second row is not open whole";
                }
            }
            if (shape.where == Openings::atEnd) {
                EXPECT_EQ(open.back(), pattern.length() - 1);
            }
            // Sorted first because unique only drops neighbours: 0, 1, 0, 1 becomes 0, 0, 1, 1,
            // and the distance to the leftover tail is 2, the number of different pieces.
            std::vector<int> used = pattern.pieces();
            std::ranges::sort(used);
            EXPECT_GE(std::ranges::unique(used).begin() - used.begin(), 2) << "a pattern of one piece";
            if (open.empty()) continue;
            // Growth has no unit to step by, so the two checks after this branch do not apply;
            // instead the shown part must not pass for a simple repeat.
            if (shape.growing) {
                EXPECT_FALSE(shownPlacesRepeat(pattern, rowLength)) << "the growth reads as a unit that repeats";
                continue;
            }
            // Two units' worth of places must stay shown: with units of 3 that is 6, so a row of 8
            // can leave at most 2 open.
            EXPECT_GE(pattern.length() - std::ssize(open), 2 * pattern.unitLength());
            for (const int place : open) EXPECT_TRUE(foundAUnitAway(pattern, place)) << place;
        }
    }
}

TEST(PatternDraws, ShapesThatLeaveNothingOpenOrNothingShownFailTheSetUp) {
    // Refused are a single piece, a unit of length 0, no openings at all, openings that take up
    // the whole row (4 of 4, or 3 of 3 when growing), and a second row under openings that may
    // fall anywhere.
    const struct {
        int pieces;
        PatternShape shape;
    } refused[]{
        {1, {.unitLengths = {2, 2}, .lengths = {6, 6}}},
        {2, {.unitLengths = {0, 0}, .lengths = {6, 6}}},
        {2, {.unitLengths = {2, 2}, .lengths = {6, 6}, .openings = {0, 0}, .where = Openings::atEnd}},
        // Every place open shows nothing to go on from.
        {2, {.unitLengths = {1, 3}, .lengths = {4, 4}, .openings = {4, 6}, .where = Openings::anywhere}},
        {2, {.growing = true, .lengths = {3, 3}, .openings = {3, 3}, .where = Openings::atEnd, .secondRow = true}},
        {2,
         {.unitLengths = {2, 2},
          .lengths = {6, 6},
          .openings = {1, 1},
          .where = Openings::anywhere,
          .secondRow = true}},
    };
    for (const auto& [pieces, shape] : refused) EXPECT_THROW(Pattern::draw(pieces, shape), math::SetupError);
}

// The test suite takes its name from this class, which is why the class under test is written
// kit::PatternPieces below.
class PatternPieces : public BlocksFixture {};

/// The bare quiz that the pieces need.
class NoQuiz final : public kit::Quiz {
public:
    void onStart() override {}
};

TEST_F(PatternPieces, ColouredPiecesAreOneOfEachColourOfOneThingWithItsWhitePicture) {
    math::Images pictures;
    // Red cars come twice, to show that a colour is not drawn twice. Without white, cars offer
    // three colours and hats two, so either thing can supply the two pieces asked for at least.
    for (const auto& [name, color] : {std::pair{"car", "red"},
                                      {"car", "red"},
                                      {"car", "blue"},
                                      {"car", "white"},
                                      {"car", "green"},
                                      {"hat", "red"},
                                      {"hat", "blue"},
                                      {"hat", "white"}}) {
        pictures.push_back(math::resource::ResHelper::createImage(std::to_string(pictures.size())));
        pictures.back()->addProperty("name_1", name);
        pictures.back()->addProperty("color", color);
    }
    NoQuiz quiz;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        kqdata::ActivityData data(pictures);
        const auto pieces = kit::PatternPieces::coloured(quiz, data, {2, 5}, "name_1");
        std::vector<std::string> colours;
        for (const auto& piece : pieces.pictures()) colours.push_back(piece->getText("color"));
        EXPECT_EQ(pieces.blank()->getText("color"), "white");
        const std::string thing = pieces.blank()->getText("name_1");
        for (const auto& piece : pieces.pictures()) EXPECT_EQ(piece->getText("name_1"), thing);
        std::ranges::sort(colours);
        // unique returns the leftover duplicates, so on the sorted list an empty remainder,
        // starting at the end, means that all colours differ. The vector keeps its size, which the
        // last check counts.
        EXPECT_EQ(std::ranges::unique(colours).begin(), colours.end()) << "two pieces of one colour";
        EXPECT_THAT(colours, testing::Not(testing::Contains("white")));
        EXPECT_GE(colours.size(), 2u);
    }
}

}  // namespace
