/*
 * Turns rules written as JSON into drawn numbers and number sentences, and checks each stage
 * against arithmetic done here. The text goes through kit::readSentenceRules and the rules through
 * kit::drawSentenceNumbers, which gives the terms in order with their sum last; kit::sentenceOf
 * then lays these out as an addition or a subtraction. Tests that draw at random create an
 * engine::Driver first, and the loops reseed before each draw so that a failure can be repeated.
 * The last test picks the pieces to leave blank and shares the list of unknown words with the rest
 * of the program, so it clears that list before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/SentenceDraws.h"

using testing::AnyOf;
using testing::Each;
using testing::UnorderedElementsAre;

namespace {

// noCarryAbove is the largest digit sum that a no_carry rule allows above the ones. At 8, tens of
// 4 and 5 are refused, since a carry from the ones would make them 10; at 9 they pass.
kit::SentenceRules rulesOf(const std::string& math, int noCarryAbove = 8) {
    return kit::readSentenceRules(Json::fromText(math), noCarryAbove);
}

// Place 0 is the ones: digit(345, 1) cuts 345 to 34 and gives 4. A number too short for the place
// gives 0, so 7 has a tens digit of 0.
int digit(int number, int place) {
    for (; place > 0; --place) number /= 10;
    return number % 10;
}

/// Works the sentence out from its pieces, as the child reads it.
int worked(const kit::SentenceTerms& sentence) {
    // Numbers stand at the even pieces with signs between them, so the loop steps by 2 and stops
    // before the result: 3 + 4 + 2 = 9 reads pieces 0, 2 and 4 and leaves 6.
    int value = sentence.at(0);
    for (int piece = 2; piece < sentence.resultPiece(); piece += 2)
        value += sentence.addition ? sentence.at(piece) : -sentence.at(piece);
    return value;
}

/// Every digit of the first is at least the second's, or at most.
constexpr const char* greaterEverywhere =
    R"({"numbers": [{"minimum": 300, "maximum": 302}, {"minimum": 300, "maximum": 302}], "result": {"minimum": 600, "maximum": 604},
        "special_config": [{"index": "one", "mode": "greater"}, {"index": "ten", "mode": "greater"}, {"index": "hundred", "mode": "greater"}]})";
constexpr const char* smallerEverywhere =
    R"({"numbers": [{"minimum": 10, "maximum": 12}, {"minimum": 10, "maximum": 12}], "result": {"minimum": 20, "maximum": 24},
        "special_config": [{"index": "one", "mode": "smaller"}, {"index": "ten", "mode": "smaller"}]})";

struct Case {
    const char* math;
    /// What each draw must satisfy besides its ranges.
    std::function<bool(int first, int second)> digits;
};

}  // namespace

TEST(SentenceDraws, EveryDrawKeepsItsRangesAndDigitRulesAndEverySentenceIsTrue) {
    engine::Driver driver;
    const auto noCarry = [](int a, int b) { return digit(a, 0) + digit(b, 0) <= 9; };
    // Some cases give one number or none, yet the loop reads two terms from each, so reading the
    // rules must fill in the rest.
    const Case cases[]{
        {R"({"numbers": [{"minimum": 1, "maximum": 9}, {"minimum": 1, "maximum": 9}], "result": {"minimum": 2, "maximum": 10}})",
         noCarry},
        {R"({"numbers": [{"minimum": 1, "maximum": 9}], "result": {"minimum": 10, "maximum": 10}, "carry": true})",
         [](int a, int b) { return digit(a, 0) + digit(b, 0) >= 10; }},
        {R"({"numbers": [{"minimum": 10, "maximum": 99}, {"minimum": 1, "maximum": 99}], "result": {"minimum": 20, "maximum": 100},
             "special_config": [{"index": "ten", "mode": "no_carry"}]})",
         [](int a, int b) { return digit(a, 1) + digit(b, 1) <= 8; }},
        {R"({"numbers": [{"minimum": 100, "maximum": 900, "multiple_of": 100}, {"minimum": 10, "maximum": 990, "multiple_of": 10}],
             "result": {"minimum": 100, "maximum": 1000}, "special_config": [{"index": "hundred", "mode": "greater"}]})",
         [](int a, int b) {
             return a % 100 == 0 && b % 10 == 0 && digit(a, 2) >= digit(b, 2) && digit(a, 1) + digit(b, 1) <= 9;
         }},
        {R"({"numbers": [{"minimum": 0, "maximum": 999}, {"minimum": 0, "maximum": 999}], "result": {"minimum": 0, "maximum": 1000},
             "special_config": [{"index": "one", "mode": "smaller"}, {"index": "ten", "mode": "carry"}]})",
         [noCarry](int a, int b) {
             // 163 + 254 passes: ones 3 and 4 are in order and make 7, tens 6 and 5 make 11. The
             // ones must not carry although no rule says so, because a carry rule on the tens does
             // not replace the default no_carry rule.
             return digit(a, 0) <= digit(b, 0) && digit(a, 1) + digit(b, 1) >= 10 && noCarry(a, b);
         }},
        {R"({"result": {"minimum": 2, "maximum": 12}})", noCarry},
        // Greater and smaller hold for equal digits too.
        {greaterEverywhere, [](int a, int b) { return a >= b; }},
        {smallerEverywhere, [](int a, int b) { return a <= b; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.math);
        const kit::SentenceRules rules = rulesOf(each.math);
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            engine::seedRandom(seed);
            const kit::Numbers drawn = kit::drawSentenceNumbers(rules);
            ASSERT_EQ(drawn.size(), 3u);
            const auto [first, second, sum] = std::tuple(drawn[0], drawn[1], drawn[2]);
            EXPECT_EQ(first + second, sum);
            EXPECT_TRUE(rules.result.contains(sum)) << sum;
            // Looking the term up among the allowed values also checks multiple_of, which a test
            // of the range alone would miss.
            EXPECT_THAT(rules.terms[0].values(), testing::Contains(first));
            EXPECT_THAT(rules.terms[1].values(), testing::Contains(second));
            EXPECT_TRUE(each.digits(first, second)) << first << " + " << second;
            for (const bool addition : {true, false}) {
                const kit::SentenceTerms sentence = kit::sentenceOf(drawn, addition);
                EXPECT_EQ(worked(sentence), sentence.at(sentence.resultPiece()));
                EXPECT_GE(sentence.at(sentence.resultPiece()), 0);
            }
        }
    }
}

/// A pair of equal numbers has equal digits, which both rules take: 301 + 301 is drawn as often as any other pair.
TEST(SentenceDraws, EqualNumbersMeetTheGreaterAndTheSmallerRule) {
    engine::Driver driver;
    for (const char* math : {greaterEverywhere, smallerEverywhere}) {
        SCOPED_TRACE(math);
        const kit::SentenceRules rules = rulesOf(math);
        int equal = 0;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            engine::seedRandom(seed);
            const kit::Numbers drawn = kit::drawSentenceNumbers(rules);
            equal += drawn[0] == drawn[1];
        }
        // Of the six pairs that the rules allow, three are equal.
        EXPECT_GT(equal, 60);
    }
}

TEST(SentenceDraws, ThreeTermsAddTheThirdAfterTheRules) {
    engine::Driver driver;
    // The result range binds only the first two terms: 2 + 4 makes the 6, and a third term of 8
    // brings the final sum to 14, outside that range.
    const kit::SentenceRules rules = rulesOf(R"({"numbers": [{"minimum": 1, "maximum": 5}, {"minimum": 1, "maximum": 5},
        {"minimum": 7, "maximum": 9}], "result": {"minimum": 6, "maximum": 6}})");
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        engine::seedRandom(seed);
        const kit::Numbers drawn = kit::drawSentenceNumbers(rules);
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[0] + drawn[1], 6);
        EXPECT_EQ(drawn[3], 6 + drawn[2]);
        for (const bool addition : {true, false}) {
            const kit::SentenceTerms sentence = kit::sentenceOf(drawn, addition);
            EXPECT_EQ(sentence.pieceCount(), 7);
            EXPECT_EQ(worked(sentence), sentence.at(6));
        }
    }
}

TEST(SentenceDraws, ASumThatNoPairCanMakeFailsInsteadOfHanging) {
    engine::Driver driver;
    // For 100 with no carry in the tens, the ones make 0 or 10, so the tens must make 10 or 9,
    // both over the limit of 8. The sum 9 + 1 fails on the default rule for the ones, and two
    // terms of at most 4 reach only 8, short of 9.
    const char* impossible[]{
        "{}",  // 1 + ? = 1 has no term of 1..1
        R"({"numbers": [{"minimum": 1, "maximum": 99}], "result": {"minimum": 100, "maximum": 100},
            "special_config": [{"index": "ten", "mode": "no_carry"}]})",
        R"({"numbers": [{"minimum": 1, "maximum": 999}], "result": {"minimum": 1000, "maximum": 1000},
            "special_config": [{"index": "ten", "mode": "no_carry"}, {"index": "hundred", "mode": "no_carry"}]})",
        R"({"numbers": [{"minimum": 1, "maximum": 9}], "result": {"minimum": 10, "maximum": 10}})",
        R"({"numbers": [{"minimum": 1, "maximum": 4}, {"minimum": 1, "maximum": 4}], "result": {"minimum": 9, "maximum": 20}})",
        R"({"numbers": [{"minimum": 10, "maximum": 80, "multiple_of": 10}], "result": {"minimum": 90, "maximum": 90},
            "special_config": [{"index": "ten", "mode": "no_carry"}]})",
    };
    for (const char* math : impossible) EXPECT_THROW(kit::drawSentenceNumbers(rulesOf(math)), math::SetupError) << math;
    // These fail while the rules are read, before any draw: a range whose minimum is above its
    // maximum, or a term that may be negative.
    const char* unreadable[]{
        R"({"numbers": [{"minimum": 5, "maximum": 2}]})",
        R"({"numbers": [{"minimum": -3, "maximum": 2}]})",
        R"({"result": {"minimum": 9, "maximum": 2}})",
    };
    for (const char* math : unreadable) EXPECT_THROW(rulesOf(math), math::SetupError) << math;
}

TEST(SentenceDraws, TheOnesRuleIsAddedOnlyWhenNoRuleOfItsKindIsGiven) {
    using Kind = kit::DigitRule::Kind;
    EXPECT_THAT(rulesOf("{}").digits, UnorderedElementsAre(kit::DigitRule{0, Kind::noCarry}));
    EXPECT_THAT(rulesOf(R"({"carry": true})").digits, UnorderedElementsAre(kit::DigitRule{0, Kind::carry}));
    // The no_carry rule on the tens is enough to keep the default off the ones. The entry for
    // "ones" yields no rule; the name used for that place elsewhere is "one".
    EXPECT_THAT(
        rulesOf(R"({"special_config": [{"index": "ten", "mode": "no_carry"}, {"index": "ones", "mode": "carry"}]})")
            .digits,
        UnorderedElementsAre(kit::DigitRule{1, Kind::noCarry}));
    // Above the ones, one copy leaves room for a carry from below and the other does not.
    const char* tens =
        R"({"numbers": [{"minimum": 10, "maximum": 80, "multiple_of": 10}], "result": {"minimum": 90, "maximum": 90},
        "special_config": [{"index": "ten", "mode": "no_carry"}]})";
    engine::Driver driver;
    // The same text is refused above with the limit of 8; with 9, a draw such as 40 + 50 is
    // allowed.
    const kit::Numbers drawn = kit::drawSentenceNumbers(rulesOf(tens, 9));
    EXPECT_EQ(digit(drawn[0], 1) + digit(drawn[1], 1), 9);
}

TEST(SentenceDraws, BlanksAreNamedPlacesEachOnce) {
    engine::Driver driver;
    const kit::SentenceTerms two{{3, 4, 7}, true};
    const kit::SentenceTerms three{{3, 4, 2, 9}, true};
    const auto places = [](const char* list) {
        return kit::readBlankPlaces(Json::fromText(std::string(R"({"places": )") + list + "}"), "places");
    };
    // A word left by an earlier test could otherwise satisfy the check at the end.
    kit::clearUnknownWords();
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        EXPECT_THAT(kit::blankPieces(places(R"(["first", "result"])"), 1, two), testing::ElementsAre(AnyOf(0, 4)));
        // Three blanks are asked for but two places named, so only those two open and the second
        // term stays shown.
        EXPECT_THAT(kit::blankPieces(places(R"(["first", "result"])"), 3, two), UnorderedElementsAre(0, 4));
        EXPECT_THAT(kit::blankPieces(places(R"(["second", "result", "third"])"), 3, three),
                    UnorderedElementsAre(2, 4, 6));
        EXPECT_THAT(kit::blankPieces(places(R"(["third"])"), 1, two), testing::ElementsAre(4))
            << "the result, with two terms";
        EXPECT_THAT(kit::blankPieces(places(R"(["middle"])"), 1, two), testing::ElementsAre(0));
        // The repeated name cannot open piece 2 again, so piece 0 is opened to make up the two
        // blanks.
        EXPECT_THAT(kit::blankPieces(places(R"(["second", "second"])"), 2, two), UnorderedElementsAre(2, 0));
    }
    // A place that names none is skipped, and named for the author.
    EXPECT_THAT(kit::unknownWords(), testing::Contains("places: middle"));
    kit::clearUnknownWords();
}
