/*
 * Checks, without a running app, how rows of activities become the ordered list that a lesson
 * plays, and how a place in that list turns into coins and a place on the progress bar. The rows
 * are made by row(), and describe() turns a list into short marks, so that order, repeats, intros
 * and celebrations are compared at once.
 */
#include "lesson/PlayList.h"

#include <gmock/gmock.h>

#include "lesson/KQLessonProgress.h"

using lesson::PartSizes;
using lesson::PlayList;
using testing::ElementsAre;

namespace {

kq::db::RunActivity row(int id, int part, int order, int quantity, int game) {
    kq::db::RunActivity entry;
    entry.setActivity(
        {.activity_id = id, .game_id = game, .quantity = quantity, .order_by = order, .part = part, .status = 1});
    return entry;
}

/// Each entry's id, with "i" for an intro and "c" for a celebration.
std::vector<std::string> describe(const PlayList& list) {
    std::vector<std::string> marks;
    for (const auto& entry : list.entries) {
        marks.push_back(std::to_string(entry.getActivity().activity_id) + (entry.getPlayIntro() ? "i" : "") +
                        (entry.getShowCeleb() ? "c" : ""));
    }
    return marks;
}

TEST(PlayList, OrdersRepeatsAndMarksEntriesAndResumesAtCheckpoints) {
    const PlayList list = PlayList::forLesson({row(1, 1, 2, 1, 10), row(2, 1, 1, 2, 10), row(3, 2, 1, 1, 11),
                                               row(4, 3, 1, 1, 10), row(5, 1, 0, 0, 11), row(6, 4, 1, 1, 12)},
                                              {}, 1);
    // Activity 5 has quantity 0 and activity 6 lies in part 4, so both drop out, while activity 2
    // is there twice. An intro comes with the first entry of each game, a celebration with the
    // last repeat of an activity, except at the list's end.
    EXPECT_THAT(describe(list), ElementsAre("2i", "2c", "1c", "3ic", "4"));
    EXPECT_THAT(list.parts.sizes, ElementsAre(3, 1, 1));
    // Index 1 is the second repeat of activity 2, so it goes back to 0. Places outside the list
    // start over.
    for (const auto& [left, start] : {std::pair{-1, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {9, 0}}) {
        EXPECT_EQ(list.startIndex(left), start) << left;
    }
}

TEST(PlayList, ASeedGivesOneShuffleWhateverTheOrderOfTheRows) {
    PlayList::Entries rows{row(9, 1, 1, 1, 10)};
    for (int id = 1; id <= 6; ++id) rows.push_back(row(id, 2, 0, 1, 10));
    // Only the second part is shuffled, so activity 9 stays in front.
    const auto order = [&](int seed) { return describe(PlayList::forLesson(rows, {false, true, false}, seed)); };
    const auto first = order(1);
    std::ranges::reverse(rows);
    EXPECT_EQ(order(1), first);
    EXPECT_NE(order(2), first);
    EXPECT_EQ(first.front(), "9ic");
}

TEST(PlayList, TheTestFormFillsThreeParts) {
    // Two rows fill four places, though their part and quantity are 0.
    EXPECT_THAT(PlayList::forTest({row(1, 0, 0, 0, 1), row(2, 0, 0, 0, 1)}, 1).parts.sizes, ElementsAre(2, 1, 1));
    EXPECT_EQ(PlayList::forTest({}, 1).size(), 0);
}

TEST(PartSizes, GiveCoinsAndTheBarsPlaceAlsoWithEmptyParts) {
    const struct {
        PartSizes parts;
        int step, coins;
        float percent;
    } cases[] = {
        {{{4, 4, 2}}, 0, 0, 2},   {{{4, 4, 2}}, 1, 0, 9}, {{{4, 4, 2}}, 4, 1, 30},    {{{4, 4, 2}}, 5, 1, 37.75f},
        {{{4, 4, 2}}, 10, 3, 80}, {{{0, 2, 0}}, 0, 0, 2}, {{{0, 2, 0}}, 1, 1, 43.5f}, {{{0, 2, 0}}, 2, 3, 80},
        {{{1, 0, 1}}, 1, 2, 55},  {{{0, 0, 0}}, 0, 0, 2},
    };
    // In {4, 4, 2} the first part runs from 2 to 30, so step 1 gives 2 + 28 / 4 = 9. The second
    // runs from 32 to 55, so step 5 gives 32 + 23 / 4 = 37.75.
    for (const auto& each : cases) {
        EXPECT_EQ(each.parts.partsDone(each.step), each.coins) << each.percent;
        EXPECT_FLOAT_EQ(KQLessonProgress::percentAt(each.parts, each.step), each.percent);
    }
}

}  // namespace
