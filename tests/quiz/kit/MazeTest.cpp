/*
 * Checks that a maze's path has the wanted length, starts and ends where it should, and never
 * touches itself. Cells are numbered row by row from 0, and the path is a list of these numbers.
 * Mazes are drawn with 20 seeds for each case, while grids that allow just one path serve to test
 * isSame.
 */
#include <gmock/gmock.h>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Maze.h"

namespace {

using testing::AnyOf;

TEST(Maze, IsAPathOfTheWantedLengthThatNeverComesBackBesideItself) {
    struct Case {
        int columns, rows, length;
        bool keepLength;
        testing::Matcher<int> cells;
        int endCell;
    };
    // Each step changes row or column by one, so the end cell fixes whether the count is odd or
    // even. From 0 to 8 in a 3 by 3 grid a path has at least 5 cells and always an odd number. A
    // kept length of 6 therefore ends at 7, while a length of 12 that need not be kept becomes 11
    // or 13.
    const Case cases[] = {
        {3, 3, 2, false, 5, 8},   {3, 3, 6, true, 6, 7},      {6, 4, 12, false, AnyOf(11, 13), 23},
        {8, 5, 20, true, 20, 39}, {10, 10, 45, true, 45, 99}, {10, 10, 0, false, testing::Ge(19), 99}};
    for (const Case& wanted : cases) {
        for (int seed = 0; seed < 20; ++seed) {
            engine::seedRandom(seed);
            const kit::Maze maze({wanted.columns, wanted.rows, 0, 99, wanted.length, wanted.keepLength});
            const int length = static_cast<int>(maze.path().size());
            EXPECT_THAT(length, wanted.cells);
            EXPECT_EQ(std::pair(maze.path().front(), maze.path().back()), std::pair(0, wanted.endCell));
            for (int place = 1; place + 1 < length; ++place) {
                // An inner cell may have only its predecessor and its successor as path
                // neighbours; a third one would open a short cut.
                ASSERT_THAT(maze.pathBeside(maze.path()[place]), testing::UnorderedElementsAre(place - 1, place + 1));
            }
        }
    }
}

TEST(Maze, IsTheSameAsAnotherOnlyWithItsGridAndItsPath) {
    // Each grid has one path of this length from its first to its last column.
    const kit::Maze straight({1, 3, 0, 0, 3, true});
    EXPECT_TRUE(straight.isSame(&straight));
    EXPECT_TRUE(straight.isSame(std::make_unique<kit::Maze>(kit::Maze::Wanted{1, 3, 0, 0, 3, true}).get()));
    const kit::Maze wider({2, 3, 0, 0, 3, true});
    // With two columns, one step down adds 2 to the cell number.
    EXPECT_EQ(wider.path(), (std::vector<int>{0, 2, 4}));
    EXPECT_FALSE(straight.isSame(&wider)) << "the same cells, on another grid";
    EXPECT_FALSE(straight.isSame(nullptr));
}

TEST(Maze, ThatDoesNotFitFailsTheSetUp) {
    // Nine cells would fill the whole 3 by 3 grid, so the path would have to run beside itself.
    for (const auto& [columns, rows, length] : {std::tuple{3, 3, 9}, {10, 10, 99}, {11, 10, 0}, {4, 0, 0}}) {
        EXPECT_THROW(kit::Maze({columns, rows, 0, columns - 1, length, true}), math::SetupError);
    }
}

}  // namespace
