/*
 * Checks how the kit turns pictures into the things on screen, orders and picks pictures, and
 * fills the open parts of a question. The tests build their own pictures and compare mostly by id,
 * so an expected order reads as a list of words.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Image.h"
#include "quiz/kit/Things.h"
#include "tests/quiz/framework/QuizFixture.h"

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

// Makes a picture whose id is also its "name_1" text. They all share one background path, so tests
// must tell them apart by id or by pointer, not by what is drawn.
math::ImageRef picture(std::string id, int role) {
    auto item = std::make_shared<math::resource::Image>();
    item->id = std::move(id);
    item->path = Math_Quiz::answerSquareBG()->path;
    item->addProperty("name_1", item->id);
    item->addComparison("role", role);
    return item;
}

std::vector<std::string> idsOf(const kit::Quiz::Objects& things) {
    std::vector<std::string> ids;
    for (const Math_Object* thing : things) ids.push_back(thing->getImageSource()->id);
    return ids;
}

// Each entry is dereferenced, so a list with a null picture, such as firstOfEachSet can return,
// must not be passed here.
std::vector<std::string> idsOf(const math::Images& pictures) {
    std::vector<std::string> ids;
    for (const math::ImageRef& each : pictures) ids.push_back(each->id);
    return ids;
}

using Things = BlocksFixture;

TEST_F(Things, AGroupHasSoManyOfEachKindInTheirOrderOrMixed) {
    const math::Images kinds{picture("hen", 0), picture("egg", 1), picture("nest", 2)};
    const auto pictureOf = [&](int kind) { return kinds[kind]; };
    // A count of zero adds nothing: two hens, no egg, one nest.
    EXPECT_THAT(idsOf(kit::createKinds({2, 0, 1}, pictureOf, {60, 60}, Permission::tap, false)),
                ElementsAre("hen", "hen", "nest"));
    const std::vector<std::string> inOrder{"hen", "egg", "egg", "egg", "nest", "nest"};
    bool mixed = false;
    // A shuffle may by chance give back the sorted order, which is one of 60 for counts of 1, 3
    // and 2, so further seeds are tried until one differs. The counts are checked on each try.
    for (std::uint32_t seed = 1; seed <= 10 && !mixed; ++seed) {
        engine::seedRandom(seed);
        const std::vector<std::string> ids =
            idsOf(kit::createKinds({1, 3, 2}, pictureOf, {60, 60}, Permission::tap, true));
        EXPECT_THAT(ids, UnorderedElementsAreArray(inOrder));
        mixed = ids != inOrder;
    }
    EXPECT_TRUE(mixed) << "mixed things come in another order";
}

TEST_F(Things, AThingIsDrawnAtItsLevelOnTheFloorOfItsBoxOrShowsATextInstead) {
    const math::ImageRef hen = picture("hen", 0);
    const kit::ThingLook look{.size = {100, 100}, .onFloor = true};
    const Math_Object* big = kit::createThing(0, Permission::drag, hen, look, kit::bigLevel, 0);
    const Math_Object* small = kit::createThing(1, Permission::drag, hen, look, kit::smallLevel, 0);
    EXPECT_EQ(small->getContentSize(), big->getContentSize()) << "one box for every level";
    const engine::ImageView* smallPicture = small->getImage();
    EXPECT_LT(smallPicture->getContentSize().height, big->getImage()->getContentSize().height);
    // The position is the picture's centre, so a height of half its own puts its lower edge at 0,
    // the floor of the box.
    EXPECT_NEAR(smallPicture->getPosition().y, smallPicture->getContentSize().height / 2, 0.5f)
        << "the smaller picture stands on the floor";

    // With no level and with "name_1" to show, the picture is hidden and the item's text "hen"
    // appears with a capital.
    const Math_Object* named =
        kit::createThing(2, Permission::tap, hen, {.size = {100, 100}, .shown = "name_1"}, std::nullopt, 0);
    EXPECT_FALSE(named->getImage()->isVisible());
    EXPECT_EQ(named->getValueText(), "Hen");
}

TEST_F(Things, RolesComeInTheirOrderAndAlikeRolesKeepTheirs) {
    // The sort must be stable: hen stays before cock and egg before chick, as they were given.
    EXPECT_THAT(idsOf(kit::byRole({picture("egg", 1), picture("hen", 0), picture("chick", 1), picture("cock", 0)})),
                ElementsAre("hen", "cock", "egg", "chick"));
}

TEST_F(Things, EachSetIsKnownByItsFirstPictureAndAnEmptyOrMissingSetByNone) {
    const math::Images pictures{picture("hen", 0), picture("hen", 0), picture("egg", 1)};
    // The sizes cut the list in turn: 2 takes both hens, 0 takes nothing, 1 takes the egg, and 3
    // starts past the end and gives null. The hens are separate objects, so this also proves that
    // the first is returned.
    EXPECT_THAT(kit::firstOfEachSet(pictures, {2, 0, 1, 3}), ElementsAre(pictures[0], nullptr, pictures[2], nullptr));
}

TEST_F(Things, AnOpenPartTakesTheTextsGivenForItsKeyOrElseTheItemsTexts) {
    using math::question::Structure;
    using math::resource::Text;
    math::question::QuestionStore question;
    question.pushData({.parts = {{.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "name_n"},
                                 {.text = Text{" in "}},
                                 {.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "group_name"}},
                       .ending = "?"});
    // Only "group_name" is given a text here, so "name_n" falls back to the item for the number 2,
    // which becomes "Two" at the start of the sentence.
    kit::fillOpenParts(question, Math_Quiz::getNumbers(2, 2), {{"group_name", {Text{"the red box"}}}});
    EXPECT_EQ(question.getQuestionTextValue(), "Two in the red box?");
}

}  // namespace
