// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <numeric>

#include "Authored.h"
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/kqhelper/String.h"
#include "quiz/content/generators/Numbers.h"

namespace {

/// Of what stands before the first equals sign.
int sumOf(const std::string& sentence) {
    // Without an equals sign the whole text is taken, as find then gives npos. "8 + 5 = 10 + 3"
    // gives 13, and a text with no numbers before the sign gives 0.
    const std::vector<int> addends = numbersIn(sentence.substr(0, sentence.find('=')));
    return std::reduce(addends.begin(), addends.end());
}

// Shared ground for the tests of counting, comparing, colouring, place value, the number chart and
// making ten. Its helpers find what can be tapped, the sentences and the words of the question;
// the tests derive the answer from these and pass it on to be chosen, put or filled. Objects are
// looked up again when a new step begins, and a weak reference is kept to those that are examined
// after an answer.
class NumberSense : public Counting {
protected:
    // The language is a parameter so that a derived fixture can run the same checks in another
    // one.
    explicit NumberSense(kqhelper::language::LangId language = kqhelper::language::English)
        : Counting({1024, 768}, language) {}

    /// The bottom box's number is answered with a button, and then stands in the box written as the top box writes
    /// its number: in words where the activity writes words.
    void expectFoundNumberWrittenAsTheFirst() {
        // The boxes are told by having a text at all. The first is read as the top one, so the "?"
        // must come later in the list.
        const Objects boxes = shown<Math_Object>([](Math_Object* o) { return !o->getValueText().empty(); });
        const auto mark = std::ranges::find(boxes, "?", &Math_Object::getValueText);
        ASSERT_NE(mark, boxes.end());
        ASSERT_NE(mark, boxes.begin());
        const std::string first = boxes.front()->getValueText();
        // Not one digit in the text means that it is written in words. The activity is expected to
        // do so, or there would be nothing to compare the found number with.
        const bool inWords = first.find_first_of("0123456789") == std::string::npos;
        ASSERT_TRUE(inWords) << first;
        const auto groups = shown<Math_Group>();
        // The answer is counted from the pictures in the lower group, since its number is still a
        // "?".
        const int below = picturesIn(groups[1]);
        // Case is set aside, because a number may begin with a capital on a button and not in a
        // box.
        const auto right = [&](Math_Answer* each) {
            return kqhelper::string::toLower(each->getTextString()) ==
                   kqhelper::string::toLower(math::number::getNumberText(below));
        };
        // Held weakly because the check below looks at the box again after the answer has been
        // given.
        const WeakRef<Math_Object> found = *mark;
        choose<Math_Answer>(shown<Math_Answer>(), right, true, [&] {
            EXPECT_EQ(kqhelper::string::toLower(found->getValueText()),
                      kqhelper::string::toLower(math::number::getNumberText(below)))
                << "the number found is not written as the top box's is";
        });
    }
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
    Objects tappable() {
        // Pens take taps as well. Leaving them out keeps them from being counted or numbered among
        // the objects that are to be coloured.
        return shown<Math_Object>([](Math_Object* o) {
            return o->getTouch() == Math_Quiz::TouchPermission::tap && o->getName() != Math_Object::penName;
        });
    }
    Objects sentences() {
        return shown<Math_Object>([](Math_Object* o) { return o->getValueText().find('=') != std::string::npos; });
    }
};

TEST_F(NumberSense, TheLowerGroupTakesItsCountAndIsWhatTheQuestionSays) {
    forEach({"k-one-more", "g1-one-less-teens", "k-more-or-fewer"}, [&](auto name) {
        // The first group is the upper one, whose count the question names; the second is the
        // lower one, whose count is sought.
        const auto groups = shown<Math_Group>();
        const int below = picturesIn(groups[1]);
        EXPECT_EQ(picturesIn(groups[0]), numberInQuestion());
        if (name == "k-more-or-fewer") {
            // The bottom box's number is asked, and shown once it is answered.
            const Objects asked = shown<Math_Object>([](Math_Object* o) { return o->getValueText() == "?"; });
            ASSERT_EQ(asked.size(), 1u);
            // The same object is read before and after: its "?" has to turn into the number.
            const WeakRef<Math_Object> mark = asked.front();
            return answer(std::to_string(below), [&] { EXPECT_EQ(mark->getValueText(), std::to_string(below)); });
        }
        // For 7 in the question, "more" wants 8 pictures below, and otherwise 6.
        EXPECT_EQ(below, numberInQuestion() + (asks("more") ? 1 : -1));
        fill(shown<Math_Slot>().front(), below);
        expectAccepted();
    });
}

TEST_F(NumberSense, TheNumberFoundIsWrittenAsTheFirstBoxWritesItsNumber) {
    forEach({"g1-names-to-10"}, [&](auto) { expectFoundNumberWrittenAsTheFirst(); });
}

// Runs the shared check with the other language's number words, so words taken from the wrong
// language on a button or in a box would fail it.
class NumberSenseInVietnamese : public NumberSense {
protected:
    NumberSenseInVietnamese() : NumberSense(kqhelper::language::Vietnamese) {}
};

TEST_F(NumberSenseInVietnamese, TheNumberFoundIsWrittenAsTheFirstBoxWritesItsNumber) {
    forEach({"g1-names-to-10"}, [&](auto) { expectFoundNumberWrittenAsTheFirst(); });
}

TEST_F(NumberSense, TheItemThatIsNamedIsFoundInTheScene) {
    forEach({"g1-balloons-50"}, [&](auto) {
        // Each item but the last moves on to the next without praise.
        for (int turn = 0; turn < 2; ++turn) {
            // The space and the full stop fence the name in: a name of 5 is not found in "15.".
            // The objects are looked up anew on each turn, and praise is expected just at the last
            // question.
            choose<Math_Object>(
                tappable(), [&](Math_Object* o) { return asks(" " + o->getComparisonValue().name + "."); },
                isLastQuestion());
        }
    });
}

TEST_F(NumberSense, TheSceneAndItsItemsStandClearBelowTheQuestionBar) {
    // In the middle of a window of 4:3, a scene 480 points high reached up under the bar.
    forEach({"g1-balloons-50", "g2-odd-even-balloons"}, [&](auto) {
        // Heights grow upwards, so the room for the scene is from 0 to the bar's lower edge.
        const float barEdge = visibleSize().height - Math_Question::barReach;
        const Objects all = shown<Math_Object>();
        // The scene alone would be one object; more are needed for the check to reach the items
        // too.
        ASSERT_GT(all.size(), 1u);
        for (const Math_Object* each : all) {
            EXPECT_LE(each->getWorldBox().maxY(), barEdge);
            EXPECT_GE(each->getWorldBox().minY(), 0);
        }
    });
}

TEST_F(NumberSense, DoneRefusesAnyOtherCountAndEmptiesTheGroup) {
    forEach({"k-fill-the-box", "g1-make-equal", "g1-make-equal-two-kinds"}, [&](auto) {
        const Math_Group* group = shown<Math_Group>().front();
        Math_Answer* done = app.find<Math_Answer>();
        // One too few is tried first. With 6 asked for, 5 are put in and refused.
        put(numberInQuestion() - 1, group);
        expectRefused([&] { app.tap(done); }, [&] { return showsWrong(done); });
        // The refusal must clear the group, as the full number is put in next: left with its 5, it
        // would hold 11 and not 6.
        EXPECT_TRUE(group->isEmpty());
        put(numberInQuestion(), group);
        app.tap(done);
        expectAccepted();
    });
}

TEST_F(NumberSense, EveryGroupTakesOnlyTheKindOnItsPlate) {
    forEach({"k-two-orders"}, [&](auto) {
        for (const Math_Group* group : shown<Math_Group>()) {
            const std::string plate = group->getNameText()->getText();
            // A plate reads like "3 apples": stoi takes the number in front, and the name at the
            // end is compared in the singular for 1 and in the plural for any other number.
            const auto isNamed = [&](Math_Object* o) {
                return plate.ends_with(o->getImageSource()->getText(std::stoi(plate) == 1 ? "name_1" : "name_n"));
            };
            // Loose objects that this plate does not name; without one there would be nothing to
            // refuse.
            const Objects others = supply(std::not_fn(isNamed));
            ASSERT_FALSE(others.empty());
            const WeakRef<Math_Object> other = others.front();
            // Both places are noted before the drag, since isBack needs to know where the object
            // set out from.
            const Vec2 from = other->getWorldPosition();
            const Vec2 to = group->getWorldPosition();
            // Refused means two things at once: the group has taken nothing, and the object has
            // gone back.
            expectRefused([&] { app.drag(from, to); }, [&] { return group->isEmpty() && isBack(other, from, to); });
            put(std::stoi(plate), group, isNamed);
        }
        // Acceptance is awaited after the loop, because the question ends with the last group and
        // not with the first.
        expectAccepted();
    });
}

TEST_F(NumberSense, TheSignComparesTheNumberWithThePictures) {
    forEach({"g1-sign-5", "g1-sign-20"}, [&](auto) {
        // A positive difference means that the number is the greater: 4 against 6 pictures gives
        // -2 and so "<".
        const int difference = numberInQuestion() - picturesIn(shown<Math_Group>().front());
        const std::string sign = difference == 0 ? "=" : difference > 0 ? ">" : "<";
        // The cards carry signs, not numbers, so the right one is found by its text.
        fill(shown<Math_Slot>().front()->getWorldPosition(), [&](Math_Object* o) { return o->getValueText() == sign; });
        expectAccepted();
    });
}

TEST_F(NumberSense, OnlyTheObjectThatIsDescribedTakesTheColor) {
    forEach({"g1-color-either-99", "k-color-different-number", "prek-odd-size", "prek-odd-shape", "g1-ordinals-6"},
            [&](std::string name) {
                // The pen of the colour in the question has to be taken up before any object is
                // tapped. Where no pens are shown, the loop does nothing.
                for (Math_Object* pen : shown<Math_Object>([](auto* o) { return o->getName() == o->penName; })) {
                    if (asks(pen->getComparisonValue().color)) app.tap(pen->getGuidePoint());
                }
                awaitTurn();
                const Objects all = tappable();
                // What makes an object differ: its width where sizes are compared, and otherwise
                // its picture together with its number. The width is made a string so that both
                // ways return the same type.
                const auto look = [&](Math_Object* o) {
                    if (name == "prek-odd-size") return std::to_string(o->getImage()->getWidth());
                    return o->getImage()->getPicture() + o->getValueText();
                };
                choose<Math_Object>(all, [&](Math_Object* o) {
                    // The odd one is the one whose look occurs once: among A, A, B, A it is B.
                    if (asks("different")) return std::ranges::count(all, look(o), look) == 1;
                    if (asks("largest")) return o == std::ranges::max(all, {}, numberOn);
                    if (asks("smallest")) return o == std::ranges::min(all, {}, numberOn);
                    // What is left is the ordinal question: the third object is all.at(2). This
                    // needs the objects in their order from the start of the row, and at() throws
                    // if the row is too short.
                    return o == all.at(numberInQuestion() - 1);
                });
            });
}

TEST_F(NumberSense, ColoringEndsWithTheLastObjectThatIsAskedFor) {
    forEach({"k-color-so-many", "prek-same-size"}, [&](auto name) {
        const auto width = [](Math_Object* o) { return o->getImage()->getWidth(); };
        const Objects all = tappable();
        Objects wanted = all;
        // A width that occurs once belongs to the odd one out. It is counted in the full list,
        // because the list being thinned is in flux while erase_if runs.
        std::erase_if(wanted, [&](Math_Object* o) { return std::ranges::count(all, width(o), width) == 1; });
        // Keeps as many as are asked for, or the pair of one size. At least that many must be
        // left, as resize would fill up a shorter list with null pointers.
        wanted.resize(name == "k-color-so-many" ? numberInQuestion() : 2);
        for (Math_Object* object : wanted) {
            // Checked before every tap, so a question that ends too early fails here and not at
            // the end.
            ASSERT_EQ(quiz->getState(), State::playing);
            app.tap(object);
            // The tapped object must now have a picture of the colour that the question names.
            EXPECT_TRUE(asks(object->getImageSource()->getText("color")));
            awaitTurn();
        }
        expectAccepted();
    });
}

TEST_F(NumberSense, TheLineTakesThePicturesInTheOrderOfTheQuestions) {
    forEach({"prek-spy-colors"}, [&](auto) {
        // Three questions share one line of slots. The last slot shown is filled on each turn,
        // with the picture whose colour the current question names.
        for (int turn = 0; turn < 3; ++turn) {
            fill(shown<Math_Slot>().back()->getWorldPosition(),
                 [&](Math_Object* o) { return asks(o->getImageSource()->getText("color")); });
            expectAccepted();
        }
    });
}

TEST_F(NumberSense, AnEstimateGoesWithItsPicture) {
    // The first number in the jar's name is its amount; at() throws if the name has none.
    const auto amount = [](const Math_Object* jar) { return numbersIn(jar->getComparisonValue().name).at(0); };
    forEach({"g2-estimate"}, [&](auto) { answer("About " + std::to_string(amount(pictures().front()))); });
    forEach({"g2-pick-the-jar"}, [&](auto) {
        // The other way round: here the question gives the amount, and the jar that has it is
        // tapped.
        choose<Math_Object>(tappable(), [&](Math_Object* jar) { return amount(jar) == numberInQuestion(); });
    });
}

using NumberSenseAuthored = AuthoredActivities;

// The jar stood at 0.55 of the height under a question of three lines, its top under the bar: lowering it would put it
// over the answers, so it shrinks to the room between the two.
TEST_F(NumberSenseAuthored, TheJarToEstimateStandsBetweenTheBarAndTheAnswers) {
    // Options and lines of question: the default size under a short and a long question, and a
    // large jar under a long one, where room is tightest.
    const std::pair<const char*, int> cases[]{
        {"{}", 1},
        {"{}", 3},
        {R"({"game.object_size.width": 340, "game.object_size.height": 340})", 3},
    };
    for (const auto& [options, lines] : cases) {
        SCOPED_TRACE(fmt::format("{}, {} lines", options, lines));
        const TemporaryFolder folder;
        ASSERT_TRUE(begin({.type = "Tarn_EstimationQuantity",
                           .base = "g1-estimate-closer",
                           .options = options,
                           .questionLines = lines},
                          folder));
        const Objects jars = shown<Math_Object>();
        ASSERT_EQ(jars.size(), 1u);
        const Rect jar = jars.front()->getWorldBox();
        // The highest top among the answers is the floor under the jar.
        float answersTop = 0;
        for (const Math_Answer* each : shown<Math_Answer>())
            answersTop = std::max(answersTop, each->getWorldBox().maxY());
        EXPECT_LE(jar.maxY(), quiztest::roomTop(*quiz) + 1) << "the jar reaches under the bar";
        EXPECT_GE(jar.minY(), answersTop - 1) << "the jar stands over the answers";
        // A top well below the limit shows that the bar did not press on the jar, so its middle
        // must still be at 0.55 of the height: about 422 in a window 768 high.
        if (jar.maxY() < quiztest::roomTop(*quiz) - 1) {
            EXPECT_NEAR(jar.center().y, 0.55f * visibleSize().height, 1) << "the jar is lower than the bar needs";
        }
    }
}

// The numbers under tall pictures to colour reached down over the pad, where part of each was hidden.
TEST_F(NumberSenseAuthored, TheNumbersUnderThePicturesToColourStandClearOfThePad) {
    // Taller pictures push the numbers down, and more lines of question take room from above, so
    // both are tried.
    const std::pair<const char*, int> cases[]{
        {"{}", 3},
        {R"({"game.object_size.height": 240})", 1},
        {R"({"game.object_size.height": 240})", 3},
    };
    for (const auto& [options, lines] : cases) {
        SCOPED_TRACE(fmt::format("{}, {} lines", options, lines));
        const TemporaryFolder folder;
        ASSERT_TRUE(begin(
            {.type = "Vesk_ColorObject", .base = "g2-color-close-hundreds", .options = options, .questionLines = lines},
            folder));
        app.wait(1.5f);
        // The same sifting as NumberSense::tappable(), written out because this fixture does not
        // derive from it.
        const Objects all = shown<Math_Object>([](const Math_Object* o) {
            return o->getTouch() == Math_Quiz::TouchPermission::tap && o->getName() != Math_Object::penName;
        });
        ASSERT_FALSE(all.empty());
        for (const Math_Object* each : all) {
            // The number is measured by its own label, since it is what must stay clear of the
            // pad. The limit is 0.35 of the height, with a point to spare.
            EXPECT_GE(each->getLabelValue()->getWorldBox().minY(), 0.35f * visibleSize().height - 1)
                << each->getValueText() << " reaches over the pad";
            EXPECT_LE(each->getWorldBox().maxY(), quiztest::roomTop(*quiz) + 1)
                << each->getValueText() << " reaches under the bar";
        }
    }
}

TEST_F(NumberSense, ADigitIsWorthWhatItsPlaceSays) {
    const std::string places[]{"one", "ten", "hundred", "thousand"};
    forEach({"g1-teen-digit-worth", "g2-digit-worth-999", "g2-digit-worth-9999"}, [&](auto) {
        const std::string number = tappable().front()->getValueText();
        const std::string digit = std::to_string(numberInQuestion());
        // The place is counted from the right: in 347 the 4 is at index 1, and 3 - 1 - 1 = 1 gives
        // "4 tens". A 1 takes no "s", as in "1 ten". As find stops at the first match, the digit
        // asked about should occur once in the number.
        answer(digit + " " + places[number.size() - 1 - number.find(digit)] + (digit == "1" ? "" : "s"));
    });
    forEach({"g2-any-digit-999", "g2-any-digit-9999", "g2-thousands-digit"}, [&](auto) {
        const std::string number = tappable().front()->getValueText();
        // The number of digits to the right of the place. A question that names none of the three
        // larger places is about the ones.
        const std::size_t place = asks("thousands") ? 3 : asks("hundreds") ? 2 : asks("tens") ? 1 : 0;
        // In 4725 the tens are one from the right, so index 4 - 1 - 1 = 2 gives "2".
        answer(number.substr(number.size() - 1 - place, 1));
    });
}

TEST_F(NumberSense, TheChartGoesOnByOnesAcrossAndByTensDown) {
    forEach({"chart-one-less-50", "chart-ten-more-99", "chart-ten-less-50"}, [&](auto) {
        const std::vector<int> said = numbersIn(question());
        // The question names the step first and then the number: "10 more than 34" gives 44, and
        // "less" takes the step away.
        answer(std::to_string(said[1] + (asks("more") ? said[0] : -said[0])), shownWhole());
    });
    forEach({"chart-cross"}, [&](auto) {
        // One number is given in the chart itself, and the cards have to be left out to find it.
        const int middle = numberOn(
            shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getValueText().empty(); }).front());
        const auto slots = shown<Math_Slot>();
        // The slots come in the order above, left, right, below. Around 45 they take 35, 44, 46
        // and 55, as a row of the chart holds ten numbers.
        for (std::size_t i = 0; i < 4; ++i) fill(slots.at(i), middle + std::array{-10, -1, 1, 10}[i]);
        expectAccepted();
    });
}

// The words beside the neighbours are lettered at 25 points, half a place and 30 points from their place's middle.
TEST_F(NumberSense, TheChartsCaptionsAreLetteredAt25AndStand30PastTheirPlaces) {
    forEach({"chart-cross", "chart-one-less-50"}, [&](auto) {
        std::vector<Rect> places;
        for (Math_Object* place : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
            places.push_back(place->getWorldBox());
        // The space in front of the word keeps to captions that put a number before it, like "1
        // less" and "10 more".
        const auto captions = shown<Label>(
            [](Label* each) { return each->getText().ends_with(" less") || each->getText().ends_with(" more"); });
        ASSERT_GE(captions.size(), 2u);
        for (const Label* caption : captions) {
            SCOPED_TRACE(caption->getText());
            EXPECT_FLOAT_EQ(caption->getFontSize(), 25);
            // The place nearest across, over or under which it stands.
            const Vec2 at = caption->getWorldBox().center();
            // The nearest place is the one to which the caption belongs, measured from middle to
            // middle.
            const Rect place =
                *std::ranges::min_element(places, {}, [&](const Rect& box) { return at.distanceTo(box.center()); });
            // The distance is taken without its sign, so one check serves captions over and under
            // a place. For a place 80 high it is 40 + 30 = 70.
            EXPECT_NEAR(std::abs(at.y - place.center().y), place.size.height / 2 + 30, 1);
        }
    });
}

// The caption over the column touched the question bar; lowered, the one under it must keep clear of the buttons.
TEST_F(NumberSense, ThePieceOfTheChartStandsBetweenTheBarAndTheNumbersToChoose) {
    forEach({"chart-ten-less-99", "chart-cross", "chart-column"}, [&](auto) {
        const float barEdge = visibleSize().height - Math_Question::barReach;
        // The highest top among buttons and cards, since some of these activities are answered
        // with the one and some with the other.
        float numbersTop = 0;
        for (const Math_Answer* button : shown<Math_Answer>())
            numbersTop = std::max(numbersTop, button->getWorldBox().maxY());
        for (Math_Object* card : freeCards()) numbersTop = std::max(numbersTop, card->getWorldBox().maxY());
        // Still 0 would mean that neither was found, and the lower limit would then prove nothing.
        ASSERT_GT(numbersTop, 0);
        std::vector<Rect> piece;
        for (const Label* caption : shown<Label>(
                 [](Label* each) { return each->getText().ends_with(" less") || each->getText().ends_with(" more"); }))
            piece.push_back(caption->getWorldBox());
        // Counted before the places are added, or they would hide that captions are lacking.
        ASSERT_GE(piece.size(), 2u);
        for (Math_Object* place : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
            piece.push_back(place->getWorldBox());
        for (const Rect& each : piece) {
            EXPECT_LE(each.maxY(), barEdge);
            EXPECT_GE(each.minY(), numbersTop);
        }
    });
    // "1 more" and "1 less" beside the place below the middle once touched the plate around it, which is 15 points
    // wider than the place on each side.
    forEach({"chart-cross", "chart-corner"}, [&](auto) {
        std::vector<Rect> places;
        for (Math_Object* place : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
            places.push_back(place->getWorldBox());
        // The lowest place, as heights grow upwards.
        const Rect below = *std::ranges::min_element(places, {}, [](const Rect& box) { return box.minY(); });
        // The whole text is compared, so "10 more" and "10 less" stay out.
        const auto sides =
            shown<Label>([](Label* each) { return each->getText() == "1 more" || each->getText() == "1 less"; });
        ASSERT_EQ(sides.size(), 2u);
        for (const Label* side : sides) {
            const Rect box = side->getWorldBox();
            // The caption may stand on either side. One of the two differences is the gap and the
            // other is negative, so the larger one counts: with the place from 400 to 480 and the
            // caption from 500 to 560, they are 20 and -160.
            EXPECT_GE(std::max(box.minX() - below.maxX(), below.minX() - box.maxX()), 15) << side->getText();
        }
    });
}

TEST_F(NumberSense, ASplitKeepsTheSum) {
    forEach({"make-ten-choose-4", "near-double-choose-4", "near-double-so"}, [&](auto) {
        // Just the part before the equals sign is summed, so what is missing behind it does not
        // matter: "8 + 5 = ?" gives 13, and "8 + 2 + 3" is the button to choose.
        const int sum = sumOf(sentences().back()->getValueText());
        choose<Math_Answer>(
            shown<Math_Answer>(), [&](Math_Answer* a) { return sumOf(a->getTextString()) == sum; }, true, shownWhole());
    });
    forEach({"make-ten-totals-3", "near-double-totals-2"}, [&](auto) {
        const auto slots = shown<Math_Slot>();
        const Objects rows = sentences();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string row = rows[i]->getValueText();
            // The text after the first equals sign is summed up to the next one, if there is one:
            // in "8 + 5 = 10 + 3" both sides give 13.
            EXPECT_EQ(sumOf(row.substr(row.find('=') + 1)), sumOf(row));
            // Slots and rows are matched by their order, the first slot with the first sentence.
            fill(slots.at(i), sumOf(row));
        }
        expectAccepted();
    });
}

TEST_F(NumberSense, TenIsMadeFirstAndThenTheSum) {
    forEach({"make-ten-bond-in-steps"}, [&](auto) {
        const Objects pieces = shown<Math_Object>();
        const int first = numberOn(pieces[0]);
        // The two addends are the first and the third object; what is between them is skipped.
        const int sum = first + numberOn(pieces[2]);
        // For 8 and 5 the second number is split into 2, which makes ten with the 8, and 13 - 10 =
        // 3, which is left over.
        fill(shown<Math_Slot>()[0], 10 - first);
        fill(shown<Math_Slot>()[1], sum - 10);
        // The first step moves on without praise.
        expectAccepted(false);
        // The slots are looked up again, because the second step has a blank of its own for the
        // sum.
        fill(shown<Math_Slot>()[0], sum);
        expectAccepted();
    });
    forEach({"make-ten-frames-18"}, [&](auto) {
        const auto frames = shown<Math_Group>();
        // Read before anything is moved. Moving pictures between the frames changes both counts
        // but not their sum.
        const int sum = frames[0]->getNumberObjects() + frames[1]->getNumberObjects();
        // The question says how many to move: with 8 and 5 it is 2, after which the first frame
        // must be full.
        for (int moves = numberInQuestion(); moves > 0; --moves) {
            ASSERT_EQ(quiz->getState(), State::playing);
            // The picture to move is asked for anew on each turn, as the one before it has left
            // the second frame.
            app.drag(frames[1]->getFront()->getWorldPosition(), frames[0]->getWorldPosition());
            awaitTurn();
        }
        EXPECT_TRUE(frames[0]->isFull());
        expectAccepted(false);
        answer(std::to_string(sum), shownWhole());
    });
}

/// Once ten is made, the sums to choose stand across the middle of the lowest three tenths of the window, below the
/// sentence's line.
TEST_F(NumberSense, TheSumsAfterTheTenFramesStandInTheLowestThreeTenths) {
    forEach({"make-ten-frames-18"}, [&](auto) {
        const auto frames = shown<Math_Group>();
        // Goes by the frame and not by the number in the question, since this test is about the
        // layout after the move.
        while (!frames[0]->isFull()) {
            ASSERT_EQ(quiz->getState(), State::playing);
            app.drag(frames[1]->getFront()->getWorldPosition(), frames[0]->getWorldPosition());
            awaitTurn();
        }
        expectAccepted(false);
        const float height = visibleSize().height;
        const Objects sentence = sentences();
        ASSERT_EQ(sentence.size(), 1u);
        for (Math_Answer* each : shown<Math_Answer>()) {
            const Rect box = each->getWorldBox();
            // The lowest three tenths have their middle at 0.15 of the height, about 115 in a
            // window 768 high.
            EXPECT_NEAR(box.center().y, 0.15f * height, 2);
            EXPECT_LT(box.maxY(), sentence.front()->getWorldBox().center().y) << "a sum stands over the sentence";
        }
    });
}

TEST_F(NumberSense, LessNeverGoesBelowZeroAndStillOffersFourCards) {
    // The range has the single value 4, so the difference is fixed. As no group can hold fewer
    // than zero pictures, the upper one needs at least 4.
    ASSERT_TRUE(startWith("QD_MoreOrLessDragQuiz", R"("game": {"kind": "less", "number": {"maximum": 2},
                                                               "range": {"minimum": 4, "maximum": 4}})"));
    // Near zero there are few smaller numbers to offer as wrong answers, yet the count of cards
    // must not drop.
    EXPECT_EQ(freeCards().size(), 4u);
    EXPECT_EQ(picturesIn(shown<Math_Group>()[0]) - picturesIn(shown<Math_Group>()[1]), 4);
}

TEST_F(NumberSense, WhatCannotBePlayedIsRefused) {
    const std::string size = R"({"width": 99, "height": 99})";
    // The options are spliced into a larger text that startWith closes. The last case uses this:
    // its first brace ends the "data" object, so that "game" lands beside it, and the brace that
    // would have ended "data" ends "game".
    const std::pair<std::string, std::string> cases[]{
        {"MoveNumberObjectToGroupQuiz", R"("object": {"size": )" + size + R"(}, "game": {"group": 4})"},
        {"QD_TouchObjectInPictureQuiz", R"("game": {"size": )" + size + R"(, "item_size": )" + size + "}"},
        {"Vesk_ColorObject", R"("game": {"number_kind": {"minimum": 2, "maximum": 2}, "object_size": )" + size + "}"},
        {"Vesk_IspyWithSortInLineQuiz", R"("game": {})"},
        {"SplitNumberQuiz", R"("game": {"range": {"minimum": 19, "maximum": 20}})"},
        {"AnswerPlaceValuesQuiz", R"("game": {"number": {"minimum": 11, "maximum": 11}})"},
        {"AnswerPlaceValuesQuiz", R"("game": {"position": ["hundreds"]})"},
        // This type's options stand beside "data".
        {"WhichNumberTensOnesMore", R"("a": 0}, "game": {"asks": ["+1"], "object_size": )" + size},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type;
}

}  // namespace

namespace {

// An option that cannot be played fails every set-up, not only those that happen to draw it.
TEST_F(NumberSense, AFaultyOptionIsRefusedWhateverIsDrawn) {
    // Two sets of options for one type that differ in a single fault, so a refusal can be put down
    // to that fault.
    struct Case {
        std::string type, sound, faulty;
    };
    // The wrong word stands beside a right one, and a check of the drawn word alone would let it
    // through whenever "ones" came up.
    const Case cases[]{
        {"AnswerPlaceValuesQuiz", R"("game": {"position": ["ones", "tens"]})",
         R"("game": {"position": ["ones", "tenz"]})"},
        {"Dova_OneMoreOneLessWithCount", R"("game": {"compare_mode": "any"})",
         R"("game": {"compare_mode": "any", "number_question": {"minimum": 0}})"},
    };
    for (const Case& each : cases) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(each.type + ", seed " + std::to_string(seed));
            seedRandom(seed);
            EXPECT_TRUE(startWith(each.type, each.sound));
            // Seeded again, so that both set-ups start from the same state of the random numbers
            // and differ in their options alone.
            seedRandom(seed);
            EXPECT_FALSE(startWith(each.type, each.faulty));
        }
    }
}

}  // namespace
