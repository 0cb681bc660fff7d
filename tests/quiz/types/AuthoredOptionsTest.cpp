// Options that an author may write play to their end, for a child who answers right and for one who fumbles, and what
// they show stands clear of the question bar.
#include <algorithm>
#include <functional>

#include "Authored.h"

namespace {

using AuthoredOptions = AuthoredActivities;

// Each plays as written, and none of them is one that set-up may refuse.
const Authored playable[]{
    // The complement of no pictures is the whole total.
    {"CountAndAnswerQuiz", "count-5",
     R"({"game.revert": {"enable": true, "total": 10}, "object.number": {"minimum": 0, "maximum": 0}})"},
    // One kind, which is the one with the most.
    {"CompareNumberOfObjectsQuiz", "kinds-more", R"({"game.number_kind": null})"},
    {"WhatObjectIsThisQuiz", "where-is-it", R"({"object.number": null})"},
    // An upper bound of the buttons: the sum alone, or as many as there are slips.
    {"AdditionWithMakeTenQuiz", "bond-make-ten-4", R"({"game.answer": 1})"},
    {"AdditionWithMakeTenQuiz", "bond-make-ten-4", R"({"game.answer": 9})"},
    // Up to five jumps of three, and a line of 17 numbers.
    {"Dova_NumberLine", "g2-jumps-of-3",
     R"({"game.skip_count": 3, "game.number_step": {"minimum": 3, "maximum": 15}, "game.number_range": {"minimum": 10, "maximum": 20}})"},
    // Up to five jumps of ten, on a line that counts by ten.
    {"Dova_NumberLine", "g2-jumps-of-3",
     R"({"game.skip_count": 10, "game.number_step": {"minimum": 10, "maximum": 50}})"},
    // Multiples of ten have no ones to show as blocks; others of 100 to 499 stand in for them.
    {"FindNumberQuiz", "find-the-blocks", R"({"math.number": {"minimum": 100, "maximum": 500, "multiple_of": 10}})"},
    // Pictures with no blocks among them: the theme's blocks.
    {"CompleteSentenceWithBlockQuiz", "blocks-add-100", "{}", "", "count-5"},
    // Each set is a picture of its own, repeated.
    {"SortedToGroupQuiz", "sort-big-and-small-done",
     R"({"icon.same": "id", "game.sorted": "all_sort_one", "group.type": "frame"})"},
    {"SortedToGroupQuiz", "sort-animals-done",
     R"({"icon.same": "id", "icon.different": "kind", "game.fit_quantity": "skip_remain", "group.type": "queue"})", "",
     "sort-like-the-examples"},
    // Sets of a kind each, which differ in their kind.
    {"SortedToGroupQuiz", "sort-fruits-and-vegetables", R"({"icon.same": "kind", "icon.different": "kind"})"},
    {"SortedToGroupQuiz", "sort-animals-done", R"({"icon.same": "kind", "icon.different": "kind"})"},
    // Groups without names, each of pictures of its own, which the question names: "Are there more apples than pears?"
    {"CompareGroupSizeQuiz", "groups-does-it-have-more", R"({"group.gr_name": "none", "game.group_same_kind": false})",
     "kinds-yes-or-no", "", 1},
    {"Kiro_WhichPictureShowSentence", "picture-sum-frames", R"({"game.number_group": {"minimum": 1, "maximum": 1}})"},
    // A doubled number's family.
    {"Vesk_FactFamilies", "fact-family-missing", R"({"game.result": {"minimum": 4, "maximum": 4}})"},
    // 21 counters in ten columns of three.
    {"AdditionThreeNumbersQuiz", "three-counters-only", R"({"game.range": {"minimum": 21, "maximum": 21}})"},
    // Multiples of five: the things shrink to fit.
    {"QuickWordProblemsQuiz", "quick-add-pictures", R"({"game.multiple": 5})"},
    {"Bexo_ReadingNumber", "read-the-words", R"({"game.show_image": false})", "count-5"},
    // Twenty blanks on the hundred chart, also on one past a hundred, and along a skip count.
    {"Kiro_ChartHundered", "hundred-fill", R"({"game.number_missing": 20})"},
    {"Kiro_ChartHundered", "hundred-fill-120", R"({"game.number_missing": 20})"},
    {"Kiro_ChartHundered", "hundred-fill-by-5", R"({"game.number_missing": 12})"},
    // A skip count along places that begin past the chart's first row starts among them.
    {"Kiro_ChartHundered", "hundred-skip-over-twos",
     R"({"game.skip_count.range": {"minimum": 41, "maximum": 45}, "game.skip_count.number.minimum": 5})"},
    // Six ribbons lying and five pencils standing to measure with a ruler, their slots smaller.
    {"Kiro_MeasurementWithMediator", "measure-place-ruler-lying", R"({"game.number": {"minimum": 6, "maximum": 6}})"},
    {"Kiro_MeasurementWithMediator", "measure-place-ruler", R"({"game.number": {"minimum": 5, "maximum": 5}})"},
    // Ten numbers to choose from under the blocks, or six phrases of places.
    {"QD_CountBlockQuiz", "g1-blocks-number", R"({"object.number_answer": 10})"},
    {"QD_CountBlockQuiz", "g1-blocks-tens-and-ones", R"({"object.number_answer": 6})"},
    // Up to fifty pictures to count, in rows, and ten buttons in one.
    {"Bexo_ReadingNumber", "read-the-words",
     R"({"game.number_question": {"minimum": 40, "maximum": 50}, "game.number_answer": {"minimum": 10, "maximum": 10}})"},
    // A part whose point the outline's tracing lacks: the hand finds it by its picture.
    {.type = "ColorPictureQuiz",
     .base = "colour-the-fish",
     .options = "{}",
     .pictures = R"({"fish-fin": {"number": 40}})"},
    // Patterns: where nothing that the options allow can be worked out from the shown places alone, they play as
    // written. Three open at the end of six places of two; the last of three places ("?"); a unit shorter than the
    // pieces, of two and of one; a unit of three of two pieces in six places; growths of two and of three pieces in
    // seven places, and of three in six; sizes and mirror images in short rows; three places of a unit of three open
    // anywhere; one box to drag into at the end of four places.
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"game.missing": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 6, "maximum": 6}})"},
    {"PatternComeNextQuiz", "next-fruit-ab", R"({"game.number": null})"},
    {"PatternComeNextQuiz", "next-fruit-ab", R"({"pattern.piece": {"minimum": 3, "maximum": 3}})"},
    {"PatternComeNextQuiz", "next-fruit-ab", R"({"pattern.size": {"minimum": 1, "maximum": 1}})"},
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"pattern.size": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 6, "maximum": 6}})"},
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"pattern.class": "growing", "game.number": {"minimum": 7, "maximum": 7}})"},
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"pattern.class": "growing", "pattern.piece": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 7, "maximum": 7}})"},
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"pattern.class": "growing", "pattern.piece": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 6, "maximum": 6}})"},
    {"PatternComeNextQuiz", "next-size",
     R"({"pattern.piece": {"minimum": 3, "maximum": 3}, "pattern.size": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 6, "maximum": 6}})"},
    {"PatternComeNextQuiz", "next-mirror", R"({"game.number": null})"},
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"game.missing_type": false, "game.missing": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 6, "maximum": 6}, "pattern.piece": {"minimum": 3, "maximum": 3}, "pattern.size": {"minimum": 3, "maximum": 3}})"},
    {"PatternComeNextQuiz", "next-fruit-ab",
     R"({"game.game_play": false, "game.number": {"minimum": 4, "maximum": 4}})"},
    {"PatternCopyQuiz", "copy-ab", R"({"pattern.size": {"minimum": 1, "maximum": 1}})"},
    // Colouring a pattern by its defaults (one blank at the end of three places), a second row under five places of a
    // unit of three, the end of a row and a row under it by their defaults, three blanks at the end of seven places of
    // a unit of three, and a growth of three colours in seven places.
    {"PatternColorQuiz", "pattern-colour-end",
     R"({"game.game_play": null, "game.number": null, "game.missing": null})"},
    {"PatternColorQuiz", "pattern-colour-end",
     R"({"game.game_play": "line", "game.number": {"minimum": 5, "maximum": 5}, "pattern.size": {"minimum": 3, "maximum": 3}})"},
    {"PatternColorQuiz", "pattern-colour-end",
     R"({"game.game_play": "both", "game.number": null, "game.missing": null})"},
    {"PatternColorQuiz", "pattern-colour-end",
     R"({"game.number": {"minimum": 7, "maximum": 7}, "game.missing": {"minimum": 3, "maximum": 3}, "pattern.size": {"minimum": 3, "maximum": 3}})"},
    {"PatternColorQuiz", "pattern-colour-end",
     R"({"pattern.class": "growing", "pattern.piece": {"minimum": 3, "maximum": 3}, "game.number": {"minimum": 7, "maximum": 7}, "game.missing": {"minimum": 1, "maximum": 1}})"},
    // Twelve numbers to choose from, or to drag, and as many blanks as the sentence has numbers.
    {"CompleteSentenceQuiz", "complete-add-10", R"({"game.number_answer": 12, "game.game_style": ["choose"]})"},
    {"CompleteSentenceQuiz", "complete-add-10", R"({"game.number_answer": 12, "math.number_missing": 6})"},
    // Ten sentences to complete, or eight of three addends, in two columns, and eight columns to choose from.
    {"MultipleSentenceQuiz", "several-add-10", R"({"game.sentence.number_sentence": {"minimum": 10, "maximum": 10}})"},
    {"CompleteMoreSentencesQuiz", "sentences-make-ten", R"({"game.number_sentence": {"minimum": 8, "maximum": 8}})"},
    {"ChooseVerticalSentence", "pick-column-add-10", R"({"game.number_sentence": 8})"},
    // Every column that can be drawn, with counters: the right one and ten wrong ones, in two rows.
    {"ChooseVerticalSentence", "pick-column-icons-add",
     R"({"game.number_sentence": 11, "game.range": {"minimum": 21, "maximum": 40}})"},
    // Three true subtractions of 8 within 10: there are two, 10 - 2 and 9 - 1, and one of them is shown twice; so
    // too three sums of 3, which has two.
    {"Vesk_WhichSentenceIsTrue", "true-add-10",
     R"({"game.result": {"minimum": 3, "maximum": 3}, "game.number_sentences": {"minimum": 6, "maximum": 6}})"},
    {"Vesk_WhichSentenceIsTrue", "true-make-number",
     R"({"game.keyGame": "sub", "game.result": {"minimum": 8, "maximum": 8}, "game.range": 10, "game.number_sentences": {"minimum": 6, "maximum": 6}})"},
    // Six rows of comparisons, three signs a side, and numbers up to 100 with two signs a side.
    {"Tarn_AdditionThenComparison", "compare-three-numbers-10",
     R"({"game.number_operator": {"minimum": 6, "maximum": 6}, "game.operator.number_operation": {"minimum": 3, "maximum": 3}, "game.operator.number": {"minimum": 1, "maximum": 20}})"},
    {"Tarn_AdditionThenComparison", "compare-three-numbers-10",
     R"({"game.operator.number": {"minimum": 10, "maximum": 100}, "game.operator.number_operation": {"minimum": 2, "maximum": 2}})"},
    // Steps of twenty up to a hundred.
    {"Vesk_TouchToAddOrRemove", "touch-by-10-50",
     R"({"game.number": {"min": 20, "max": 20}, "game.result": {"min": 60, "max": 100}})"},
    // Twelve numbers under the blocks, or twelve digits to drag into the table.
    {"CompleteSentenceWithBlockQuiz", "blocks-add-100", R"({"game.number_answer": 12})"},
    {"CompleteSentenceWithBlockQuiz", "blocks-add-100",
     R"({"game.number_answer": 12, "game.game_style": ["table"], "game.play_mode": ["drag"]})"},
    // Fewer digits asked for than the result has: the cards are still its digits.
    {"CompleteSentenceWithBlockQuiz", "blocks-add-100",
     R"({"game.number_answer": 2, "game.game_style": ["table"], "game.play_mode": ["drag"]})"},
    // A place set beyond the number's length, which draws nothing.
    {"CompleteSentenceWithTableQuiz", "table-sub-2",
     R"({"math.numbers": [{"length": 2, "custom": [{"index": 5, "minimum": 1, "maximum": 4}]}, {"length": 2}]})"},
    // Sixteen sentences to tap.
    {"Vesk_WhichSentenceIsTrue", "true-add-10", R"({"game.number_sentences": {"minimum": 16, "maximum": 16}})"},
    // Cards without a sentence to go into: the pictures are tapped away.
    {"Dova_NumberInSubtraction", "minus-tap-away-5",
     R"({"game.game_style": ["drag_result"], "game.sentence.show": false})"},
    // Pairs that make a sum which neither pictures nor a sentence show: the child can only try them.
    {"Dova_AdditionAndAnswer", "plus-pairs-5",
     R"({"math.sum": {"minimum": 32, "maximum": 42}, "game.icon.show": false})"},
    // Eight sums of a property to choose from, and twelve numbers, in two rows.
    {"PropertiesOfAddition", "order-swap-so", R"({"game.answer": 8, "game.range": {"minimum": 3, "maximum": 20}})"},
    {"PropertiesOfAddition", "group-so", R"({"game.answer": 8, "game.range": {"minimum": 6, "maximum": 20}})"},
    {"PropertiesOfAddition", "order-swap-so", R"({"game.answer": 12, "game.range": {"minimum": 3, "maximum": 20}})"},
    {"PropertiesOfAddition", "order-swap-answer", R"({"game.answer": 8, "game.range": {"minimum": 3, "maximum": 20}})"},
    // A maze of the shared counters, whose pictures the activity does not list.
    {"EscapeMazeQuiz", "maze-count-on", R"({"game.skip_count.enable": false})"},
    {"SortedToGroupQuiz", "sort-find-the-odd", R"({"game.fit_quantity": "add_last_group"})"},
};

TEST_F(AuthoredOptions, WhatTheOptionsAllowPlaysToItsEndForEveryChild) {
    for (const Authored& each : playable) {
        for (const play::Player player : {play::Player::Right, play::Player::Clumsy}) {
            for (std::uint32_t seed = 1; seed <= 2; ++seed) {
                SCOPED_TRACE(
                    fmt::format("{} {}, player {}, seed {}", each.type, each.options, static_cast<int>(player), seed));
                seedRandom(seed);
                EXPECT_EQ(play(each, player), play::Outcome::Finished);
            }
        }
    }
}

TEST_F(AuthoredOptions, WhatTheyShowFollowsFromTheOptions) {
    const auto answers = [&] {
        std::vector<std::string> texts;
        for (Math_Answer* each : shown<Math_Answer>()) texts.push_back(each->getTextString());
        return texts;
    };
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        {
            const TemporaryFolder folder;
            ASSERT_TRUE(begin(playable[0], folder));
            // No pictures, and no smaller count to offer.
            EXPECT_TRUE(pictures().empty());
            EXPECT_THAT(answers(), testing::ElementsAre("10"));
            app.tap(shown<Math_Answer>().front());
            expectAccepted();
        }
        {
            const TemporaryFolder folder;
            ASSERT_TRUE(begin(playable[1], folder));
            EXPECT_EQ(shown<Math_Answer>().size(), 1u);
        }
        {
            const TemporaryFolder folder;
            ASSERT_TRUE(
                begin({"Bexo_ReadingNumber", "read-the-words", R"({"game.show_image": false})", "count-5"}, folder));
            EXPECT_TRUE(pictures().empty());
            EXPECT_EQ(question().find("  "), std::string::npos) << question();
        }
        {
            const TemporaryFolder folder;
            ASSERT_TRUE(begin(playable[std::size(playable) - 1], folder));
            EXPECT_THAT(question(), testing::ContainsRegex("only the (odd|even) numbers")) << question();
        }
    }
}

// A colour key's question may count its keys in ordinals: "the first", "the second", ….
TEST_F(AuthoredOptions, AColourKeysQuestionNamesItsOrdinals) {
    const TemporaryFolder folder;
    ASSERT_TRUE(begin({.type = "ColorUseKeysQuiz",
                       .base = "key-colour-one-kind-at-a-time",
                       .options = "{}",
                       .questionsOf = "coins-value-of-each"},
                      folder));
    EXPECT_THAT(question(), testing::HasSubstr("the first coin")) << question();
}

// The plural of a question where a thing is measured in cubes names the cubes, not the thing.
TEST_F(AuthoredOptions, ThePluralOfAQuestionOfLengthNamesItsUnit) {
    const TemporaryFolder folder;
    ASSERT_TRUE(begin({.type = "Vesk_DragObjectToMeasure",
                       .base = "measure-lay-cubes",
                       .options = "{}",
                       .questionsOf = "choose-each-kind"},
                      folder));
    EXPECT_THAT(question(), testing::HasSubstr("every cubes")) << question();
}

// What stands below a question of two or three lines keeps clear of the bar, lowered only as far as the bar needs and
// not onto the answers: the number to find, at 0.65 of the height, the number over the place table, at 0.7, and a few
// towers of ten to read, 220 high; the lines with "so" between them, the first at 0.71, the "so" staying midway; and
// two or three tall things scattered below the question, once stood apart by the room's height less their width.
TEST_F(AuthoredOptions, WhatStandsUnderAQuestionOfManyLinesKeepsClearOfTheBarAndTheAnswers) {
    // The number over the place table shrinks rather than standing over the table's board: the smallest picture that
    // holds the headings.
    const auto standsOverThePlaceTable = [&] {
        const Objects numbers = shown<Math_Object>([](Math_Object* o) { return !isCard(o); });
        ASSERT_EQ(numbers.size(), 1u);
        const auto headings =
            shown<engine::Label>([](engine::Label* label) { return label->getText().ends_with("s"); });
        const auto boards = shown<engine::ImageView>([&](engine::ImageView* picture) {
            return std::ranges::all_of(headings, [&](const engine::Label* heading) {
                return picture->getWorldBox().contains(heading->getWorldPosition());
            });
        });
        ASSERT_FALSE(headings.empty());
        ASSERT_FALSE(boards.empty());
        const float boardTop = std::ranges::min(boards, {},
                                                [](const engine::ImageView* each) {
                                                    return each->getContentSize().width * each->getContentSize().height;
                                                })
                                   ->getWorldBox()
                                   .maxY();
        EXPECT_GE(numbers[0]->getWorldBox().minY(), boardTop - 1) << "the number stands over the table";
    };
    const auto soStandsMidway = [&] {
        const auto so = shown<engine::Label>([](engine::Label* label) { return label->getText() == "so"; });
        const Objects lines = shown<Math_Object>();
        ASSERT_EQ(so.size(), 1u);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NEAR(so[0]->getWorldPosition().y,
                    (lines.front()->getWorldPosition().y + lines.back()->getWorldPosition().y) / 2, 1);
    };
    const struct {
        Authored authored;
        std::function<void()> also = {};
    } cases[]{
        {asItStands("FindNumberQuiz", "g2-find-ones-digit")},
        {asItStands("FindNumberQuiz", "g2-write-in-words")},
        {asItStands("FindNumberQuiz", "find-the-missing-place")},
        {asItStands("FindNumberQuiz", "find-the-blocks")},
        {asItStands("QD_TableValueQuiz", "g1-table-teens"), standsOverThePlaceTable},
        {asItStands("QD_TableValueQuiz", "g2-table-any-999"), standsOverThePlaceTable},
        {asItStands("Bexo_ReadingNumber", "g2-read-tens")},
        {{.type = "Bexo_ReadingNumber",
          .base = "g2-read-tens",
          .options = R"({"game.number_answer.minimum": 3, "game.number_answer.maximum": 3})",
          .questionLines = 3}},
        {asItStands("DoubleToSubtraction", "double-to-sub-answer"), soStandsMidway},
        {asItStands("DoubleToSubtraction", "double-to-sub-yes-no"), soStandsMidway},
        {asItStands("PropertiesOfAddition", "group-so"), soStandsMidway},
        {asItStands("PropertiesOfAddition", "order-swap-so"), soStandsMidway},
        {asItStands("DoubleToSubtraction", "double-to-sub-answer", 1), soStandsMidway},
        {asItStands("SplitNumberQuiz", "near-double-so")},
        {{.type = "WhatObjectIsThisQuiz",
          .base = "are-these-fruits",
          .options = R"({"object.size.height": 300})",
          .questionLines = 2}},
        {{.type = "WhatObjectIsThisQuiz",
          .base = "are-these-fruits",
          .options = R"({"object.size.height": 282})",
          .questionLines = 3}},
    };
    for (const auto& [authored, also] : cases) {
        SCOPED_TRACE(
            fmt::format("{} {} {}, {} lines", authored.type, authored.base, authored.options, authored.questionLines));
        expectClearOfTheBarAndTheAnswers(authored);
        if (also) also();
    }
}

TEST_F(AuthoredOptions, WhatCannotBeShownIsStillRefused) {
    const Authored refused[]{
        // Fifty jumps of one: fifty numbers on one line, each a few points wide.
        {"Dova_NumberLine", "g2-jumps-of-3",
         R"({"game.skip_count": 1, "game.number_step": {"minimum": 1, "maximum": 50}})"},
        {"QuickWordProblemsQuiz", "quick-add-pictures", R"({"game.multiple": 50})"},
        {"AdditionThreeNumbersQuiz", "three-counters-only", R"({"game.range": {"minimum": 400, "maximum": 400}})"},
        {"Kiro_ChartHundered", "hundred-fill", R"({"game.number_missing": 21})"},
        // Two places, where a count by twos has no number to count on to.
        {"Kiro_ChartHundered", "hundred-skip-over-twos",
         R"({"game.skip_count.range": {"minimum": 41, "maximum": 42}, "game.skip_count.number.minimum": 5})"},
        // A fifth tower of cubes would stand on the next thing's.
        {"Kiro_MeasurementWithMediator", "measure-place-cubes", R"({"game.number": {"minimum": 5, "maximum": 5}})"},
        {"Kiro_MeasurementWithMediator", "measure-place-ruler-lying",
         R"({"game.number": {"minimum": 7, "maximum": 7}})"},
        // More buttons than one row holds readably.
        {"QD_CountBlockQuiz", "g1-blocks-number", R"({"object.number_answer": 11})"},
        {"QD_CountBlockQuiz", "g1-blocks-tens-and-ones", R"({"object.number_answer": 7})"},
        // Counting is the first of two questions: without it the second is never reached.
        {"CountAndDragQuiz", "line-tap-3", R"({"game.count.enable": false})"},
        {"CountRowAndDragQuiz", "rows-tap-3", R"({"game.count.enable": false})"},
        {"CountAndDragQuiz", "line-3", R"({"game.count.enable": true})"},
        // Only a complement may count no pictures.
        {"CountAndAnswerQuiz", "count-5", R"({"object.number": {"minimum": 0, "maximum": 0}})"},
    };
    for (const Authored& each : refused) {
        const TemporaryFolder folder;
        EXPECT_FALSE(begin(each, folder)) << each.type << " " << each.options;
    }
}

}  // namespace
