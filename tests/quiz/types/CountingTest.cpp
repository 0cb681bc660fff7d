// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include "CountingFixture.h"
#include "DrawnBar.h"

namespace {

// The count comes from the number of pictures on screen, and the course entry's name picks what is
// made of it: the count itself, its parity in words, what is missing to ten, or a multiple of
// five.
TEST_F(Counting, TheAnswerIsWhatThePicturesShow) {
    forEach({"count-9", "count-frame-30", "count-to-make-10", "count-by-5", "count-odd-or-even-9"}, [&](auto name) {
        // Taken once, before any tap or answer, because the answer to count-to-make-10 brings more
        // pictures into view and a later count would include them.
        const int count = static_cast<int>(pictures().size());
        // With no answer shown yet, the pictures have to be tapped first, and that step must be
        // accepted before the number or word can be given.
        if (shown<Math_Answer>().empty()) {
            for (Math_Object* picture : pictures()) app.tap(picture);
            expectAccepted(false);
        }
        if (name == "count-odd-or-even-9") return answer(count % 2 == 0 ? "even" : "odd");
        const bool makesTen = name == "count-to-make-10";
        // With 7 pictures, count-to-make-10 expects 3 and the plain entries expect 7; with 4
        // pictures, count-by-5 expects 20.
        answer(std::to_string(makesTen               ? 10 - count
                              : name == "count-by-5" ? 5 * count
                                                     : count),
               [&] {
                   if (!makesTen) return;
                   // The pictures that the answer adds come into the frame, so that it shows the ten.
                   app.wait(1);
                   EXPECT_EQ(pictures().size(), 10u);
               });
    });
}

TEST_F(Counting, TheQuestionMarkStandsForTheNumberThatItsNeighboursLeaveOut) {
    forEach({"count-next-5", "count-before-teens", "count-missing-9", "gap-choice-50", "gap-last-100"}, [&](auto) {
        const Objects row = shown<Math_Object>();
        const auto gap = std::ranges::find(row, "?", &Math_Object::getValueText);
        // These rows go up by one, so one neighbour is enough. A leading gap has nothing before it
        // and takes the number after it less one: "? 6 7" gives 5. Elsewhere the number before it
        // plus one is used: "4 ? 6" also gives 5.
        answer(std::to_string(gap == row.begin() ? numberOn(gap[1]) - 1 : numberOn(gap[-1]) + 1), shownWhole());
    });
}

/// In a row written with commas, the number found in place of the "?" is written as large as its neighbours, and
/// stops short of the comma after it.
TEST_F(Counting, TheNumberFoundInARowWithCommasIsWrittenAsItsNeighboursAreWithItsComma) {
    forEach({"gap-choice-5", "gap-choice-50", "gap-choice-by-10"}, [&](auto) {
        const Objects row = shown<Math_Object>();
        const auto gap = std::ranges::find(row, "?", &Math_Object::getValueText);
        // The lines below dereference the gap and index around it, so a row without a "?" must
        // stop here.
        ASSERT_NE(gap, row.end());
        Math_Object* mark = *gap;
        const Math_Object* neighbour = gap == row.begin() ? gap[1] : gap[-1];
        int step = 1;
        // The step is read from the first two adjacent numbers that don't include the gap. In "20
        // ? 40 50" that pair is 40 and 50, so the step is 10 and the gap holds 20 + 10 = 30. A row
        // with no such pair, such as three numbers with the gap in the middle, keeps the step of
        // 1.
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            if (row[i] != mark && row[i + 1] != mark) {
                step = numberOn(row[i + 1]) - numberOn(row[i]);
                break;
            }
        }
        const int found = gap == row.begin() ? numberOn(gap[1]) - step : numberOn(gap[-1]) + step;
        // The place is noted before answering, so that the search for the comma starts from where
        // the gap stood in the row.
        const Vec2 at = mark->getWorldPosition();
        answer(std::to_string(found), [&] {
            app.wait(0.5f);
            // The nearest comma to the right of the gap, on its line, which is centred on its glyph.
            float comma = 1e9f;
            // The search starts from 1e9, so a gap with no comma to its right passes the check on
            // overlap. The tolerance of 40 in height keeps commas of other lines out.
            for (ImageView* each : shown<ImageView>([&](ImageView* view) {
                     return view->getPicture().find("missing_number/comma") != std::string::npos &&
                            std::abs(view->getWorldPosition().y - at.y) < 40 && view->getWorldPosition().x > at.x;
                 })) {
                comma = std::min(comma, each->getWorldPosition().x);
            }
            ASSERT_EQ(mark->getValueText(), std::to_string(found));
            // World boxes are compared, not font sizes, so any scaling of the label or its parents
            // counts too. The heights may differ by a twentieth: a number 40 high may be 2 off.
            const Rect number = mark->getLabelValue()->getWorldBox();
            EXPECT_NEAR(number.size.height, neighbour->getLabelValue()->getWorldBox().size.height,
                        0.05f * number.size.height)
                << "the found number is not written at the size of the row";
            EXPECT_LT(number.maxX(), comma) << "the found number covers the comma after it";
        });
    });
}

TEST_F(Counting, CountingInOrderIgnoresAPictureOutOfTurn) {
    forEach({"rows-tap-9"}, [&](auto) {
        const Objects all = pictures();
        // The second and the last picture are each tapped before their turn and must stay
        // uncounted. The first then takes 1 and the second 2, and the closing tap on the first,
        // already counted, must leave its 1 alone. This needs at least three pictures, or the last
        // would be the second.
        for (Math_Object* picture : {all[1], all[0], all.back(), all[1], all[0]}) app.tap(picture);
        EXPECT_EQ(numberOn(all[0]), 1);
        EXPECT_EQ(numberOn(all[1]), 2);
        EXPECT_FALSE(all.back()->getLabelValue()->isVisible());
    });
}

TEST_F(Counting, EachGapOfARowTakesTheNumberThatContinuesIt) {
    // The difference between neighbours, read from left to right, is negative where the row falls.
    // It can't be told from the name: on-back-line-9 rises by 1.
    const std::map<std::string, int> steps{{"line-7", 1},         {"on-100", 1},      {"on-back-20", -1},
                                           {"on-back-line-9", 1}, {"on-by-5", 5},     {"on-choice-9", 1},
                                           {"gap-ends-20", 1},    {"gap-two-by-2", 2}};
    for (const auto& [name, step] : steps) {
        forEach({name}, [&, step = step](auto) {
            const float y = shown<Math_Slot>().front()->getY();
            // Slots and given numbers are both blocks, so one query yields the whole row in which
            // distances are counted. The heights are compared exactly, which leaves out blocks at
            // any other height, such as cards waiting elsewhere.
            const auto row = shown<Math_Block>([y](Math_Block* block) { return block->getWorldPosition().y == y; });
            const auto given = std::ranges::find_if(row, [](Node* node) { return dynamic_cast<Math_Object*>(node); });
            const int number = numberOn(static_cast<Math_Object*>(*given));
            for (auto place = row.begin(); place != row.end(); ++place) {
                // The first given number anchors the row, and the distance from it is negative for
                // slots on its left. With a step of 5 and 15 given at index 1, index 0 takes 10
                // and index 3 takes 25.
                if (dynamic_cast<Math_Slot*>(*place)) fill(*place, number + step * static_cast<int>(place - given));
            }
            expectAccepted();
        });
    }
}

TEST_F(Counting, EachGroupTakesTheCardWithItsCount) {
    forEach({"rows-three-5", "rows-20", "rows-loose-5"}, [&](auto) {
        const auto groups = shown<Math_Group>();
        const auto slots = shown<Math_Slot>();
        // Groups and slots are paired by index, so both queries must return them in matching
        // order. Too few slots make at() throw instead of reading past the end.
        for (std::size_t i = 0; i < groups.size(); ++i) fill(slots.at(i), picturesIn(groups[i]));
        expectAccepted();
    });
}

// The numbers are shown in a row and read before they scatter. That row once stood sorted under the places: the
// answer, before it was asked. It is in another order than the one asked for.
TEST_F(Counting, TheNumbersToOrderAreFirstShownOutOfOrder) {
    for (const char* name : {"order-by-5", "order-down-20", "order-by-2"}) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(name) + ", seed " + std::to_string(seed));
            seedRandom(seed);
            // The quiz is started directly so that the row can be caught early, which means the
            // fixture's quiz has to be set here for its helpers. The cast gives null if the
            // activity is no quiz.
            quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(name)));
            ASSERT_TRUE(quiz);
            // While the first numbers are read, before they scatter.
            app.wait(2);
            Objects row = freeCards();
            ASSERT_GE(row.size(), 2u);
            // Sorted by horizontal position, since the order that matters is the one a child reads
            // on screen.
            std::ranges::sort(row, {}, [](const Math_Object* card) { return card->getWorldPosition().x; });
            std::vector<int> numbers;
            for (Math_Object* card : row) numbers.push_back(numberOn(card));
            const bool rising = std::string(name).find("down") == std::string::npos;
            // For a rising entry, 10 5 15 passes and 5 10 15 fails; for the one going down, 15 10
            // 5 fails.
            EXPECT_FALSE(rising ? std::ranges::is_sorted(numbers) : std::ranges::is_sorted(numbers, std::greater{}))
                << "the row shows the numbers in the order asked for";
        }
    }
}

TEST_F(Counting, NumbersGoInTheOrderThatIsAskedFor) {
    forEach({"order-any-100", "order-down-20"}, [&](auto) {
        // The direction is taken from the question's wording, as the name order-any-100 doesn't
        // tell it.
        const bool rising = question().find("smallest to biggest") != std::string::npos;
        // A card that fails to go into its place would stay free forever, so a recorded failure
        // has to end the loop.
        while (!freeCards().empty() && !HasFailure()) {
            const auto [least, most] = std::ranges::minmax(freeCards(), {}, numberOn);
            const auto free = shown<Math_Slot>([](Math_Slot* place) { return !place->isUsed(); });
            ASSERT_FALSE(free.empty());
            // A single remaining card has no later place to be tried on. With 12, 30 and 45 left
            // in rising order, 45 is first dropped on the rightmost free place and must return,
            // then 12 goes into the next one.
            if (freeCards().size() > 1) {
                // The last place's own number, dropped there before its turn, flies back and is no wrong answer.
                const WeakRef<Math_Object> card = rising ? most : least;
                const Vec2 from = card->getWorldPosition();
                const Vec2 place = (*std::ranges::max_element(free, {}, [](Math_Slot* each) {
                                       return each->getWorldPosition().x;
                                   }))->getWorldPosition();
                const int wrongBefore = wrongAnswers();
                app.drag(from, place);
                // The card has to finish its way back before its position and the count of wrong
                // answers are read.
                awaitTurn();
                EXPECT_TRUE(isBack(card, from, place)) << "a number stays in a later place";
                EXPECT_EQ(wrongAnswers(), wrongBefore) << "a drop on a later place counts as wrong";
            }
            fill(free.front(), numberOn(rising ? least : most));
        }
        expectAccepted();
    });
}

// A number of three digits filled its card's width, and so ran up to the rim of the slot that it was dropped into.
TEST_F(Counting, ANumberToOrderKeepsClearOfTheRimOfItsSlot) {
    forEach({"g2-order-close"}, [&](auto) {
        const float slotWidth = shown<Math_Slot>().front()->getWorldBox().size.width;
        // The number may take up four fifths of the slot's width, with half a unit for rounding:
        // 80.5 in a slot 100 wide.
        for (Math_Object* card : freeCards())
            EXPECT_LE(card->getLabelValue()->getWorldBox().size.width, 0.8f * slotWidth + 0.5f) << numberOn(card);
    });
}

TEST_F(Counting, DotsAreJoinedInCountingOrderByTapsOrLines) {
    forEach({"dots-20", "dots-back-9", "dots-odd"}, [&](auto name) {
        // Only dots with a visible number take part, since the order is worked out from the
        // numbers.
        Objects dots = shown<Math_Object>([](Math_Object* o) { return o->getLabelValue()->isVisible(); });
        std::ranges::sort(dots, {}, numberOn);
        if (name == "dots-back-9") std::ranges::reverse(dots);
        // Joining starts at the first dot, so the second is the right next one and the early taps
        // begin with the third. A refused tap must leave the dot's background picture as it was.
        for (std::size_t i = 2; i < dots.size(); ++i) {
            const std::string look = dots[i]->getBackground()->getPicture();
            expectRefused([&] { app.tap(dots[i]); }, [&] { return dots[i]->getBackground()->getPicture() == look; });
        }
        for (std::size_t i = 1; i < dots.size(); ++i) {
            ASSERT_EQ(quiz->getState(), State::playing);
            // Both ways of joining are mixed in one drawing: the second dot is reached by a line
            // from the first, the third by a tap, the fourth by a line from the third.
            i % 2 == 0 ? app.tap(dots[i]->getPosition()) : app.drag(dots[i - 1]->getPosition(), dots[i]->getPosition());
            awaitTurn();
        }
        expectAccepted();
    });
}

TEST_F(Counting, TheRightGroupIsTheOneThatTheQuestionDescribes) {
    forEach({"find-of-four-9", "find-20", "than-more_less-9", "than-two-12", "than-equal-3"}, [&](std::string name) {
        auto groups = shown<Math_Group>();
        int wanted = name == "than-equal-3" ? 0 : numberInQuestion();
        if (name.starts_with("than")) {
            // In a comparison the first group is the one compared with, and the number in the
            // question is a difference. If it holds 5, "2 fewer" wants 3 and 2 more wants 7. It is
            // then removed from the candidates, as for an equal count it would match itself.
            wanted = picturesIn(groups.front()) + (question().find("fewer") == std::string::npos ? wanted : -wanted);
            groups.erase(groups.begin());
        }
        // A single question of these ends without praise.
        choose<Math_Group>(
            groups, [&](Math_Group* group) { return picturesIn(group) == wanted; }, !name.starts_with("than"));
    });
}

TEST_F(Counting, TheNextRowOfAPatternIsTheLastWithOneMorePieceInTheMiddle) {
    forEach({"grow-left", "grow-right", "grow-long-left-right"}, [&](auto) {
        const auto slots = shown<Math_Slot>();
        Objects row = pictures();
        // The last row has one piece fewer than there are slots, so only that many pictures are
        // kept from the end. With four slots and a last row A B A, repeating the second piece
        // gives A B B A.
        row.erase(row.begin(), row.end() - (std::ssize(slots) - 1));
        row.insert(row.begin() + 1, row[1]);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Pieces are matched by picture, so any of several alike will do for a slot.
            fill(slots[i]->getWorldPosition(), [&](Math_Object* piece) {
                return piece->getImage()->getPicture() == row[i]->getImage()->getPicture();
            });
        }
        expectAccepted();
    });
}

// The board of a growing pattern stands with its middle at 0.625 of the height, lowered only as far as keeps it clear
// of the question bar.
TEST_F(Counting, TheBoardOfAGrowingPatternStandsAsHighAsTheQuestionBarLetsIt) {
    forEach({"grow-left", "grow-long-left-right"}, [&](auto) {
        // The white frame under the rows and the places of the next one.
        const auto boards = shown<engine::ImageView>(
            [](engine::ImageView* each) { return each->getPicture().find("frame/square1") != std::string::npos; });
        ASSERT_EQ(boards.size(), 1u);
        const engine::Rect board = boards.front()->getWorldBox();
        const float top = board.maxY();
        const float middle = board.center().y;
        const float figure = 0.625f * visibleSize().height;
        const float roomTop = quiztest::roomTop(*quiz);
        EXPECT_LE(middle, figure + 1);
        EXPECT_LE(top, roomTop + 1);
        // One of the two limits must be the one that holds the board. With a height of 1000 the
        // middle belongs at 625; a board 500 high under a limit of 800 would then reach 875, so it
        // has to stand with its top at 800 and its middle at 550.
        EXPECT_TRUE(std::abs(middle - figure) < 1 || std::abs(top - roomTop) < 1)
            << "the board stands lower than the bar needs: its middle at " << middle << ", its top at " << top;
    });
}

TEST_F(Counting, SelfPlayComesToAnEnd) {
    forEach({"count-tap-5", "line-tap-5", "rows-tap-5"}, [&](auto) {
        quiz->onAutoTesting();
        // The quiz plays without any input from the test and must reach its ended state within the
        // time limit; the screen's description is added if it doesn't.
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 90)) << describe();
    });
}

TEST_F(Counting, CountingBackFromTooLowStillOffersFourTilesAndNothingNegative) {
    // Three numbers counted back from 1 at most would run 1, 0, -1, so this start is too low for
    // the row asked for.
    ASSERT_TRUE(startWith("Dova_CountingNumber", R"("game_type": "choice", "count_type": ["backward"],
        "size": {"width": 99, "height": 99}, "start": {"maximum": 1}, "number": {"minimum": 3, "maximum": 3})"));
    EXPECT_EQ(freeCards().size(), 4u);
    for (const Math_Object* object : shown<Math_Object>()) EXPECT_GE(numberOn(object), 0);
}

TEST_F(Counting, WhatCannotBePlayedIsRefused) {
    const std::string size = R"("size": {"width": 99, "height": 99})";
    const std::string object = R"("object": {)" + size + "}, ";
    // Each case pairs a quiz type with options that leave out something or leave nothing to play,
    // such as the range from 11 to 11, which holds one number and so no order.
    const std::pair<std::string, std::string> cases[]{
        {"CountAndAnswerQuiz", object + R"("game": {"missing": "missing", "count": {"enable": true}})"},
        {"CountAndDragQuiz", object + R"("drager": {)" + size + R"(}, "game": {"fix_missing_indexes": [7]})"},
        {"CountRowAndDragQuiz", object + R"("group": {"frame": {"column": 2, "row": 1}})"},
        {"ConnectDotsQuiz", R"("game": {})"},
        {"Dova_CountingNumber", size + R"(, "number": {"minimum": 0, "maximum": 0})"},
        {"Dova_MissingNumber", object + R"("game": {})"},
        {"Dova_DragInOrder", object + R"("game": {"distance": 0, "number": {"minimum": 11, "maximum": 11}})"},
        {"Dova_GrowingPattern", object + R"("game": {"min_number": {"minimum": 1}})"},
        {"QD_GroupInGroupQuiz", object + R"("game": {})"},
    };
    // Starting must report failure, and the expectation doesn't stop the loop, so every case is
    // tried and named by its type.
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type;
}

}  // namespace
