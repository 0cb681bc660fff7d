/*
 * Checks the pairs of pictures drawn for a statement such as "the first is heavier", which must be
 * true or false as the caller asks. drawPair picks the pictures and the levels at which they are
 * shown, and holds judges the finished pair by the same relation and key. Candidates that can't
 * make the wanted pair must end in a SetupError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/Image.h"
#include "quiz/kit/PairStatement.h"

using kit::Relation;
using math::comparision::Key;

namespace {

math::ImageRef picture(std::string id, std::string color, int weight) {
    auto item = std::make_shared<math::resource::Image>();
    item->id = std::move(id);
    item->addProperty("color", std::move(color));
    item->addComparision("weight", weight);
    return item;
}

// The kiwi and the plum weigh the same, and there are two green and two red fruits, so both equal
// and different pairs exist for weight and for colour.
const math::Images fruits{picture("melon", "green", 2000), picture("kiwi", "green", 75), picture("cherry", "red", 10),
                          picture("plum", "red", 75)};

}  // namespace

TEST(PairStatement, HoldsOrFailsAsDrawnForEveryRelationAndKey) {
    engine::Driver driver;
    // One picture is enough for size, because a pair can show it at two levels; the other keys
    // compare what the pictures themselves carry.
    const std::pair<Key, math::Images> cases[]{
        {Key::size, fruits}, {Key::size, {fruits[0]}}, {Key::weight, fruits}, {Key::color, fruits}, {Key::id, fruits}};
    for (const auto& [key, candidates] : cases) {
        for (const Relation relation : {Relation::equal, Relation::different, Relation::less, Relation::more}) {
            // Colours can be equal or different but have no order.
            if (key == Key::color && (relation == Relation::less || relation == Relation::more)) continue;
            for (const bool holding : {true, false}) {
                for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                    engine::seedRandom(seed);
                    const kit::Pair pair = kit::drawPair(candidates, relation, key, holding);
                    ASSERT_EQ(kit::holds(relation, pair, key), holding)
                        << "key " << static_cast<int>(key) << ", relation " << static_cast<int>(relation);
                    // Less and more always have a smaller one, which the name buttons ask for.
                    if (relation == Relation::less || relation == Relation::more) {
                        // This covers false statements too: a "less" that fails must be a real
                        // "more", never a tie.
                        EXPECT_FALSE(kit::holds(Relation::equal, pair, key));
                    }
                    // What the child sees must say the same: the heavier is drawn larger, never smaller.
                    if (key == Key::weight) {
                        const int heavier = pair.pictures[0]->getComparisionValue("weight") -
                                            pair.pictures[1]->getComparisionValue("weight");
                        // The lower level is the larger drawing, so the heavier picture needs the
                        // lower level. With equal weights the first level may not be the lower
                        // one.
                        EXPECT_EQ(heavier > 0, pair.levels[0] < pair.levels[1]);
                    }
                }
            }
        }
    }
}

TEST(PairStatement, RefusesPicturesThatCannotDifferInsteadOfClaimingADifference) {
    engine::Driver driver;
    // A clone is another object with the same id, weight and colour, so no relation but equal can
    // hold between the two.
    const math::Images copies{fruits[1], fruits[1]->clone()};
    const math::Images sameWeight{fruits[1], fruits[3]};
    EXPECT_THROW(kit::drawPair(copies, Relation::more, Key::weight, true), math::SetupError);
    EXPECT_THROW(kit::drawPair(copies, Relation::different, Key::id, true), math::SetupError);
    // Even a false "less" needs two different weights, so it is refused here as well.
    EXPECT_THROW(kit::drawPair(sameWeight, Relation::less, Key::weight, false), math::SetupError);
    EXPECT_THROW(kit::drawPair({}, Relation::equal, Key::weight, true), math::SetupError);
    const kit::Pair alike = kit::drawPair(fruits, Relation::equal, Key::weight, true);
    // Compares the pictures' identity: the kiwi and the plum are the only two with one weight, so
    // the same picture must not simply be taken twice.
    EXPECT_NE(alike.pictures[0], alike.pictures[1]) << "two that weigh the same, when there are two";
    EXPECT_TRUE(kit::holds(Relation::equal, alike, Key::weight));
}
