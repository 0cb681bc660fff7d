/*
 * Checks how pictures are ranked, shared out, compared and paired by a key such as weight or
 * colour. Option tests read words from JSON and look at the kit's shared list of unknown words,
 * which they clear first. Pair tests draw two pictures so that a statement about them is true or
 * false as asked, then judge the pair with `holds` and with the pictures' own values. They set the
 * random seed before the draws in their loops, so each of those can be repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/Image.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/PairStatement.h"

using kit::Relation;
using math::comparison::Key;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The colour is stored as a text property and the weight as a comparison number; the kit has to
// find a key in either place.
math::ImageRef picture(std::string id, std::string color, int weight) {
    auto item = std::make_shared<math::resource::Image>();
    item->id = std::move(id);
    item->addProperty("color", std::move(color));
    item->addComparison("weight", weight);
    return item;
}

// Each key has both alike and unlike pairs: melon and kiwi share a colour but not a weight, kiwi
// and plum a weight but not a colour. The tests share these pictures, so none may change them.
const math::Images fruits{picture("melon", "green", 2000), picture("kiwi", "green", 75), picture("cherry", "red", 10),
                          picture("plum", "red", 75)};

}  // namespace

TEST(SizeLevels, AreDenseRanksWithTheLargestFirstAndEqualValuesSharing) {
    struct Case {
        std::vector<int> values;
        std::vector<int> levels;
    };
    // In the longest case 1500 gets 0, both 180s get 1 and both 15s get 2: equal values share a
    // level and no level is skipped. An empty list gives an empty one.
    for (const auto& [values, levels] : std::vector<Case>{
             {{5, 3}, {0, 1}},
             {{3, 5}, {1, 0}},
             {{4, 4}, {0, 0}},
             {{180, 15, 1500, 15, 180}, {1, 2, 0, 2, 1}},
             {{-1, 7}, {1, 0}},
             {{}, {}},
         }) {
        EXPECT_THAT(kit::denseRanks(values), ElementsAreArray(levels)) << testing::PrintToString(values);
    }
    const math::Images pictures{picture("melon", "green", 2000), picture("kiwi", "green", 75), picture("x", "red", 75)};
    EXPECT_THAT(kit::sizeLevelsBy(pictures, "weight"), ElementsAre(0, 1, 1));
    // Without the key no picture is larger than another, so all share level 0.
    EXPECT_THAT(kit::sizeLevelsBy(pictures, "hold"), ElementsAre(0, 0, 0)) << "none has the key";
}

TEST(SplitEvenly, SharesOutWithTheFirstKindsTakingTheRest) {
    // 7 is 2 each with 1 over, which goes to the first. With more kinds than things, the last
    // kinds get 0.
    EXPECT_THAT(kit::splitEvenly(7, 3), ElementsAre(3, 2, 2));
    EXPECT_THAT(kit::splitEvenly(2, 1), ElementsAre(2));
    EXPECT_THAT(kit::splitEvenly(2, 4), ElementsAre(1, 1, 0, 0));
    EXPECT_THAT(kit::splitEvenly(0, 2), ElementsAre(0, 0));
    for (int total = 0; total <= 30; ++total) {
        for (int kinds = 1; kinds <= 6; ++kinds) {
            const kit::Numbers shares = kit::splitEvenly(total, kinds);
            EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), total);
            // Adding up to the total is not enough, as 7, 0, 0 would do that too; no two shares
            // may differ by more than 1.
            EXPECT_LE(std::ranges::max(shares) - std::ranges::min(shares), 1);
        }
    }
    EXPECT_THROW(kit::splitEvenly(2, 0), math::SetupError) << "no kinds divides by nothing";
    EXPECT_THROW(kit::splitEvenly(-1, 2), math::SetupError);
}

TEST(PictureKeys, AWordForNoneIsNoKeyAndAnyOtherWordIsAKeyCheckedForTypos) {
    const Json options = Json::fromText(R"({"same": "color", "none": "none", "sums": "make_sum", "typo": "colour"})");
    // The list gathers words over calls, so entries of an earlier test would break the exact
    // comparisons below.
    kit::clearUnknownWords();
    // The second argument is the fallback for an option that is absent: "none" then means no key,
    // and "id" is taken as the key.
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "none", "same"), "color");
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "none", "none"), std::nullopt);
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "none", "missing"), std::nullopt);
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "id", "missing"), "id");
    // An option's own word stands for none in its place, and "none" is then a key like any other.
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "id", "sums", "make_sum"), std::nullopt);
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "id", "none", "make_sum"), "none");
    EXPECT_THAT(kit::unknownWords(), testing::IsEmpty());
    // The unknown word is still returned as the key; the only trace is its note, made of the
    // option and the word.
    EXPECT_EQ(kit::readPictureKeyIfAny(options, "none", "typo"), "colour");
    EXPECT_THAT(kit::unknownWords(), ElementsAre("typo: colour"));
}

TEST(ComparisonKeys, AnOptionNamesItsKeyExactlyAndAnyOtherNameComparesThePicturesThemselves) {
    const Json options =
        Json::fromText(R"({"a": "weight", "b": "name_1", "c": "Color", "d": "", "e": "colour", "f": "character"})");
    kit::clearUnknownWords();
    // The option "missing" is not in the JSON, so the fallback "height" decides.
    const std::pair<const char*, Key> cases[]{{"a", Key::weight}, {"b", Key::name}, {"missing", Key::height}};
    for (const auto& [option, key] : cases) EXPECT_EQ(kit::readKey(options, "height", option), key) << option;
    EXPECT_EQ(kit::readKey(options, "none", "missing"), Key::id);
    EXPECT_THAT(kit::unknownWords(), testing::IsEmpty());
    // "character" names no key that an activity may ask for.
    for (const char* option : {"c", "d", "e", "f"}) {
        EXPECT_EQ(kit::readKey(options, "height", option), Key::id) << option;
    }
    EXPECT_THAT(kit::unknownWords(), ElementsAre("c: Color", "d: ", "e: colour", "f: character"));
}

TEST(PictureKeys, PicturesAreAlikeInTheirIdTheirTextOrTheirNumber) {
    const math::ImageRef& melon = fruits[0];
    const math::ImageRef& kiwi = fruits[1];
    const math::ImageRef& plum = fruits[3];
    EXPECT_TRUE(kit::alikeIn(*melon, *kiwi, "color"));
    EXPECT_FALSE(kit::alikeIn(*melon, *kiwi, "weight"));
    EXPECT_TRUE(kit::alikeIn(*kiwi, *plum, "weight"));
    EXPECT_FALSE(kit::alikeIn(*melon, *kiwi, "id"));
    // The clone is another object, so this holds only if ids are compared and not pointers.
    EXPECT_TRUE(kit::alikeIn(*melon, *melon->clone(), "id"));
}

TEST(StaticValue, IsTheFirstPicturesTextOrNumber) {
    const math::Images group{picture("kiwi", "green", 75), picture("apple", "red", 180)};
    // The kiwi comes first and decides alone; the red apple of 180 plays no part.
    EXPECT_EQ(kit::staticValueOf(group, "color"), kqdata::Value(std::string("green")));
    EXPECT_EQ(kit::staticValueOf(group, "weight"), kqdata::Value(75));
    // A key that the first picture lacks gives the number -1, while a group without a first
    // picture is an error.
    EXPECT_EQ(kit::staticValueOf(group, "length"), kqdata::Value(-1));
    EXPECT_THROW(kit::staticValueOf({}, "color"), math::SetupError);

    kqdata::ActivityData data({picture("a", "red", 1), picture("b", "green", 2), picture("c", "red", 3)});
    // The held value is taken from "d", which is not in the data itself. Slot 0 then yields the
    // pictures of the data that share its red, "a" and "c".
    kit::holdValueOf(data, {picture("d", "red", 9)}, "color");
    const math::Images reds = data.getImagesStaticValue(0);
    ASSERT_EQ(reds.size(), 2U);
    for (const math::ImageRef& red : reds) EXPECT_EQ(red->getText("color"), "red");
}

TEST(Fit, ReadsTheSideThatIsKept) {
    // The word must match exactly: "Height" with a capital keeps no side, just like an absent
    // option.
    for (const auto& [text, fit] : std::vector<std::pair<const char*, kit::Fit>>{
             {R"({"fit_size": "width"})", kit::Fit::width},
             {R"({"fit_size": "height"})", kit::Fit::height},
             {R"({"fit_size": "Height"})", kit::Fit::none},
             {R"({})", kit::Fit::none},
         }) {
        EXPECT_EQ(kit::readFit(Json::fromText(text), "fit_size"), fit) << text;
    }
}

TEST(PairStatement, HoldsOrFailsAsDrawnForEveryRelationAndKey) {
    engine::Driver driver;
    // One picture is enough for size, so there the difference must come from how large the two are
    // drawn and not from the pictures.
    const std::pair<Key, math::Images> cases[]{
        {Key::size, fruits}, {Key::size, {fruits[0]}}, {Key::weight, fruits}, {Key::color, fruits}, {Key::id, fruits}};
    for (const auto& [key, candidates] : cases) {
        for (const Relation relation : {Relation::equal, Relation::different, Relation::less, Relation::more}) {
            // Colours have no order, so less and more are not asked of them.
            if (key == Key::color && (relation == Relation::less || relation == Relation::more)) continue;
            for (const bool holding : {true, false}) {
                for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                    // A new seed for each round gives 40 repeatable draws per case.
                    engine::seedRandom(seed);
                    const kit::Pair pair = kit::drawPair(candidates, relation, key, holding);
                    ASSERT_EQ(kit::holds(relation, pair, key), holding)
                        << "key " << static_cast<int>(key) << ", relation " << static_cast<int>(relation);
                    // Less and more always have a smaller one, which the name buttons ask for.
                    if (relation == Relation::less || relation == Relation::more) {
                        EXPECT_FALSE(kit::holds(Relation::equal, pair, key));
                    }
                    // What the child sees must say the same: the heavier is drawn larger, never smaller.
                    if (key == Key::weight) {
                        // Level 0 is the largest, so the heavier picture has the lower level.
                        // Melon against kiwi gives 2000 - 75 = 1925, and melon's level must be
                        // below kiwi's. At equal weights the first level must not be the lower
                        // one.
                        const int heavier = pair.pictures[0]->getComparisonValue("weight") -
                                            pair.pictures[1]->getComparisonValue("weight");
                        EXPECT_EQ(heavier > 0, pair.levels[0] < pair.levels[1]);
                    }
                }
            }
        }
    }
}

TEST(PairStatement, RefusesPicturesThatCannotDifferInsteadOfClaimingADifference) {
    engine::Driver driver;
    // Two objects, but with the same id and weight, so no key tells them apart.
    const math::Images copies{fruits[1], fruits[1]->clone()};
    const math::Images sameWeight{fruits[1], fruits[3]};
    EXPECT_THROW(kit::drawPair(copies, Relation::more, Key::weight, true), math::SetupError);
    EXPECT_THROW(kit::drawPair(copies, Relation::different, Key::id, true), math::SetupError);
    // A pair of equals would make "less" false as asked, yet it is refused, because less and more
    // need a smaller one.
    EXPECT_THROW(kit::drawPair(sameWeight, Relation::less, Key::weight, false), math::SetupError);
    EXPECT_THROW(kit::drawPair({}, Relation::equal, Key::weight, true), math::SetupError);
    const kit::Pair alike = kit::drawPair(fruits, Relation::equal, Key::weight, true);
    // Only kiwi and plum weigh the same, so the draw has to find these two and not fall back on
    // one picture twice.
    EXPECT_NE(alike.pictures[0], alike.pictures[1]) << "two that weigh the same, when there are two";
    EXPECT_TRUE(kit::holds(Relation::equal, alike, Key::weight));
    // Or one picture twice where the type says so, also where two pictures weigh the same; different is two that differ
    // in the key.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        engine::seedRandom(seed);
        const kit::Pair twice = kit::drawPair(fruits, Relation::equal, Key::weight, true, kit::Alike::onePictureTwice);
        // Kiwi with plum would be equal in weight as well; comparing the references shows that it
        // is one picture.
        EXPECT_EQ(twice.pictures[0], twice.pictures[1]) << "two pictures where one is shown twice";
        // A "different" that is meant to fail is a pair of equals, so the choice of one picture
        // twice applies to it too.
        const kit::Pair notDifferent =
            kit::drawPair(fruits, Relation::different, Key::weight, false, kit::Alike::onePictureTwice);
        EXPECT_EQ(notDifferent.pictures[0], notDifferent.pictures[1]);
        const kit::Pair different = kit::drawPair(fruits, Relation::different, Key::weight, true);
        // Two pictures are not enough here: kiwi with plum has two ids but one weight, and must
        // not be drawn.
        EXPECT_FALSE(kit::alikeIn(*different.pictures[0], *different.pictures[1], "weight"));
    }
}
