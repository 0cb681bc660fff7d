/*
 * Draws pictures and numbers from small pools and checks which come, in what order, and when a
 * request has to fail with SetupError. Most tests start from the same eight pictures and make
 * several requests of one ActivityData, so what an earlier call used up decides what a later one
 * gets. A pool that runs out is refilled by itself, or on request. The last test goes through
 * LessonData, which hands out such pools by activity and type.
 */
#include "quiz/content/model/ActivityData.h"

#include <gmock/gmock.h>

#include <set>

#include "data/RunActivity.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/LessonData.h"
#include "quiz/content/model/ResHelper.h"

namespace {

using namespace kqdata;
using math::Images;
using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;
using testing::UnorderedElementsAre;

/// Only the cars are a large group, and only the hats have a white one.
ActivityData things() {
    Images pictures;
    for (const auto& [name, color] : {std::pair{"car", "red"},
                                      {"car", "red"},
                                      {"car", "blue"},
                                      {"car", "green"},
                                      {"hat", "red"},
                                      {"hat", "white"},
                                      {"cup", "blue"},
                                      {"pen", "green"}}) {
        // The name is the number of pictures so far, which gives the ids "0" to "7" in the order
        // of the table. The first test relies on that order.
        pictures.push_back(math::resource::ResHelper::createImage(std::to_string(pictures.size())));
        pictures.back()->addProperty("name_1", name);
        pictures.back()->addProperty("color", color);
    }
    return ActivityData(pictures);
}

std::vector<std::string> textsOf(const Images& pictures, std::string_view key = "name_1") {
    std::vector<std::string> texts;
    // The id is a field of the picture and not one of the properties added above, so it is read
    // directly.
    for (const auto& picture : pictures) texts.push_back(key == "id" ? picture->id : picture->getText(key));
    return texts;
}

std::set<std::string> distinct(const Images& pictures, std::string_view key) {
    const auto texts = textsOf(pictures, key);
    return {texts.begin(), texts.end()};
}

TEST(ActivityData, HandsOutEveryPictureBeforeAnyComesAgain) {
    ActivityData data = things();
    data.setGetSequenceImage(true);
    EXPECT_THAT(textsOf(data.getImages(3), "id"), ElementsAre("0", "1", "2"));
    EXPECT_THAT(textsOf(data.getImages(3), "id"), ElementsAre("3", "4", "5"));
    // Six of the eight are used by now and only "6" and "7" are left, so the pool has to be
    // refilled in the middle of this request. Even so, no picture may come twice within it.
    EXPECT_THAT(distinct(data.getImages(8), "id"), SizeIs(8));

    // Each id belongs to one picture, so four with the same id can only be made by copying. The
    // set below compares pointers: the copies must be four objects, not one handed out four times.
    const Images copies = data.getImages(4, "id");
    EXPECT_THAT(distinct(copies, "id"), SizeIs(1));
    EXPECT_THAT(std::set(copies.begin(), copies.end()), SizeIs(4));
}

TEST(ActivityData, MeetsEveryGroupedRequestThatCanBeMet) {
    ActivityData data = things();
    // The draws are random, so a hundred seeds are tried. The pool is not renewed between them, so
    // requests must also succeed from whatever the last round left.
    for (int seed = 0; seed < 100; ++seed) {
        engine::seedRandom(seed);
        EXPECT_THAT(textsOf(data.getImages(4, "name_1")), ElementsAre("car", "car", "car", "car"));
        EXPECT_THAT(textsOf(data.getImages(0, "name_1", White::With), "color"), ElementsAre("red", "white"));
        // Only the cars number three or more, so they must be kept for the second group. The hats
        // are then the one name left with two pictures; taking cars for the first group would make
        // the request fail.
        EXPECT_THAT(textsOf(data.getImages(std::vector{2, 3}, "name_1")),
                    ElementsAre("hat", "hat", "car", "car", "car"));
        // The white one comes on top of the count: asking for one gives two pictures, the white
        // one last.
        EXPECT_THAT(textsOf(data.getImages(std::vector{1}, "name_1", White::With), "color"),
                    ElementsAre("red", "white"));
        // Here the groups share the name and differ in colour. Red cars are the only pair alike in
        // both, which leaves the blue or the green car as the single one.
        EXPECT_THAT(textsOf(data.getImagesFilter({1, 2}, "name_1", "color"), "color"),
                    ElementsAre(AnyOf("blue", "green"), "red", "red"));
        EXPECT_THAT(textsOf(data.getImages(2, 1, "name_1", {"color"}, Clones::Forbidden), "color"),
                    ElementsAre("red", "red", AnyOf("blue", "green")));
        EXPECT_THAT(textsOf(data.getImages(3, "color", Value("red"))), UnorderedElementsAre("car", "car", "hat"));

        // No name has five pictures of one colour, so the first five need clones. The sixth has
        // the same name and another colour.
        const Images cloned = data.getImages(5, 1, "name_1", {"color"}, Clones::Allowed);
        EXPECT_THAT(distinct(Images(cloned.begin(), cloned.end() - 1), "color"), SizeIs(1));
        EXPECT_NE(cloned.front()->getText("color"), cloned.back()->getText("color"));
    }
}

TEST(ActivityData, FailsTheSetUpForWhatCannotBeHad) {
    // Each request goes just past what things() holds: nine pictures of eight, five of a name that
    // has four, two hats besides the white one where there is only one. Others contradict
    // themselves, such as a picture with the same name and yet another name, or ask before a
    // static value or a range of numbers is set.
    const std::function<void(ActivityData&)> requests[] = {
        [](auto& data) { data.getImages(9); },
        [](auto& data) { data.getImages(5, "name_1"); },
        [](auto& data) { data.getImages(2, "name_1", White::With); },
        [](auto& data) {
            // Two names with three pictures each are needed, and only the cars have that many.
            data.getImages(std::vector{3, 3}, "name_1");
        },
        [](auto& data) { data.getImages(1, 1, "name_1", {"name_1"}, Clones::Allowed); },
        [](auto& data) { data.getImages(1, "color", Value("pink")); },
        [](auto& data) {
            data.getImagesFilter({2, 2}, "name_1", "color");
        },
        [](auto& data) { data.getImagesStaticValue(1); },
        [](auto& data) { data.getNumber(); },
        [](auto& data) { data.setRangeOfData(0, INT_MAX); },
        [](auto&) { ActivityData(Images{}).getImage(); },
        [](auto&) { ActivityData("", "dots"); }};
    for (const auto& request : requests) {
        // A new set for each request, so that none fails merely because of what another used up.
        ActivityData data = things();
        EXPECT_THROW(request(data), math::SetupError) << "request " << &request - requests;
    }
}

TEST(ActivityData, KeepsTheStaticValueApartAcrossRefills) {
    ActivityData data = things();
    data.setStaticValueKey("name_1");
    data.setStaticValue("car");
    EXPECT_EQ(std::tie(data.getStaticValueKey(), data.getStaticValue()), std::tuple("name_1", Value("car")));
    // Four pictures are not cars, and ten rounds draw thirty, so the pool is refilled again and
    // again. No refill may bring the cars back in.
    for (int round = 0; round < 10; ++round) {
        EXPECT_THAT(textsOf(data.getImages(3)), Each(testing::Ne("car")));
        EXPECT_THAT(textsOf(data.getImagesStaticValue(3)), ElementsAre("car", "car", "car"));
    }
}

TEST(ActivityData, DrawsEveryNumberBeforeAnyComesAgain) {
    ActivityData data = things();
    data.setGetSequenceData(true);
    data.setRangeOfData(1, 5);
    // A second range is ignored while one is set: the draws below stay within 1 to 5.
    data.setRangeOfData(10, 20);
    data.setNumberUsedForRandom(3);
    EXPECT_THAT(data.getNumbers(4), ElementsAre(1, 2, 4, 5));
    // The four draws before used up the rest, so the pool starts afresh, and 3, which had only
    // been marked as used, is back.
    EXPECT_THAT(data.getNumbers(5), UnorderedElementsAre(1, 2, 3, 4, 5));

    data.setRangeOfData2nd(7, 8);
    EXPECT_THAT(data.getNumbers2nd(4), UnorderedElementsAre(7, 7, 8, 8));
}

TEST(ActivityData, APoolIsRefilledOrEmptiedOnRequestAndListsWhatIsLeft) {
    ActivityData data = things();
    data.setGetSequenceData(true);
    data.setRangeOfData(1, 5);
    data.setNumberUsed({.value = 2});
    EXPECT_THAT(data.getNumbers(2), ElementsAre(1, 3));
    const auto values = [](const std::vector<Number>& numbers) {
        std::vector<int> found;
        for (const Number& number : numbers) found.push_back(number.value);
        return found;
    };
    EXPECT_THAT(values(data.getUnuseNumber()), ElementsAre(4, 5));
    // This refills at once, although 4 and 5 were still left, and also brings back the 2 that was
    // marked as used.
    data.onOverNumbers();
    EXPECT_THAT(values(data.getUnuseNumber()), UnorderedElementsAre(1, 2, 3, 4, 5));
    // The old range has to be dropped first, or the new one would not take effect.
    data.resetRangeOfData();
    data.setRangeOfData(10, 11);
    EXPECT_THAT(data.getNumbers(2), UnorderedElementsAre(10, 11));

    data.setRangeOfData2nd(7, 9);
    data.setNumberUsed2nd({.value = 8});
    EXPECT_THAT(values(data.getUnuseNumber2nd()), UnorderedElementsAre(7, 9));
    data.onOverNumbers2nd();
    EXPECT_EQ(data.getUnuseNumber2nd().size(), 3u);
    data.resetRangeOfData2nd();
    EXPECT_TRUE(data.getUnuseNumber2nd().empty());
}

TEST(LessonData, ActivitiesShareASetAndTheirPicturesOutliveTheLesson) {
    engine::Driver driver;
    engine::files::createFolders(CommonImage::folderCommon(CommonType::dot));
    engine::files::write(CommonImage::folderCommonJson(CommonType::dot), R"([{"icons": [{}, {}, {}]}])");
    const auto dataOf = [](int id, std::string_view type) {
        kq::db::RunActivity run;
        run.setActivity({.activity_id = id});
        return LessonData::getInstance()->getActivityData(run, type);
    };

    // Three draws give three different pictures, so the activities take from one set and not each
    // from its own. No file is written for "blocks", so its picture comes from what the lesson has
    // already loaded.
    const Images shown{dataOf(1, "dot")->getImage(), dataOf(2, "dot")->getImage(), dataOf(1, "blocks")->getImage()};
    LessonData::getInstance()->reset();
    EXPECT_THAT(textsOf(shown, "id"), UnorderedElementsAre("1", "2", "3"));
    // After the reset nothing is loaded any more, so the same request that succeeded above now
    // fails.
    EXPECT_THROW(dataOf(1, "blocks")->getImage(), math::SetupError);
}

}  // namespace
