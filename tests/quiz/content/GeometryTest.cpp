#include <gmock/gmock.h>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Texture.h"
#include "quiz/content/geometry/RandomUtils.h"
#include "quiz/content/geometry/Shape2DHitUtility.h"
#include "quiz/content/geometry/TexturedSpline.h"

namespace {

using namespace engine;
using Hit = Shape2DHitUtility;

float smallestDistance(const std::vector<Vec2>& points) {
    float smallest = 1e9;
    for (auto a = points.begin(); a != points.end(); ++a) {
        for (auto b = points.begin(); b != a; ++b) smallest = std::min(smallest, a->distanceTo(*b));
    }
    return smallest;
}

TEST(Placement, GivesEveryItemAPlaceOfItsOwnInsideTheArea) {
    const Size item{100, 100};
    for (const auto& [count, area, apart] : {std::tuple{1, Size{500, 300}, 0},
                                             {7, {600, 400}, 99},
                                             {20, {400, 300}, 30},
                                             {3, {500, 80}, 99},
                                             {4, {90, 90}, 20}}) {
        for (int seed = 0; seed < 10; ++seed) {
            seedRandom(seed);
            math::random::RandomUtils placer;
            placer.setup(count, item, area);
            const std::vector<Vec2> points = placer.getResult();
            ASSERT_EQ(std::ssize(points), count);
            EXPECT_GE(smallestDistance(points), apart);
            for (const Vec2 point : points) EXPECT_TRUE(Rect({}, area).contains(point));
        }
    }
}

TEST(Placement, NoItemCoversAnotherAndAllLieInsideTheArea) {
    constexpr float slack = 0.01f;
    // Plates of up to ten pictures as the groups give them on a 4:3, a 16:9 and a 21:9 screen, the same too full
    // for the pictures' size, a picture wider than high, and a strip.
    for (const auto& [item, area] : {std::pair{Size{60, 60}, Size{235, 210}},
                                     {{70, 70}, {300, 260}},
                                     {{90, 90}, {620, 300}},
                                     {{120, 120}, {235, 210}},
                                     {{90, 50}, {400, 200}},
                                     {{80, 80}, {900, 90}}}) {
        for (int count = 1; count <= 10; ++count) {
            for (int seed = 0; seed < 50; ++seed) {
                seedRandom(seed);
                math::random::RandomUtils placer;
                placer.setup(count, item, area);
                const std::vector<Vec2> points = placer.getResult();
                const Size size = placer.getItemSize();
                ASSERT_EQ(std::ssize(points), count);
                ASSERT_LE(size.width, item.width);
                ASSERT_FLOAT_EQ(size.width / item.width, size.height / item.height);
                for (auto a = points.begin(); a != points.end(); ++a) {
                    EXPECT_TRUE(Rect({}, area).inset(-slack).contains(Rect::around(*a, size)));
                    for (auto b = points.begin(); b != a; ++b) {
                        EXPECT_TRUE(std::abs(a->x - b->x) >= size.width - slack ||
                                    std::abs(a->y - b->y) >= size.height - slack)
                            << count << " items of " << item.width << " in " << area.width << "x" << area.height;
                    }
                }
            }
        }
    }
    // Where there is room, the pictures keep their size.
    math::random::RandomUtils placer;
    placer.setup(4, {60, 60}, {235, 210});
    EXPECT_EQ(placer.getItemSize(), (Size{60, 60}));
}

TEST(Placement, AnAddedItemPushesItsNeighboursAway) {
    for (const Vec2 drop : {Vec2{200, 200}, {60, 60}, {-50, 900}}) {
        math::random::RandomUtils placer;
        placer.add(drop, {{200, 200}, {300, 200}, {50, 50}, {60, 340}}, {100, 100}, {600, 400});
        EXPECT_GE(smallestDistance(placer.getResult()), 100);
    }
}

TEST(HitTests, BordersHitAndHollowsMiss) {
    const std::vector<Vec2> cup{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    using enum Hit::Where;
    for (const auto& [point, where] : {std::pair{Vec2{5, 10}, Inside},
                                       {{25, 15}, Inside},
                                       {{15, 15}, Outside},
                                       {{15, 20}, Outside},
                                       {{-5, 10}, Outside},
                                       {{15, 10}, Border},
                                       {{30, 5}, Border},
                                       {{0, 0}, Border}}) {
        EXPECT_EQ(Hit::PointInPolygon(point, cup), where) << point.x << ", " << point.y;
    }
    EXPECT_TRUE(Hit::tapsOnTriangle2D({0, 0}, {10, 0}, {0, 10}, {5, 5}));
    EXPECT_FALSE(Hit::tapsOnTriangle2D({0, 0}, {10, 0}, {0, 10}, {6, 5}));
    EXPECT_TRUE(Hit::tapsOnElipse2D({1, 1}, 10, 2, {11, 1}));
    EXPECT_FALSE(Hit::tapsOnElipse2D({1, 1}, 10, 2, {1, 4}));
}

TEST(HitTests, APictureIsHitOnlyWhereItCanBeSeen) {
    Bitmap picture(2, 2, Color{255, 0, 0, 0});
    picture.setPixel(0, 1, colors::black);
    for (const auto& [point, hit] : {std::pair{Vec2{0.5, 0.5}, true},
                                     {{0, 0}, true},
                                     {{0.5, 1.5}, false},
                                     {{2.5, 0.5}, false},
                                     {{-0.5, 0.5}, false},
                                     {{0.5, -1.5}, false}}) {
        EXPECT_EQ(Hit::tapsOnNonTransparent(point, picture), hit) << point.x << ", " << point.y;
    }
}

TEST(TexturedSpline, RepeatsItsTextureAWholeNumberOfTimes) {
    Driver driver;
    const TextureRef texture = Texture::fromBitmap(Bitmap(96, 64));
    const std::vector<Vec2> line{{0, 0}, {100, 0}, {300, 0}, {400, 0}};
    TexturedSpline* road = TexturedSpline::create(line, 20, texture);

    EXPECT_EQ(road->buildGeometry().size(), 61u);
    EXPECT_EQ(road->buildGeometry().back().along, 4);
    EXPECT_EQ(road->getContentSize(), Size(400, 64));
    road->setStrokeScale(2);
    EXPECT_EQ(road->buildGeometry().back().along, 2);
    EXPECT_EQ(road->getContentSize().height, 128);
    road->setIsTextureRepeated(false);
    EXPECT_EQ(road->buildGeometry().back().along, 1);
    EXPECT_EQ(TexturedSpline::create({{0, 0}, {1, 1}, {2, 2}}, 20, texture), nullptr);
}

}  // namespace
