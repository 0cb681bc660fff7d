// The adding and subtracting strategies. Each quiz test works the answer out from what the screen shows.
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "Authored.h"
#include "CountingFixture.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/ImageView.h"
#include "quiz/framework/QuizNumbers.h"
#include "quiz/types/sentences/AdditionThreeNumbersQuiz.h"
#include "quiz/types/sentences/CompleteMoreSentencesQuiz.h"
#include "quiz/types/sentences/DoubleToSubtraction.h"
#include "quiz/types/sentences/MakeInequalityCorrectQuiz.h"
#include "quiz/types/sentences/PropertiesOfAddition.h"

namespace {

/// Wrong answers near the right one, all different and none below zero.
void expectFairChoices(const kit::Numbers& choices, const std::set<int>& right) {
    // A set drops repeats, so its size equals the number of choices only when no number comes
    // twice: 4, 6, 6 would leave two against three.
    const std::set<int> distinct(choices.begin(), choices.end());
    EXPECT_EQ(distinct.size(), choices.size());
    for (const int each : right) EXPECT_TRUE(distinct.contains(each)) << each;
    // The set is ordered, so its first element is the smallest choice and one check covers them
    // all. The caller must pass at least one choice, since an empty set has no first element to
    // read.
    EXPECT_GE(*distinct.begin(), 0);
}

// Sweeps three kinds of addends over n from 0 to 300 with twenty seeds. The facts and their
// choices are checked as plain data, without starting a quiz, so a failure here points at the
// rules and not at the screen.
TEST(DoublesToSubtraction, EveryFactAddsUpAndItsChoicesHoldTheAnswer) {
    using doubles::Addends;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Seeding before the draws makes a failure repeatable: the same seed leads to the same
        // facts in the same order.
        engine::seedRandom(seed);
        for (int n = 0; n <= 300; ++n) {
            SCOPED_TRACE(n);
            for (const Addends addends : {Addends::doubles, Addends::free, Addends::zero}) {
                // Free addends must both be at least 1, so their sum is at least 2. With n = 0 the
                // sum could be no more than 1, and no such pair exists.
                if (addends == Addends::free && n == 0) continue;
                const doubles::Fact fact = doubles::factFor(n, addends);
                const int c = fact.sum();
                EXPECT_EQ(c, fact.a + fact.b);
                // The sum is twice n, or one more where the addends need not be equal. For n = 7 a
                // double gives 7 + 7 = 14, while the other two kinds may give 14 or 15.
                EXPECT_TRUE(c == 2 * n || (addends != Addends::doubles && c == 2 * n + 1)) << c;
                // This line and the next two read as "if this kind, then this rule": the first
                // half is true for the other kinds, which lets them pass.
                EXPECT_TRUE(addends != Addends::doubles || fact.a == fact.b);
                EXPECT_TRUE(addends != Addends::free || (fact.a >= 1 && fact.b >= 1));
                EXPECT_TRUE(addends != Addends::zero || fact.b == 0);

                // A difference is held as the whole, the part taken and the rest, here c - a = b.
                // The extra brackets are needed because the macro would otherwise split its
                // argument at the commas between the braces.
                EXPECT_TRUE((doubles::Difference{c, fact.a, fact.b}.holds()));
                EXPECT_FALSE(doubles::falseDifference(fact).holds());

                const kit::Numbers parts = doubles::partChoices(fact.b);
                EXPECT_EQ(parts.size(), 4u);
                // The right part stands first in this list, so whoever shows these choices in list
                // order shows the answer first. The list of parts and sums below is in rising
                // order instead.
                EXPECT_EQ(parts.front(), fact.b);
                expectFairChoices(parts, {fact.b});

                const kit::Numbers both = doubles::partAndSumChoices(fact);
                // Two blanks share these choices, one for the part and one for the sum. The count
                // is not fixed, so code that lays the cards out must cope with two, three or four.
                EXPECT_TRUE(both.size() >= 2 && both.size() <= 4) << both.size();
                EXPECT_TRUE(std::ranges::is_sorted(both));
                // For 0 + 0 the part and the sum are both 0. The set of right numbers then shrinks
                // to one, and the choices still have to hold it without a repeat.
                expectFairChoices(both, {fact.b, c});
            }
        }
    }
}

// First checks the sums and differences as they are built, then pairs them into comparisons and
// checks the gap made in each. The second half relies on value() being right, which the first half
// has just established for the same value.
TEST(Comparisons, EverySideIsWorthItsValueAndEveryGapHasOneRightCard) {
    using inequality::Side;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        engine::seedRandom(seed);
        for (int value = 2; value <= 99; ++value) {
            SCOPED_TRACE(value);
            for (const bool carry : {false, true}) {
                const Side sum = Side::addition(value, carry);
                EXPECT_EQ(sum.numbers[0] + sum.numbers[1], value);
                EXPECT_EQ(sum.value(), value);
                // The maximum is never drawn below the value, because a difference worth 32 cannot
                // start from less than 32. When both are equal, nothing but 0 can be taken away.
                const int maximum = value + engine::randomInt(0, 30);
                const Side difference = Side::subtraction(value, maximum, carry);
                EXPECT_EQ(difference.numbers[0] - difference.numbers[1], value);
                EXPECT_EQ(difference.value(), value);
                EXPECT_LE(difference.numbers[0], maximum);
                // Without carrying, a difference is checked through the addition that undoes it:
                // 47 - 15 = 32 turns into 32 + 15, whose ones make 7 and carry nothing.
                EXPECT_TRUE(carry || QuizNumbers::isAdditionWithoutCarry(value, difference.numbers[1]));
            }
            // Every kind of line, either way round, with the gap wherever it is asked for.
            const int other =
                engine::randomInt(0, 1) ? value + engine::randomInt(1, 20) : value - engine::randomInt(1, value);
            // The other value can fall as low as 0, but the addition is asked for at least 2. That
            // side may therefore be worth more than the number beside it: with 1 drawn, the kinds
            // are worth 1, 2 and 1.
            const Side kinds[]{Side::number(other), Side::addition(std::max(other, 2), true),
                               Side::subtraction(other, other + 9, true)};
            for (const Side& left : kinds) {
                for (const Side& right :
                     {Side::number(value), Side::addition(value, true), Side::subtraction(value, 99, false)}) {
                    // The last member says whether the sign is "greater than". It is worked out
                    // from the values of the sides, so the line is true whenever they differ.
                    const inequality::Line line{left, right, left.value() > right.value()};
                    // Two equal sides fit neither sign. It happens for value 2 when the other
                    // number is 1 and its addition is raised to 2, which leaves 2 against 2.
                    if (left.value() == right.value()) continue;
                    ASSERT_TRUE(line.holds());
                    for (const int side : {0, 1}) {
                        // A single place is offered, the first number of the chosen side, so over
                        // the loop both the left and the right side get a gap. The place is then
                        // read back from the gap itself, not assumed.
                        const inequality::Gap gap = inequality::gapFor(line, {{side, 0}});
                        EXPECT_EQ(gap.right, line.side(gap.side).numbers.at(gap.index));
                        EXPECT_NE(gap.wrong, gap.right);
                        EXPECT_GE(gap.wrong, 0);
                        EXPECT_EQ(line.holdsWith(gap.side, gap.index, gap.right), true);
                        // The wrong number must do more than differ from the right one. In 5 > 3 a
                        // 4 in the place of the 5 would also be true, so it could not serve as the
                        // wrong card.
                        EXPECT_EQ(line.holdsWith(gap.side, gap.index, gap.wrong), false);
                    }
                }
            }
        }
    }
}

// Takes its list by value, so the caller's order stays as it was. Comparing two sorted lists asks
// whether they hold the same numbers equally often, whatever their order: 3, 8, 7 matches 7, 3, 8.
kit::Numbers sorted(kit::Numbers numbers) {
    std::ranges::sort(numbers);
    return numbers;
}

// Checks the draws of addends first, then the wrong choices built from them. A wrong choice must
// break the rule that is asked about, since one that kept it would be a second right answer.
TEST(AdditionProperties, EveryDrawAndEveryChoiceKeepsOrBreaksTheRuleAsItShould) {
    using properties::Draw;
    using properties::Grouping;
    using properties::Sum;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        engine::seedRandom(seed);
        // Three is the least total that three addends of at least 1 can have, as 1 + 1 + 1.
        for (int total = 3; total <= 150; ++total) {
            SCOPED_TRACE(total);
            for (const bool zero : {false, true}) {
                const kit::Numbers free = properties::threeAddends(total, Draw::free, zero);
                EXPECT_EQ(Sum{free}.total(), total);
                // The smallest addend may be 0 only when zero is allowed; otherwise it is at least
                // 1.
                EXPECT_GE(*std::ranges::min_element(free), zero ? 0 : 1);
            }
            // The form is fixed here, not the total. For 7 it is 3 + 3 + 1 = 7, but for 8 it is 4
            // + 4 + 1 = 9, one more than was asked, because half the total is rounded down.
            EXPECT_EQ(properties::threeAddends(total, Draw::doublePlusOne, false),
                      (kit::Numbers{total / 2, total / 2, 1}));

            const kit::Numbers ten = properties::threeAddends(total, Draw::makeTen, false);
            EXPECT_EQ(ten[0] + ten[1], 10);
            // The total is held to only from 11 to 18, where 1 to 8 is left for the third addend
            // after the ten. For other totals the pair and the absence of repeats are still
            // checked.
            EXPECT_TRUE(total < 11 || total > 18 || Sum{ten}.total() == total);
            // Three different numbers are wanted, with 5 + 5 as the one repeat allowed. For 5, 5,
            // 3 the set holds two numbers and the comparison adds 1, which makes 3. For 4, 6, 4
            // nothing is added, and 2 fails.
            EXPECT_EQ(std::set<int>(ten.begin(), ten.end()).size() + (ten[0] == 5), 3u) << "a number comes twice";
            const Sum right = properties::tenFirst(ten);
            EXPECT_TRUE(right.makesTenFirst());
            // Making ten first may move the addends about, so they are compared in sorted order:
            // none may be lost, added or changed.
            EXPECT_EQ(sorted(right.addends), sorted(ten));
            for (const Sum& wrong : properties::groupingsWithoutTen(ten)) {
                // A wrong grouping may bracket a ten of other addends, or keep the addends and
                // bracket another sum. Both at once would be a right answer.
                EXPECT_FALSE(wrong.makesTenFirst() && sorted(wrong.addends) == sorted(ten));
            }

            // The upper limit keeps a below its partner, so the pair is never a double. For 8 the
            // largest a is 3, with 5; for 7 it is 3, with 4. Swapping the two then always gives a
            // different list.
            const int a = engine::randomInt(0, (total - 1) / 2);
            for (const Sum& other : properties::otherPairs(a, total - a, engine::randomBool())) {
                // The swapped pair is the right answer to the question a + b, so it must not turn
                // up among the wrong ones.
                EXPECT_NE(other.addends, (kit::Numbers{total - a, a}));
            }
            const kit::Numbers three = properties::threeAddends(total, Draw::free, false);
            const Sum grouped{three, Grouping::last};
            for (const Sum& other : properties::otherAddends(three, Grouping::last)) EXPECT_NE(other.addends, three);
            // These choices are wrong by their total, whatever their addends are. An addend of 0
            // or less is ruled out as well, as zero is not allowed in this call.
            for (const Sum& other : properties::otherTotals(grouped, false)) {
                EXPECT_NE(other.total(), total);
                EXPECT_GE(*std::ranges::min_element(other.addends), 1);
            }
        }
    }
    // Twenty is the count of pairs of two different addends from 1 up, taken in one order, whose
    // sums run from 3 to 10: 1 + 1 + 2 + 2 + 3 + 3 + 4 + 4. The sum 6, for one, has 1 + 5 and 2 +
    // 4.
    EXPECT_EQ(properties::pairsIn({3, 10}, false).size(), 20u);
}

// Goes through the draws of each kind of addends from 0 to 200 and checks both sets of choices
// made from them, the sums and the whole sentences.
TEST(ThreeNumbers, TheChoicesHoldTheSumAndOnlyOneSentenceIsTheTrueOneOfTheNumbers) {
    using kit::AddendKind;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        engine::seedRandom(seed);
        for (const AddendKind kind : {AddendKind::makeTens, AddendKind::tensOnes, AddendKind::doubleZero,
                                      AddendKind::doublePlusOne, AddendKind::doublePlusSmall, AddendKind::any}) {
            for (const int drawn : kit::drawsFor(kind, {0, 200}, true)) {
                const kit::Numbers addends = kit::addendsOf(kind, drawn, true);
                // The sum is added up from the addends instead of being taken from the drawn
                // number, so the test does not depend on the two being the same.
                const int sum = std::reduce(addends.begin(), addends.end());
                const kit::Numbers choices = threeNumbers::sumChoices(sum, kind, {2, 18});
                EXPECT_EQ(choices.size(), 3u);
                // The right sum leads the list, so this order gives the answer away until it is
                // mixed.
                EXPECT_EQ(choices.front(), sum);
                expectFairChoices(choices, {sum});
                const auto sentences = threeNumbers::sentenceChoices(addends, kind);
                ASSERT_EQ(sentences.size(), 3u);
                // The first sentence is the right one on two counts: its sum is true and its
                // addends are those of the question.
                EXPECT_TRUE(sentences[0].isTrue() && sentences[0].addends == addends);
                for (std::size_t i = 1; i < sentences.size(); ++i) {
                    // A wrong sentence may be true of other addends, or false of these. It fails
                    // the test only when it is true of these, because two buttons would then be
                    // right.
                    EXPECT_FALSE(sentences[i].isTrue() && sentences[i].addends == addends) << drawn;
                }
            }
        }
    }
}

// Checks the subtractions from one number for every n up to 300, and after them, on fixed numbers,
// how a sum is stored.
TEST(MoreSentences, EveryTakeAwayIsFromTheSameNumberByADifferentOne) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        engine::seedRandom(seed);
        for (int n = 1; n <= 300; ++n) {
            const auto tasks = moreSentences::takeAways(n, 5);
            // From n one can take 1 up to n - 1, so small numbers give fewer tasks than the five
            // asked for: none from 1, two from 3, and five from 6 on. The loop starts at 1, which
            // keeps n - 1 from wrapping round when it becomes an unsigned size.
            EXPECT_EQ(tasks.size(), std::min<std::size_t>(5, n - 1));
            std::set<int> taken;
            for (const moreSentences::Task& task : tasks) {
                EXPECT_EQ(task.numbers[0], n);
                EXPECT_EQ(task.numbers[0] - task.numbers[1], task.numbers[2]);
                // The blank is either the number taken, at index 1, or the difference, at index 2.
                // The number taken from, at index 0, is always shown.
                EXPECT_TRUE(task.missing == 1 || task.missing == 2);
                taken.insert(task.numbers[1]);
            }
            // Equal sizes mean that no number was taken twice, as the set would have dropped the
            // repeat.
            EXPECT_EQ(taken.size(), tasks.size());
        }
    }
    // A sum keeps its total as the last number after the addends, and that total is the number
    // asked for: 4 + 6 + 3 = 13.
    const moreSentences::Task sum = moreSentences::sumOf({4, 6, 3});
    EXPECT_EQ(sum.numbers, (kit::Numbers{4, 6, 3, 13}));
    EXPECT_EQ(sum.answer(), 13);
}

// Adds to Counting what the tests below need for reading sentences off the screen. The helpers
// depend on each other's order: pieces lists texts in reading order, and holds works through such
// a list from front to back, so a list in another order would be judged wrongly.
class Strategies : public Counting {
protected:
    /// What is shown of the sentences, from the top and then from the left; a blank is empty.
    std::vector<std::string> pieces() {
        std::vector<std::string> texts;
        // Cards are left out, because their numbers are offers and not part of the sentence. What
        // remains keeps one entry for each object, with an empty text where a blank stands, so
        // tests can find a piece by its index.
        for (Math_Object* each : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
            texts.push_back(each->getValueText());
        return texts;
    }
    /// Answers yes or no, which stand in that order from the left.
    void answerYes(bool yes) {
        std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        // Sorted by position across the screen, so that index 0 is the button on the left whatever
        // order the objects were found in.
        std::ranges::sort(buttons, {}, [](const Math_Answer* each) { return each->getWorldPosition().x; });
        // Stops before the two buttons are read by index. An ASSERT leaves just the function that
        // it stands in, so the calling test goes on after this helper has failed.
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->getTextString(), "Yes");
        EXPECT_EQ(buttons[1]->getTextString(), "No");
        answer(yes ? "Yes" : "No");
    }
    /// Whether the comparison of the pieces holds, with the number in its blank.
    static bool holds(const std::vector<std::string>& words, int blank) {
        // Holds a running total for each side of the comparison. With 6 in the blank, "7", "+",
        // "", "<", "15" adds up to 13 on the left and 15 on the right, which holds.
        int sides[2] = {0, 0};
        int side = 0;
        char sign = '+';
        bool more = false;
        for (const std::string& word : words) {
            if (word == ">" || word == "<") {
                more = word == ">";
                side = 1;
                // The right side starts afresh with a plus. Without this, the minus of "9 - 4 > 3"
                // would still apply, and the 3 would be taken away instead of added.
                sign = '+';
            } else if (word == "+" || word == "-") {
                sign = word[0];
            } else {
                // An empty piece counts as the number given for the blank. Any other piece that
                // gets here must start with a number, since std::stoi throws when it finds none.
                const int number = word.empty() ? blank : std::stoi(word);
                sides[side] += sign == '+' ? number : -number;
            }
        }
        // Both comparisons are strict, so equal sides hold with neither sign.
        return more ? sides[0] > sides[1] : sides[0] < sides[1];
    }
};

// The question has two lines, an addition and the subtraction that follows from it. The tests take
// the numbers from both lines and check that they belong together before they answer.
TEST_F(Strategies, TheSubtractionIsReadFromTheAddition) {
    forEach({"double-to-sub-answer", "add-to-sub-answer", "add-zero-to-sub"}, [&](auto) {
        const std::vector<std::string> lines = pieces();
        // A failed ASSERT in this lambda leaves the lambda alone, so it guards the indexes below
        // but does not end the whole test.
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<int> addition = numbersIn(lines[0]);
        const std::vector<int> subtraction = numbersIn(lines[1]);
        ASSERT_EQ(addition.size(), 3u);
        // Only two numbers stand in the subtraction, because its difference is what the child has
        // to find. In the yes or no form below there are three, since the difference is shown and
        // has to be judged.
        ASSERT_EQ(subtraction.size(), 2u);
        EXPECT_EQ(addition[0] + addition[1], addition[2]);
        EXPECT_EQ(subtraction[0], addition[2]);
        answer(std::to_string(subtraction[0] - subtraction[1]), shownWhole());
    });
    forEach({"double-to-sub-yes-no", "add-to-sub-yes-no"}, [&](auto) {
        const std::vector<int> subtraction = numbersIn(pieces().at(1));
        ASSERT_EQ(subtraction.size(), 3u);
        // "Yes" is right when the shown difference is the true one: 14 - 6 = 8 takes "Yes", and 14
        // - 6 = 9 takes "No".
        answerYes(subtraction[0] - subtraction[1] == subtraction[2]);
    });
}

// The two sentences are read as one row of ten pieces, five for each: indexes 0 to 4 are the
// addition and 5 to 9 the subtraction, with the signs counted too.
TEST_F(Strategies, TheCardsCompleteBothSentences) {
    forEach({"double-to-sub-drag-2"}, [&](auto) {
        // a + _ = c, so c - a = _
        const std::vector<std::string> row = pieces();
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ(row[2], "");
        EXPECT_EQ(row[9], "");
        // The same number fills both blanks. From 6 + _ = 14 and 14 - 6 = _ the part is 14 - 6 =
        // 8, once as an addend and once as a difference.
        const int part = std::stoi(row[4]) - std::stoi(row[0]);
        const auto slots = shown<Math_Slot>();
        fill(slots.at(0), part);
        fill(slots.at(1), part);
        expectAccepted();
    });
    forEach({"add-to-sub-drag-sum"}, [&](auto) {
        // a + _ = c, so _ - a = b
        const std::vector<std::string> row = pieces();
        ASSERT_EQ(row.size(), 10u);
        const auto slots = shown<Math_Slot>();
        fill(slots.at(0), std::stoi(row[4]) - std::stoi(row[0]));
        // The second blank is the number taken from, so it is found by adding back. In 6 + _ = 13
        // and _ - 6 = 7 the pieces 7 and 9 are 6 and 7, which make 13, while the first blank takes
        // 13 - 6 = 7.
        fill(slots.at(1), std::stoi(row[7]) + std::stoi(row[9]));
        expectAccepted();
    });
}

TEST_F(Strategies, TheCardsForASubtractionFromAnAdditionAreSquaresOf140) {
    forEach({"double-to-sub-drag-2", "add-to-sub-drag-sum"}, [&](auto) {
        const Objects cards = freeCards();
        // Without any cards the loop below would check nothing and pass.
        ASSERT_FALSE(cards.empty());
        for (const Math_Object* card : cards) EXPECT_EQ(card->getContentSize(), (engine::Size{140, 140}));
        for (const Math_Slot* slot : shown<Math_Slot>()) EXPECT_EQ(slot->getContentSize(), (engine::Size{140, 140}));
    });
}

TEST_F(Strategies, AComparisonIsJudgedAsItIsShown) {
    // The 0 is the number for a blank and counts only if a piece is empty. The judgement comes
    // from the numbers and the sign that are shown.
    forEach({"compare-numbers-yes-no", "compare-sum-number-yes-no", "compare-differences-yes-no"},
            [&](auto) { answerYes(holds(pieces(), 0)); });
}

// Tries each card in the gap by calculation, expects exactly one to fit, and drags that one. It
// also notes which of the two places the right card had, over all the quizzes of the list.
TEST_F(Strategies, OnlyTheCardThatMakesTheComparisonTrueFitsAndItIsNotAlwaysInOnePlace) {
    std::set<std::size_t> placesOfTheRightCard;
    // Both sides sentences, and a gap in a sentence, once had no cards.
    forEach({"compare-numbers-drag", "compare-sum-number-drag", "compare-sums-drag", "compare-differences-drag",
             "compare-mixed-drag"},
            [&](auto) {
                const std::vector<std::string> words = pieces();
                // With two gaps one number would be put in both, and with none each card would
                // give the same result, so the trial below needs exactly one.
                ASSERT_EQ(std::ranges::count(words, ""), 1);
                const Objects cards = freeCards();
                ASSERT_EQ(cards.size(), 2u);
                // A card fits when the comparison is true with its number in the gap. For 7 + _ <
                // 15 a card with 6 fits and one with 9 does not.
                const auto fits = [&](Math_Object* card) { return holds(words, numberOn(card)); };
                ASSERT_EQ(std::ranges::count_if(cards, fits), 1);
                placesOfTheRightCard.insert(std::ranges::find_if(cards, fits) - cards.begin());
                fill(shown<Math_Slot>().at(0)->getWorldPosition(), fits);
                expectAccepted();
            });
    // The places are 0 and 1 in the order of the free cards. Two entries mean that each was the
    // right one at least once over all the runs, so a child cannot learn the place.
    EXPECT_EQ(placesOfTheRightCard.size(), 2u) << "the right card is always in one place";
}

/// The numbers inside the brackets.
std::vector<int> groupedFirst(const std::string& text) {
    const auto open = text.find('(');
    // The text is cut from the opening bracket up to the closing one, so "2 + (4 + 6)" gives 4 and
    // 6. Without a bracket the list is empty and adds up to 0, which can never pass for a ten.
    return open == std::string::npos ? std::vector<int>{} : numbersIn(text.substr(open, text.find(')') - open));
}

int sumOf(const std::vector<int>& numbers) {
    return std::reduce(numbers.begin(), numbers.end());
}

// Each property has its own test of a right answer: swapping reverses the numbers, grouping keeps
// their order and moves the bracket, and making ten may do both.
TEST_F(Strategies, APropertyKeepsTheAddendsAndTheSum) {
    forEach({"order-swap-answer"}, [&](auto) {
        std::vector<int> question = numbersIn(pieces().at(0));
        // For 3 + 5 the right button reads 5 + 3. Comparing lists in order is what tells it from
        // the question itself, which has the same numbers and the same sum.
        std::ranges::reverse(question);
        choose<Math_Answer>(
            shown<Math_Answer>(), [&](Math_Answer* a) { return numbersIn(a->getTextString()) == question; }, true,
            shownWhole());
    });
    forEach({"group-answer"}, [&](auto) {
        const std::vector<int> question = numbersIn(pieces().at(0));
        choose<Math_Answer>(
            shown<Math_Answer>(),
            [&](Math_Answer* a) {
                const std::string text = a->getTextString();
                // The numbers alone cannot tell (2 + 4) + 6 from 2 + (4 + 6), as both read 2, 4,
                // 6. The first character does: a bracket around the first two addends opens the
                // text. The numbers are compared first, so an empty caption is turned down before
                // its first character is read.
                return numbersIn(text) == question && text.front() != '(';
            },
            true, shownWhole());
    });
    forEach({"make-ten-first"}, [&](auto) {
        const kit::Numbers question = sorted(numbersIn(pieces().at(0)));
        choose<Math_Answer>(
            shown<Math_Answer>(),
            [&](Math_Answer* a) {
                const std::string text = a->getTextString();
                // Addends may change places here, so both lists are sorted. For 3 + 8 + 7 the
                // caption (3 + 7) + 8 passes, while (3 + 8) + 7 has the right numbers but brackets
                // 11.
                return sorted(numbersIn(text)) == question && sumOf(groupedFirst(text)) == 10;
            },
            true, shownWhole());
    });
    forEach({"order-swap-so", "order-swap-so-zero", "group-so", "group-so-near-double", "group-so-ten"}, [&](auto) {
        const std::vector<std::string> lines = pieces();
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<int> known = numbersIn(lines[0]);
        // The first line ends with its sum, so all its numbers without the last must add up to the
        // last. In 3 + 5 = 8 they come to 16, and 16 - 8 is 8.
        EXPECT_EQ(sumOf(known) - known.back(), known.back()) << lines[0];
        // The second line must hold the same addends, in any order or grouping and without the
        // sum. Its own numbers therefore add up to the answer.
        EXPECT_EQ(sorted(numbersIn(lines[1])), sorted({known.begin(), known.end() - 1}));
        answer(std::to_string(sumOf(numbersIn(lines[1]))), shownWhole());
    });
}

// Sorts the cards into true and false by working out both sides of each sentence, then taps a
// false one and after it all the true ones. The quiz may end on the last true card, and not
// before.
TEST_F(Strategies, EveryTrueSentenceIsTappedAndAFalseOneIsRefused) {
    // Its false sentences were once true ones with other addends.
    forEach({"order-swap-select", "group-select"}, [&](auto) {
        Objects trueCards;
        Objects falseCards;
        for (Math_Object* card : shown<Math_Object>()) {
            const std::string text = card->getValueText();
            const auto equals = text.find('=');
            (sumOf(numbersIn(text.substr(0, equals))) == sumOf(numbersIn(text.substr(equals))) ? trueCards : falseCards)
                .push_back(card);
        }
        ASSERT_FALSE(trueCards.empty());
        ASSERT_FALSE(falseCards.empty());
        // The false card is tapped first, while the quiz is still open; after the last true card
        // there would be nothing left to refuse it.
        expectRefused([&] { app.tap(falseCards[0]); }, [&] { return showsWrong(falseCards[0]); });
        // Stops one short of the end, because the last true card has to finish the quiz and is
        // tapped separately. With a single true card the loop does not run at all.
        for (std::size_t i = 0; i + 1 < trueCards.size(); ++i) {
            // Its sentence once grew past the card's edges as the card took its tapped plate.
            const float lettered = trueCards[i]->getValueTextSize();
            app.tap(trueCards[i]);
            awaitTurn();
            // The next tap needs a quiz that is still being played, so the test stops here if it
            // has already ended.
            ASSERT_EQ(quiz->getState(), State::playing) << "the quiz ends before every true sentence is tapped";
            EXPECT_EQ(trueCards[i]->getValueTextSize(), lettered);
        }
        app.tap(trueCards.back());
        expectAccepted();
    });
}

// Asks for free addends together with the property of making ten, over eight seeds. In every draw
// exactly one button may keep the addends and bracket a ten.
TEST_F(Strategies, MakingTenAlwaysHasTwoNumbersThatMakeTen) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        // With any three addends, there was often no pair that made ten.
        ASSERT_TRUE(startWith("PropertiesOfAddition", R"("game": {"property": "make_10", "random": "free"})"));
        const kit::Numbers question = sorted(numbersIn(pieces().at(0)));
        // A count of 0 would mean a question without an answer, and a count of 2 one with two
        // right buttons.
        EXPECT_EQ(std::ranges::count_if(shown<Math_Answer>(),
                                        [&](Math_Answer* a) {
                                            const std::string text = a->getTextString();
                                            return sorted(numbersIn(text)) == question &&
                                                   sumOf(groupedFirst(text)) == 10;
                                        }),
                  1);
    }
}

/// The numbers that are shown, and that the sum or blank follows.
std::vector<int> addendsShown(const std::vector<std::string>& words) {
    std::vector<int> addends;
    for (const std::string& word : words) {
        // Ends at the "=", so a sum that is already filled in is not taken for an addend.
        if (word == "=") break;
        // Signs, blanks and the "?" do not begin with a digit and are passed over. The cast is
        // needed because std::isdigit is undefined for a negative char.
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front()))) addends.push_back(std::stoi(word));
    }
    return addends;
}

/// What stands after the "=" of the sentence that is shown.
std::string sumShown(const std::vector<std::string>& words) {
    const auto equals = std::ranges::find(words, "=");
    // A sentence without "=", one that ends with it and one with an empty blank after it all give
    // an empty text, so a caller cannot tell these cases apart.
    return equals == words.end() || equals + 1 == words.end() ? "" : *(equals + 1);
}

// The name of the quiz decides which rule its addends must keep. The first group answers with a
// number, the second drags the sum into its blank, and the third chooses a whole sentence.
TEST_F(Strategies, ThreeNumbersAreAddedByTheirStrategy) {
    forEach({"three-make-ten", "three-doubles-zero", "three-doubles-plus-one", "three-doubles-plus-small",
             "three-places-100", "three-places-1000"},
            [&](const std::string& name) {
                const std::vector<int> addends = addendsShown(pieces());
                if (name == "three-make-ten") {
                    ASSERT_EQ(addends.size(), 3u);
                    // The two numbers that make ten may stand in any places, so all three pairs
                    // are tried: 4 + 7 + 6 passes by its first and last.
                    EXPECT_TRUE(addends[0] + addends[1] == 10 || addends[1] + addends[2] == 10 ||
                                addends[0] + addends[2] == 10);
                    EXPECT_GE(*std::ranges::min_element(addends), 1);
                }
                // Split by places, the last addend is the ones and must be a single digit, as the
                // 5 in 300 + 0 + 5.
                EXPECT_TRUE(!name.starts_with("three-places") || addends.back() < 10);
                EXPECT_TRUE(!name.starts_with("three-doubles") || addends.at(0) == addends.at(1));
                EXPECT_EQ(sumShown(pieces()), "?");
                // The sum's place is read twice: it must show "?" before the answer, and the
                // number itself in the check that is handed over with the answer.
                answer(std::to_string(sumOf(addends)), [&] {
                    EXPECT_EQ(sumShown(pieces()), std::to_string(sumOf(addends))) << "the sum is not filled in";
                });
            });
    forEach({"three-make-ten-drag", "three-any-drag", "three-places-drag", "three-make-ten-column", "three-any-column",
             "three-places-column"},
            [&](auto) {
                fill(shown<Math_Slot>().at(0), sumOf(addendsShown(pieces())));
                expectAccepted();
            });
    forEach({"three-any-sentence", "three-make-ten-sentence", "three-doubles-plus-small-sentence"}, [&](auto) {
        std::vector<int> whole = addendsShown(pieces());
        // The sum is put behind the addends, so the whole caption can be compared in one go: 2 + 3
        // + 5 = 10 reads as 2, 3, 5, 10. Another sum or another order of addends does not match.
        whole.push_back(sumOf(whole));
        choose<Math_Answer>(
            shown<Math_Answer>(), [&](Math_Answer* a) { return numbersIn(a->getTextString()) == whole; }, true,
            [&] { EXPECT_EQ(sumShown(pieces()), std::to_string(whole.back())) << "the sum is not filled in"; });
    });
}

// A sentence of three addends on one line: each piece as wide as its text and 40 more, the "?" 0.6 of its height, and
// the pieces edge to edge, not spread over the screen.
TEST_F(Strategies, ThePiecesOfASentenceOfThreeAddendsStandEdgeToEdge) {
    forEach({"three-make-ten", "three-places-1000", "three-any-drag"}, [&](auto) {
        Objects row = shown<Math_Object>([](Math_Object* o) { return !isCard(o); });
        std::ranges::sort(row, {}, [](const Math_Object* each) { return each->getWorldPosition().x; });
        // Three addends, two plus signs, the "=" and the place of the sum make seven pieces.
        ASSERT_EQ(row.size(), 7u);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Math_Object* each = row[i];
            // Widths are checked in a piece's own units, but the edges are compared on the screen.
            // The ratio of the two widths turns one unit of the piece into its size on the screen,
            // which is the distance allowed between neighbours.
            const float scale = each->getWorldBox().size.width / each->getWidth();
            const std::string text = each->getValueText();
            if (text == "?") {
                EXPECT_NEAR(each->getWidth(), 0.6f * each->getHeight(), 1);
            } else if (!text.empty()) {
                // An empty blank reaches neither width check, as it has no text to be measured by.
                // Its edges are still compared with its neighbours'.
                EXPECT_NEAR(each->getWidth(), each->getLabelValue()->getContentSize().width + 40, 1) << text;
            }
            if (i + 1 < row.size()) {
                EXPECT_NEAR(each->getWorldBox().maxX(), row[i + 1]->getWorldBox().minX(), scale) << text;
            }
        }
    });
}

// Counts the pictures to get the answer, compares that with the sentence where there is one, and
// checks that the counters are large enough and stand in rows.
TEST_F(Strategies, TheCountersAreTheAddends) {
    // The least height allowed for the counters in each quiz. A quiz added to the list below needs
    // an entry here too, since at() throws for a name that it does not find.
    const std::map<std::string, float> smallest{
        {"three-make-ten-frames", 38}, {"three-doubles-counters", 85}, {"three-counters-only", 85}};
    forEach({"three-make-ten-frames", "three-doubles-counters", "three-counters-only"}, [&](const std::string& name) {
        const Math_Group* counters = shown<Math_Group>().at(0);
        const int counted = picturesIn(counters);
        // The quiz of counters alone has no sentence to compare with, so there the count is
        // checked by being accepted as the answer.
        EXPECT_TRUE(name == "three-counters-only" || counted == sumOf(addendsShown(pieces())));
        // A wide plate and a sentence of twice the room that it needs once left them little larger than a fingertip.
        EXPECT_GE(counters->getObjectSize().height * counters->getScale(), smallest.at(name));
        // In rows, each addend's counters stay in one of them: a group split over two is not seen as one.
        if (name != "three-make-ten-frames") {
            std::map<std::string, std::set<int>> rows;
            for (Math_Object* each : pictures()) {
                // Collects the heights at which each picture is found, leaving out pictures
                // outside the counters. Heights are rounded, so a tiny difference between two
                // floats does not count as another row.
                if (counters->containsWorldPoint(each->getWorldPosition()))
                    rows[each->getImage()->getPicture()].insert(std::lround(each->getWorldPosition().y));
            }
            for (const auto& [picture, heights] : rows) EXPECT_EQ(heights.size(), 1u) << picture;
        }
        answer(std::to_string(counted));
    });
}

TEST_F(Strategies, HundredsTensAndOnesAreAllShown) {
    // These numbers were once left out, and the quiz had nothing to add.
    ASSERT_TRUE(startWith("AdditionThreeNumbersQuiz",
                          R"("game": {"data_option": "tens_ones", "range": {"minimum": 305, "maximum": 305}})"));
    // The tens of 305 are nothing, yet their 0 is shown as an addend. A number with two digits,
    // such as 47 below, has two addends and no leading 0.
    EXPECT_EQ(addendsShown(pieces()), (std::vector<int>{300, 0, 5}));
    answer("305");
    ASSERT_TRUE(startWith(
        "AdditionThreeNumbersQuiz",
        R"("game": {"data_option": "tens_ones", "game_option": "answer_sentence", "range": {"minimum": 47, "maximum": 47}})"));
    EXPECT_EQ(addendsShown(pieces()), (std::vector<int>{40, 7}));
    answer("40 + 7 = 47");
}

/// The wrong sums are chosen by how the child answers, and the sum's place shows "?" only where a number is asked.
TEST_F(Strategies, ThreeNumbersDrawTheirWrongSumsByTheirAnswer) {
    // One row of the table: the two options that the quiz is started with, and what is expected of
    // its wrong sums and of the sum's place.
    struct Case {
        std::string game;
        std::string data;
        /// Which numbers of 4..13 may be wrong sums: "even", "odd" or "any", and what the sum's place shows.
        std::string wrong;
        std::string place;
    };
    // The same word may stand for the way of answering or for the addends, and only the first
    // decides the wrong sums: "double_facts_random_3" as the game wants odd ones, but as the data
    // of "answer_result" it leaves them free.
    for (const Case& each : std::initializer_list<Case>{{"double", "any", "even", "?"},
                                                        {"double_facts", "any", "odd", "?"},
                                                        {"double_facts_random_3", "double_zero", "odd", "?"},
                                                        {"answer_result", "double_facts_random_3", "any", "?"},
                                                        {"answer_sentence", "double_facts", "any", ""},
                                                        {"answer_sums", "double_zero", "any", ""}}) {
        // Gathers the wrong sums over all twelve seeds before they are judged. A single draw could
        // hold numbers of one parity by chance, and would say nothing about a row that expects
        // both.
        std::set<int> wrong;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(each.game + " over " + each.data + ", seed " + std::to_string(seed));
            engine::seedRandom(seed);
            ASSERT_TRUE(startWith("AdditionThreeNumbersQuiz", R"("game": {"game_option": ")" + each.game +
                                                                  R"(", "data_option": ")" + each.data +
                                                                  R"(", "range": {"minimum": 4, "maximum": 13}})"));
            EXPECT_EQ(sumShown(pieces()), each.place);
            // These buttons carry whole sentences, and std::stoi would read just their first
            // addend. For this game the sum's place is all that is checked.
            if (each.game == "answer_sentence") continue;
            const int sum = sumOf(addendsShown(pieces()));
            for (Math_Answer* button : shown<Math_Answer>()) {
                const int number = std::stoi(button->getTextString());
                if (number != sum) wrong.insert(number);
            }
        }
        if (each.game == "answer_sentence") continue;
        const auto even = [](int n) { return n % 2 == 0; };
        const bool someEven = std::ranges::any_of(wrong, even);
        const bool allEven = std::ranges::all_of(wrong, even);
        // "Any" asks for both parities, at least one even number and at least one odd. The other
        // two ask that no number of the other parity was ever offered.
        EXPECT_EQ(each.wrong == "even"  ? allEven
                  : each.wrong == "odd" ? !someEven
                                        : someEven && !allEven,
                  true)
            << each.game << " draws the wrong sums of another kind";
    }
}

/// A double and a small number have a sum of either parity, so their wrong sums are of both, and near enough to it that
/// the child must add: 1 + 1 + 3 was once offered 15 and 19, and beside its counters 13 and 15.
TEST_F(Strategies, ADoubleAndASmallNumberAreOfferedNearSumsOfBothParities) {
    std::set<int> parities;
    forEach({"three-doubles-plus-small", "three-doubles-counters"}, [&](auto) {
        const int sum = sumOf(addendsShown(pieces()));
        for (Math_Answer* button : shown<Math_Answer>()) {
            const int number = std::stoi(button->getTextString());
            // For 1 + 1 + 3 = 5 the largest number allowed is 11, so the 13, 15 and 19 offered
            // before would all fail here.
            EXPECT_LE(std::abs(number - sum), 6) << number << " is offered for " << sum;
            // The right sum is left out, or its own parity could hide that all the wrong ones
            // share the other.
            if (number != sum) parities.insert(number % 2);
        }
    });
    // Parities are gathered over both quizzes, so one question with two even wrong sums does not
    // fail the test.
    EXPECT_EQ(parities.size(), 2u) << "every wrong sum is of one parity";
}

/// The wrong card of a gap in a plain number is drawn from the range, and makes the comparison false; on the range's
/// edge the other side moves off it.
TEST_F(Strategies, AComparisonsWrongCardIsDrawnFromItsRange) {
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        // A range of four numbers makes its edges come up often over sixteen seeds, and the edges
        // are where a wrong number is hardest to find.
        ASSERT_TRUE(startWith("MakeInequalityCorrectQuiz",
                              R"("game_mode": "drag", "game_type": "numbers", "fix_missing": "number", )"
                              R"("compare_type": "either", "range": {"minimum": 3, "maximum": 6})"));
        const Objects cards = freeCards();
        ASSERT_EQ(cards.size(), 2u);
        const std::vector<std::string> words = pieces();
        int fits = 0;
        for (Math_Object* card : cards) {
            const bool right = holds(words, numberOn(card));
            // Adds 1 for a card that fits, so the count after the loop tells how many do.
            fits += right;
            // The range from 3 to 6 binds the wrong card alone; a card that fits passes whatever
            // its number is.
            EXPECT_TRUE(right || (numberOn(card) >= 3 && numberOn(card) <= 6)) << "the wrong card " << numberOn(card);
        }
        EXPECT_EQ(fits, 1) << "not one card makes the comparison true";
    }
}

/// A double in a column is of a number of half the range: 5 to 10 doubles 2 to 5.
TEST_F(Strategies, ADoubleInAColumnIsOfHalfTheRange) {
    for (const std::string type : {"CompleteVerticalSentence", "ChooseVerticalSentence"}) {
        std::set<int> halves;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(type + ", seed " + std::to_string(seed));
            engine::seedRandom(seed);
            ASSERT_TRUE(startWith(type, R"("game": {"operators": ["+"], "game_option": "answer", "random": "double", )"
                                        R"("range": {"minimum": 5, "maximum": 10}})"));
            // The smallest number on the screen is taken for the one that is doubled: in 2 + 2 = 4
            // it is 2. The start value lies far above any number of this range, so the first one
            // read replaces it.
            int least = 1000;
            for (Math_Object* each : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
                const std::string text = each->getValueText();
                if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
                    least = std::min(least, std::stoi(text));
            }
            // One of the two types may show its addends on the buttons instead of in the column,
            // so the captions are searched as well.
            for (Math_Answer* button : shown<Math_Answer>()) {
                for (const int number : numbersIn(button->getTextString())) least = std::min(least, number);
            }
            halves.insert(least);
        }
        // Half of 5 is rounded down to 2, so 2 + 2 = 4 must be drawn although its sum lies below
        // the range. The greatest half is 10 / 2 = 5.
        EXPECT_TRUE(halves.contains(2)) << type << ": 2 + 2 is never drawn";
        EXPECT_LE(*halves.rbegin(), 5);
    }
    // Half of a range from 1 is 0, so 0 + 0 is drawn too.
    bool doublesZero = false;
    // Stops at the first seed that gives 0 + 0; twenty draws without it count as a failure.
    for (std::uint32_t seed = 1; seed <= 20 && !doublesZero; ++seed) {
        engine::seedRandom(seed);
        ASSERT_TRUE(startWith("CompleteVerticalSentence",
                              R"("game": {"operators": ["+"], "game_option": "answer", "random": "double", )"
                              R"("range": {"minimum": 1, "maximum": 3}})"));
        const Objects numbers = shown<Math_Object>([](Math_Object* o) {
            return !isCard(o) && !o->getValueText().empty() && std::isdigit(o->getValueText()[0]);
        });
        // Both addends have to be 0, so two pieces must show it. A single 0 would not prove a
        // double.
        doublesZero = std::ranges::count_if(numbers, [](Math_Object* o) { return o->getValueText() == "0"; }) >= 2;
    }
    EXPECT_TRUE(doublesZero) << "0 + 0 is never drawn";
}

/// A single sentence of places is offered its number and two odd ones of half its range, as doubles and one are.
TEST_F(Strategies, ThePlacesOfOneSentenceAreOfferedOddWrongNumbers) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        ASSERT_TRUE(startWith("CompleteMoreSentencesQuiz",
                              R"("game": {"sub_from": "tens_ones", "number_sentence": {"minimum": 1, "maximum": 1}, )"
                              R"("range": {"minimum": 20, "maximum": 60}})"));
        const Objects cards = freeCards();
        ASSERT_EQ(cards.size(), 3u);
        // Three cards with two odd wrong numbers leave room for one even card, the right one. When
        // the right number is odd too, the count is 0, which also passes.
        EXPECT_LE(std::ranges::count_if(cards, [](Math_Object* card) { return numberOn(card) % 2 == 0; }), 1);
    }
}

// Finds the sentence around each blank by position, works out its missing number and fills it. The
// answer is accepted only after all the blanks have been filled.
TEST_F(Strategies, EachSentenceTakesTheNumberThatMakesItTrue) {
    forEach({"sentences-take-from-10", "sentences-take-from-20", "sentences-doubles", "sentences-doubles-zero",
             "sentences-doubles-plus-one", "sentences-doubles-plus-small", "sentences-make-ten", "sentences-tens-ones",
             "sentences-any"},
            [&](auto) {
                const auto slots = shown<Math_Slot>();
                ASSERT_GE(slots.size(), 1u);
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    // The sentence of the slot: its row, and its half of the screen when two share the row.
                    const Vec2 at = slots[i]->getWorldPosition();
                    const auto inRow = [&](Math_Object* o) {
                        // Pieces within 20 of the blank's height belong to its row; cards are left
                        // out, so numbers already dragged do not count.
                        return !isCard(o) && std::abs(o->getWorldPosition().y - at.y) < 20;
                    };
                    const Objects row = shown<Math_Object>(inRow);
                    // Each sentence has one "=", so more than one in a row means that two
                    // sentences share it.
                    const bool shared =
                        std::ranges::count_if(row, [](auto* o) { return o->getValueText() == "="; }) > 1;
                    const float middle = visibleSize().width / 2;
                    std::vector<std::string> words;
                    for (Math_Object* each : row) {
                        // In a shared row, a piece belongs to the blank's sentence when both lie
                        // on the same side of the middle. Otherwise the numbers of the neighbour
                        // would be mixed in.
                        if (!shared || (each->getWorldPosition().x < middle) == (at.x < middle))
                            words.push_back(each->getValueText());
                    }
                    // a - _ = c and a - b = _ both leave a and another number, which differ by the missing one.
                    std::vector<int> known;
                    for (const std::string& word : words) {
                        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front())))
                            known.push_back(std::stoi(word));
                    }
                    const bool takesAway = std::ranges::count(words, "-") > 0;
                    // For 10 - _ = 7 and 10 - 7 = _ the known numbers are 10 and 7, and both
                    // blanks take 3. In an addition the blank is the sum, so the addends before
                    // the "=" are added up.
                    const int missing = takesAway ? known.at(0) - known.at(1) : sumOf(addendsShown(words));
                    fill(slots[i], missing);
                }
                expectAccepted();
            });
}

/// Numbers or sums to choose that one row of the bar would shrink below the smallest caption wrap into a second, and
/// twenty numbers, which two rows hold readably, into balanced rows.
TEST_F(Strategies, AnswersThatOneRowCannotHoldReadablyWrapIntoASecond) {
    // Each row gives the options of a quiz and the number of rows that its buttons must form.
    for (const auto& [options, rowCount] : std::initializer_list<std::pair<std::string, std::size_t>>{
             {R"("game": {"option": "if_then", "answer": 12, "range": {"minimum": 3, "maximum": 20}})", 2},
             {R"("game": {"option": "if_then", "answer": 20, "range": {"minimum": 3, "maximum": 30}})", 3},
             {R"("game": {"property": "grouping", "answer": 8, "range": {"minimum": 6, "maximum": 20}})", 2}}) {
        SCOPED_TRACE(options);
        ASSERT_TRUE(startWith("PropertiesOfAddition", options, "order-swap-so"));
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        ASSERT_GE(buttons.size(), 6u);
        std::set<long> rows;
        const engine::Rect window{{0, 0}, visibleSize()};
        for (const Math_Answer* button : buttons) {
            // Buttons at the same rounded height count as one row, so the size of this set is the
            // number of rows.
            rows.insert(std::lround(button->getWorldPosition().y));
            // This and the next two lines test the near corner and then the far edges, with 1 to
            // spare for rounding. The upper edge is held to 0.3 of the height, so more rows may
            // not push the buttons up into the question.
            EXPECT_TRUE(window.contains(button->getWorldBox().origin));
            EXPECT_LE(button->getWorldBox().maxX(), window.maxX() + 1);
            EXPECT_LE(button->getWorldBox().maxY(), 0.3f * visibleSize().height + 1);
            // What counts is the size at which a caption is seen: its font size times the scale of
            // its button. Shrinking either one too far fails.
            EXPECT_GE(button->getTextFontSize() * button->getScale(), palette::smallestTextSize - 0.5f);
        }
        EXPECT_EQ(rows.size(), rowCount);
    }
}

/// Where the types' rules give a figure that a child sees, a row for each type holds it.
TEST_F(Strategies, EachTypeStandsWhereItsRulesPutIt) {
    // Pairs a quiz with the check to run once it is on the screen. The checks are stored first and
    // run by the loop at the end, so each finds its objects only when its own quiz has started.
    const std::vector<std::pair<std::string, std::function<void()>>> rows{
        {"three-any-column",
         [&] {
             // Three addends in a column stand on their plate, with the blank of their sum.
             const auto plates = shown<engine::ImageView>(
                 [](engine::ImageView* each) { return each->getPicture().find("groupbg") != std::string::npos; });
             // Plates are found by a part of their picture's name, and a renamed picture would
             // give none. This stops the check before the first plate is read.
             ASSERT_EQ(plates.size(), 1u);
             const engine::Rect plate = plates[0]->getWorldBox();
             for (const Math_Object* piece : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
                 EXPECT_TRUE(plate.contains(piece->getWorldPosition())) << piece->getValueText();
             for (const Math_Slot* blank : shown<Math_Slot>()) EXPECT_TRUE(plate.contains(blank->getWorldPosition()));
         }},
        {"sentences-make-ten",
         [&] {
             // Each sentence stands on a frame of its own, a card's, which is as wide as the sentence and no wider:
             // once the plates ran across the screen, far past their sentences.
             const auto plates = shown<engine::ImageView>(
                 [](engine::ImageView* each) { return each->getPicture().find("objectbg") != std::string::npos; });
             // Each sentence has one blank, so as many plates as blanks means one plate for each
             // sentence.
             ASSERT_EQ(plates.size(), shown<Math_Slot>().size());
             for (const engine::ImageView* plate : plates) {
                 const engine::Rect box = plate->getWorldBox();
                 // The limits start crossed over, the left one at the plate's right edge and the
                 // other way round, so the first piece sets both. If no piece stands on the plate
                 // they stay crossed, and the ASSERT below fails.
                 float left = box.maxX();
                 float right = box.minX();
                 for (const Math_Object* piece : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
                     if (!box.contains(piece->getWorldPosition())) continue;
                     left = std::min(left, piece->getWorldBox().minX());
                     right = std::max(right, piece->getWorldBox().maxX());
                 }
                 ASSERT_LT(left, right);
                 // The plate may be 60 wider than its sentence, both sides taken together.
                 EXPECT_LE(box.size.width, right - left + 60);
             }
         }},
        {"compare-sum-number-drag",
         [&] {
             // A comparison with a gap stands at 0.65 of the height, as one to judge does, and its pieces and cards
             // are 150 by 150.
             ASSERT_FALSE(shown<Math_Slot>().empty());
             for (const Math_Slot* blank : shown<Math_Slot>())
                 EXPECT_NEAR(blank->getWorldPosition().y, 0.65f * visibleSize().height, 1);
             ASSERT_FALSE(freeCards().empty());
             for (Math_Object* each : shown<Math_Object>()) {
                 // The gap has no text and is passed over. Pieces and cards must both be 150 high,
                 // but the width is asked of the cards alone.
                 if (each->getValueText().empty()) continue;
                 EXPECT_FLOAT_EQ(each->getContentSize().height, 150) << each->getValueText();
                 if (isCard(each)) {
                     EXPECT_FLOAT_EQ(each->getContentSize().width, 150);
                 }
             }
         }},
        {"three-any-sentence",
         [&] {
             // Where the sentence is chosen, its empty sum takes no room: the rest of the line stands in the middle.
             const Objects pieces =
                 shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getValueText().empty(); });
             // The three addends and the two signs between them are the least that can be there.
             // The empty sum is already filtered out, as its text is empty.
             ASSERT_GE(pieces.size(), 5u);
             float left = visibleSize().width;
             float right = 0;
             for (const Math_Object* piece : pieces) {
                 left = std::min(left, piece->getWorldBox().minX());
                 right = std::max(right, piece->getWorldBox().maxX());
             }
             // Compares the middle of the whole line, from its leftmost to its rightmost edge,
             // with the middle of the screen. An empty sum that still took room would push the
             // line to the left.
             EXPECT_NEAR((left + right) / 2, visibleSize().width / 2, 1);
         }},
        {"three-make-ten-sentence",
         [&] {
             // The sentences to choose from are 100 high and share one width: that of the widest caption, with its
             // margins, and at least 100.
             const auto buttons = shown<Math_Answer>();
             ASSERT_EQ(buttons.size(), 3u);
             float widest = 0;
             for (const Math_Answer* button : buttons)
                 widest = std::max(widest, button->getValueText()->getWidth() + 45);
             for (const Math_Answer* button : buttons) {
                 EXPECT_FLOAT_EQ(button->getHeight(), 100) << button->getTextString();
                 // The widest caption with 45 for margins sets the width of all three buttons. If
                 // that came to 80, they would still be 100 wide.
                 EXPECT_NEAR(button->getWidth(), std::max(widest, 100.f), 1) << button->getTextString();
             }
         }},
        {"order-swap-answer",
         [&] {
             // The sums to choose from are at least a fifth of the screen wide.
             ASSERT_FALSE(shown<Math_Answer>().empty());
             for (const Math_Answer* button : shown<Math_Answer>())
                 EXPECT_GE(button->getWidth(), 0.2f * visibleSize().width - 0.5f);
         }},
    };
    // Runs one quiz at a time with its own check, so a failed ASSERT ends that check and the
    // remaining rows are still run.
    for (const auto& [name, check] : rows) forEach({name}, [&](auto) { check(); });
}

// Tries options that leave no playable question and expects the start to fail, instead of a quiz
// that cannot be answered.
TEST_F(Strategies, WhatCannotBePlayedIsRefused) {
    // A start that must succeed comes first. Without it, a type that refused everything would pass
    // all the cases below.
    EXPECT_TRUE(startWith("DoubleToSubtraction", R"("game": {"game_option": "drag_number_2"})"));
    // Each case is a type and options that it must turn down: a word that it does not take, a
    // minimum above its maximum, or a range too small for what is asked. Free addends from 0 are
    // one example, as 0 has no two parts of at least 1.
    const std::pair<std::string, std::string> cases[]{
        // Once it built a question that no button answered.
        {"DoubleToSubtraction", R"("game": {"game_option": "drag"})"},
        {"DoubleToSubtraction", R"("game": {"random": "free", "number": {"minimum": 0, "maximum": 3}})"},
        {"DoubleToSubtraction", R"("game": {"number": {"minimum": 5, "maximum": 2}})"},
        // Two sides need two values.
        {"MakeInequalityCorrectQuiz", R"("range": {"minimum": 4, "maximum": 4})"},
        {"MakeInequalityCorrectQuiz", R"("game_type": "sentences", "range": {"minimum": 1, "maximum": 5})"},
        {"MakeInequalityCorrectQuiz", R"("carry": "yes")"},
        // Making ten with sums to 10 once made a third addend of 0 or less; three addends once split sums of 2.
        {"AdditionThreeNumbersQuiz", R"("game": {})"},
        {"AdditionThreeNumbersQuiz", R"("game": {"data_option": "any", "range": {"minimum": 1, "maximum": 2}})"},
        // Without a count of sentences there was nothing to fill, and nothing could be taken from 1.
        {"CompleteMoreSentencesQuiz", R"("game": {})"},
        {"CompleteMoreSentencesQuiz",
         R"("game": {"number_sentence": {"minimum": 2, "maximum": 2}, "range": {"minimum": 1, "maximum": 1}})"},
        {"CompleteMoreSentencesQuiz",
         R"("game": {"number_sentence": {"minimum": 2, "maximum": 2}, "sub_from": "make_tens"})"},
        // The order property once built the cards of one style and showed the screen of another.
        {"PropertiesOfAddition", R"("game": {"option": "choose"})"},
        {"PropertiesOfAddition", R"("game": {"option": "select", "range": {"minimum": 3, "maximum": 4}})"},
        {"PropertiesOfAddition", R"("game": {"option": "if_then", "range": {"minimum": 2, "maximum": 6}})"},
        // More numbers to choose from than two rows hold readably, as 20 are: 21 leave eleven in one row.
        {"PropertiesOfAddition",
         R"("game": {"option": "if_then", "answer": 21, "range": {"minimum": 3, "maximum": 30}})"},
        {"PropertiesOfAddition",
         R"("game": {"option": "if_then", "answer": 22, "range": {"minimum": 3, "maximum": 30}})"},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << options;
}

}  // namespace
