/*
 * Checks the sizes of the measuring units and the search for an item by its id. The units get
 * smaller in steps as the longest thing grows, down to a lower limit. The search reads both ids
 * alike before it compares them, dropping spaces and whatever follows a tab.
 */
#include <gtest/gtest.h>

#include "quiz/kit/ItemById.h"
#include "quiz/kit/MeasuringTools.h"

namespace {

TEST(Measuring, TheUnitShrinksWithTheLongestThingButStaysVisible) {
    struct Case {
        int longest;
        float cube;
        float ruler;
    };
    // Cubes: 75 up to 5 units, 5 less for each unit beyond. A ruler of 5 cells has 70, of 10 has 45, longer 30.
    for (const Case c : {Case{1, 75, 70}, Case{5, 75, 70}, Case{6, 70, 45}, Case{10, 50, 45}, Case{11, 45, 30},
                         Case{19, 20, 30}, Case{20, 20, 30}, Case{40, 20, 30}}) {
        // The cube stops at 20: for 19 the rule of 5 less per unit would give 75 - 14 * 5 = 5. The
        // ruler goes by its cells, which come in fives, so 6 already counts as 10 and gets 45.
        SCOPED_TRACE(c.longest);
        EXPECT_EQ(kit::cubeUnit(c.longest), c.cube);
        EXPECT_EQ(kit::rulerUnit(c.longest), c.ruler);
    }
    for (const auto& [number, five] : {std::pair{1, 5}, {5, 5}, {6, 10}, {12, 15}, {15, 15}}) {
        // Rounds up to a multiple of five and leaves a multiple as it is: 12 becomes 15, and 15
        // stays.
        EXPECT_EQ(kit::upToFive(number), five) << number;
    }
}

math::ImageRef itemWithId(std::string id) {
    auto item = std::make_shared<math::resource::Image>();
    item->id = std::move(id);
    return item;
}

TEST(Measuring, AnItemIsFoundByItsIdWithoutSpacesAndUpToATab) {
    // "blue pen" and "bluepen" read alike, so the first in the list wins and the item at place 3
    // is never found. "cup\tbig" reads as "cup", which is why "cupbig" finds nothing.
    const math::Images items{itemWithId("blue pen"), itemWithId("Ruler"), itemWithId("cup\tbig"), itemWithId("bluepen"),
                             itemWithId("7")};
    struct Case {
        std::string asked;
        int found;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{"bluepen", 0},
                                           {"blue  pen", 0},
                                           {"Ruler", 1},
                                           {"ruler", -1},
                                           {"cup", 2},
                                           {"cup\tsmall", 2},
                                           {"7", 4},
                                           {"", -1},
                                           {"   ", -1},
                                           {"cupbig", -1}}) {
        SCOPED_TRACE(c.asked);
        const math::ImageRef found = kit::itemById(items, c.asked);
        EXPECT_EQ(found, c.found < 0 ? nullptr : items[c.found]);
    }
    EXPECT_EQ(kit::itemById({}, "7"), nullptr);
    // An empty id is found only where an item's id is empty once read alike.
    EXPECT_EQ(kit::itemById({itemWithId("pen")}, " "), nullptr);
    const math::Images blank{itemWithId("pen"), itemWithId(" \tx"), itemWithId("  ")};
    // The id " \tx" is cut at the tab and then loses its space, so it is empty and comes before
    // the item that holds only spaces.
    EXPECT_EQ(kit::itemById(blank, ""), blank[1]);
}

}  // namespace
