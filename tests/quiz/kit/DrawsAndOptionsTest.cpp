/*
 * Checks the helpers that collect and draw numbers, and the readers that turn a quiz's JSON
 * options into ranges, flags, modes and texts. The option tests parse a small JSON text, hand a
 * reader a path and often a fallback, and compare the result or expect a SetupError, in many cases
 * with the option's name in its message. The lenient readers also note an unknown word in a list
 * that the kit keeps between calls, so a test empties that list before it counts entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Draws.h"

using testing::UnorderedElementsAre;

TEST(Draws, WrongAnswersAreDistinctNotNegativeAndStopWhenTheyRunOut) {
    engine::Driver driver;
    // Of the five candidates only 2 and 1 are added: -1 is negative, the second 2 is a repeat and
    // 3 is already a right answer. The result has four numbers although nine were asked for, so a
    // caller can't rely on getting the full count.
    const kit::Numbers answers = kit::withWrongAnswers({3, 5}, {-1, 2, 2, 3, 1}, 9);
    EXPECT_THAT(answers, UnorderedElementsAre(3, 5, 1, 2));
    EXPECT_EQ(answers.front(), 3);
    // The last argument limits the whole list and not just the wrong answers: with a limit of 1
    // the two right ones stay and nothing is added.
    EXPECT_THAT(kit::withWrongAnswers({3, 5}, {1, 2}, 1), UnorderedElementsAre(3, 5)) << "no right one is dropped";
    // No candidate can be used here, so the missing three answers are made from numbers near the
    // right one, 1, 2 and 3.
    EXPECT_THAT(kit::withEnoughWrongAnswers({0}, {-2, -1, 0}, 4), UnorderedElementsAre(0, 1, 2, 3));
    // Where no wrong answer may be 0, neither a candidate nor a number next to the right one is; a right 0 stays.
    EXPECT_THAT(kit::withEnoughWrongAnswers({1}, {0, 1}, 3, 1), UnorderedElementsAre(1, 2, 3));
    // The fourth argument is the smallest wrong answer allowed. The candidate 0 repeats the right
    // answer, 2 is taken, and 1 fills the third place.
    EXPECT_THAT(kit::withEnoughWrongAnswers({0}, {0, 2}, 3, 1), UnorderedElementsAre(0, 2, 1));
}

TEST(Draws, ADrawThatNothingFitsFailsInsteadOfHanging) {
    engine::Driver driver;
    // In 1 to 9 only 7 is divisible by 7, so the outcome is certain without a seed; the range 1 to
    // 6 below has no such number and must end in an error.
    EXPECT_EQ(kit::drawWhere({1, 9}, [](int n) { return n % 7 == 0; }), 7);
    EXPECT_THROW(kit::drawWhere({1, 6}, [](int n) { return n % 7 == 0; }), math::SetupError);
}

TEST(Options, WhatCannotBePlayedIsRefusedByName) {
    // The second range is wrong by just one, 4 to 3. The last two give a single bound, so the
    // other one comes from the fallback of 1 to 3, and the bound itself is what gets refused.
    for (const char* range : {R"({"minimum": 5, "maximum": 2})", R"({"minimum": 4, "maximum": 3})",
                              R"({"minimum": -1})", R"({"maximum": 2000000000})"}) {
        const Json options = Json::fromText(std::string(R"({"object": {"number": )") + range + "}}");
        EXPECT_THAT(
            [&] {
                // A path of several keys is joined with dots in the message, so an author can find
                // the nested option.
                kit::readRange(options, {1, 3}, {"object", "number"});
            },
            testing::ThrowsMessage<math::SetupError>(testing::HasSubstr("object.number")))
            << range;
    }
    // With no options at all the fallback is returned as it is.
    EXPECT_EQ(kit::readRange({}, {1, 3}, "number"), (kit::Range{1, 3}));
    EXPECT_EQ(kit::readRange(Json::fromText(R"({"number": {"minimum": 4, "maximum": 4}})"), {1, 3}, "number"),
              (kit::Range{4, 4}))
        << "one number is a range";
    // A size has no fallback to return, so a missing one is an error, unlike a missing range.
    EXPECT_THROW(kit::readSize({}, "size"), math::SetupError);
}

TEST(Options, AFlagIsTrueOrFalseAndNothingThatLooksLikeIt) {
    const Json options =
        Json::fromText(R"({"game": {"on": true, "off": false, "one": 1, "text": "true", "none": null}})");
    // For "on" and "off" the fallback is the opposite of the stored value, so a reader that
    // ignored the option would fail both checks.
    EXPECT_TRUE(kit::readFlag(options, false, {"game", "on"}));
    EXPECT_FALSE(kit::readFlag(options, true, {"game", "off"}));
    EXPECT_TRUE(kit::readFlag(options, true, {"game", "missing"}));
    EXPECT_FALSE(kit::readFlag(options, false, {"game", "none"}));
    for (const char* wrong : {"one", "text"}) {
        EXPECT_THAT(
            [&] {
                kit::readFlag(options, false, {"game", wrong});
            },
            testing::ThrowsMessage<math::SetupError>(testing::HasSubstr(std::string("game.") + wrong)))
            << wrong;
    }
}

TEST(Options, AModeIsReadByItsNameAndItsWordByItsPlaceInTheSentence) {
    enum class Order { up, down, none };
    const Json options = Json::fromText(R"({"up": "asc", "down": "desc", "odd": "sideways", "game": {"o": "Asc"}})");
    // Up is the fallback as well as the meaning of "asc", so it is the check on "down" that proves
    // the word itself was read.
    const auto read = [&](const kit::Path& key) {
        return kit::readMode(options, Order::up, key, {{"asc", Order::up}, {"desc", Order::down}});
    };
    EXPECT_EQ(read("up"), Order::up);
    EXPECT_EQ(read("down"), Order::down);
    EXPECT_EQ(read("missing"), Order::up) << "the fallback text names the mode";
    // A misspelt word never plays another mode: the reason names the option, the word and the words it knows.
    EXPECT_THAT([&] { read("odd"); }, testing::ThrowsMessage<math::SetupError>(testing::AllOf(
                                          testing::HasSubstr("\"odd\""), testing::HasSubstr("\"sideways\""),
                                          testing::HasSubstr("\"asc\", \"desc\""))));
    EXPECT_THAT(
        [&] {
            read({"game", "o"});
        },
        testing::ThrowsMessage<math::SetupError>(testing::HasSubstr("game.o")))
        << "words are told apart by case";

    // Where every other word has a meaning, it plays so, and the word is named for the author.
    kit::clearUnknownWords();
    // The last argument, Order::none, is the mode for any word outside the list. It differs from
    // the fallback, which applies only when the option is missing.
    const auto lenient = [&](const char* key, Order fallback = Order::up) {
        return kit::readModeOr(options, fallback, key, {{"asc", Order::up}, {"desc", Order::down}}, Order::none);
    };
    EXPECT_EQ(lenient("down"), Order::down);
    EXPECT_EQ(lenient("missing"), Order::up);
    EXPECT_EQ(lenient("missing", Order::none), Order::none);
    EXPECT_THAT(kit::unknownWords(), testing::IsEmpty()) << "a missing option is no typo";
    EXPECT_EQ(lenient("odd"), Order::none);
    // An entry holds the option's name and the word, so one list can serve many options.
    EXPECT_THAT(kit::unknownWords(), testing::ElementsAre("odd: sideways"));
    EXPECT_EQ(kit::modeNamedOr("", {{"asc", Order::up}}, Order::none, "odd"), Order::none);
    EXPECT_THAT(kit::unknownWords(), testing::SizeIs(1)) << "an empty word is the other meaning, and no typo";
    kit::clearUnknownWords();

    // The words are in the sentence's order, which need not be the enum's.
    EXPECT_EQ(kit::keywordOf(Order::up, {Order::down, Order::up}), 1);
    EXPECT_EQ(kit::keywordOf(Order::down, {Order::down, Order::up}), 0);
    // A mode that the sentence has no word for is an error and not some default place.
    EXPECT_THROW(kit::keywordOf(Order::none, {Order::down, Order::up}), math::SetupError);
}

TEST(Options, AListOfModesIsCheckedWholeAndDrawnFromLikeAListOfTexts) {
    enum class Order { up, down, none };
    const Json options = Json::fromText(
        R"({"orders": ["asc", "desc", "desc"], "typo": ["asc", "sideways"], "empty": [], "name": "left", "one": 1})");
    const kit::ModeWords<Order> words{{"asc", Order::up}, {"desc", Order::down}};
    EXPECT_THAT(kit::readModes<Order>(options, "orders", words),
                testing::ElementsAre(Order::up, Order::down, Order::down));
    // A list that names nothing is refused by its name, unless none has a meaning of its own.
    for (const char* none : {"missing", "empty"}) {
        EXPECT_THAT([&] { kit::readModes<Order>(options, none, words); },
                    testing::ThrowsMessage<math::SetupError>(testing::HasSubstr(
                        fmt::format("the option \"{}\" names nothing; it knows \"asc\", \"desc\"", none))));
        EXPECT_THROW(kit::readModesOr(options, none, words, Order::none), math::SetupError);
        EXPECT_THAT(kit::readModesOr(options, none, words, Order::none, kit::mayBeEmpty), testing::IsEmpty());
    }
    // Every word is checked as it is read, not only the one that happens to be drawn.
    EXPECT_THAT([&] { kit::readModes<Order>(options, "typo", words); },
                testing::ThrowsMessage<math::SetupError>(testing::HasSubstr("\"sideways\"")));
    kit::clearUnknownWords();
    // Each unknown word becomes a none entry in its own place, so the list keeps its length and
    // order.
    EXPECT_THAT(kit::readModesOr(options, "typo", words, Order::none), testing::ElementsAre(Order::up, Order::none));
    EXPECT_THAT(kit::unknownWords(), testing::ElementsAre("typo: sideways"));
    kit::clearUnknownWords();

    // A mode drawn from the list takes the same draw as a text drawn from it, so a seed plays as it did.
    const std::vector<Order> modes = kit::readModes<Order>(options, "orders", words);
    const std::vector<std::string> texts = options.getStrings("orders");
    // Both picks start from the same seed, so they agree only if each uses the random numbers in
    // the same way. "desc" stands in the list twice and must keep its double weight: two of the
    // three places give down.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        const Order mode = kit::pickMode(modes, Order::none);
        engine::seedRandom(seed);
        EXPECT_EQ(mode, kit::modeNamed<Order>(kit::pickText(texts, "asc"), words, "orders")) << seed;
    }
    // An empty list has nothing to draw from, so pickMode returns its second argument.
    EXPECT_EQ(kit::pickMode(kit::readModes<Order>(options, "empty", words, kit::mayBeEmpty), Order::none), Order::none);

    EXPECT_EQ(kit::readText(options, "right", "name"), "left");
    EXPECT_EQ(kit::readText(options, "right", "missing"), "right");
    // The number 1 is not turned into the text "1"; the reader refuses it.
    EXPECT_THAT([&] { kit::readText(options, "", "one"); },
                testing::ThrowsMessage<math::SetupError>(testing::HasSubstr("\"one\" must be a text")));
}

TEST(Options, AWordForNoneIsReadAsNoneAndNeverAsAText) {
    const Json options = Json::fromText(R"({"unit": "kg", "none": "none", "empty": "", "number": 3})");
    EXPECT_EQ(kit::readTextIfAny(options, "unit"), "kg");
    // The word "none", an empty text and a missing option all give nullopt, so a caller has a
    // single case to handle.
    for (const char* path : {"none", "empty", "missing"}) EXPECT_EQ(kit::readTextIfAny(options, path), std::nullopt);
    EXPECT_THROW(kit::readTextIfAny(options, "number"), math::SetupError);
}
