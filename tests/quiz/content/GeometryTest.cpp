/*
 * Checks the placing of items on an area, hit tests on shapes and pictures, and the geometry of a
 * textured curve. Arrangements are drawn at random, so the tests of setup run over fixed seeds and
 * check what must hold for any arrangement, such as the smallest distance between centres. The hit
 * tests use points inside, outside and exactly on a border, and put polygon questions both to a
 * list of corners and to a ring of linked corners.
 */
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

// Compares each pair once, since b runs only over the points before a. With fewer than two points
// the result stays 1e9, so a lower bound on the distance passes for a single item.
float smallestDistance(const std::vector<Vec2>& points) {
    float smallest = 1e9;
    for (auto a = points.begin(); a != points.end(); ++a) {
        for (auto b = points.begin(); b != a; ++b) smallest = std::min(smallest, a->distanceTo(*b));
    }
    return smallest;
}

TEST(Placement, TheItemsKeepTheirDistanceAndTheArrangementIsStretchedOverTheAreaAroundItsMiddle) {
    const Size item{100, 100};
    // Where there is no room at the item's width, the distance is lowered by 5 at a time.
    for (const auto& [count, area, roomy] : {std::tuple{1, Size{500, 300}, true},
                                             {0, {500, 300}, true},
                                             {7, {600, 400}, true},
                                             {20, {400, 300}, false},
                                             {3, {500, 80}, false}}) {
        for (int seed = 0; seed < 10; ++seed) {
            seedRandom(seed);
            math::random::RandomUtils placer;
            placer.setup(count, item, area);
            const std::vector<Vec2> points = placer.getResult();
            // A count of 0 still yields one point, which also keeps points.front() below valid.
            ASSERT_EQ(std::ssize(points), std::max(count, 1));
            const int distance = placer.getMinimumDistance();
            EXPECT_EQ(distance == 100, roomy) << count;
            EXPECT_EQ((100 - distance) % 5, 0);
            EXPECT_GE(smallestDistance(points), static_cast<float>(distance) - 0.01f);
            // No item's round picture covers another's at the size at which they are drawn.
            const Size size = placer.getItemSize();
            EXPECT_EQ(size.width < item.width, !roomy);
            if (size.width > 1) {
                EXPECT_GE(smallestDistance(points), size.width - 0.01f);
            }
            Rect box = Rect::around(points.front(), {});
            for (const Vec2 point : points) box = box.unitedWith(Rect::around(point, {}));
            EXPECT_NEAR(box.center().x, area.width / 2, 0.01f);
            EXPECT_NEAR(box.center().y, area.height / 2, 0.01f);
            // At least half an item from each edge.
            EXPECT_GE(box.minX(), item.width / 2 - 0.01f);
            // The area 80 high is lower than the item, so there the bound is 80 / 2 = 40. The box
            // is centred on 40 as well, which puts all three centres on one line.
            EXPECT_GE(box.minY(), std::min(item.height, area.height) / 2 - 0.01f);
        }
    }
}

TEST(Placement, TheDistanceIsMeasuredInAStraightLineSoNeighboursMayStandAslant) {
    // Crowded, the arrangement packs as round things do: some two stand nearer than the distance both across and up.
    bool aslant = false;
    for (int seed = 0; seed < 10 && !aslant; ++seed) {
        seedRandom(seed);
        math::random::RandomUtils placer;
        placer.setup(12, {100, 100}, {450, 400});
        const std::vector<Vec2> points = placer.getResult();
        const auto distance = static_cast<float>(placer.getMinimumDistance());
        for (auto a = points.begin(); a != points.end(); ++a) {
            for (auto b = points.begin(); b != a; ++b) {
                // Both offsets may be below the distance while the straight line is not: 80 across
                // and 80 up are about 113 apart, enough for a distance of 100.
                aslant |= std::abs(a->x - b->x) < distance && std::abs(a->y - b->y) < distance;
            }
        }
    }
    EXPECT_TRUE(aslant);
}

TEST(Placement, TwoItemsSideBySideSpreadAlongTheMiddleToHalfAStretchedItemFromTheEdges) {
    for (int seed = 0; seed < 10; ++seed) {
        seedRandom(seed);
        math::random::RandomUtils placer;
        placer.setup(2, {100, 100}, {400, 300});
        std::vector<Vec2> points = placer.getResult();
        ASSERT_EQ(points.size(), 2u);
        std::ranges::sort(points, {}, &Vec2::x);
        EXPECT_NEAR(points[0].y, 150, 0.01f);
        EXPECT_NEAR(points[1].y, 150, 0.01f);
        // Apart by d, between the distance and 1.3 times it, and stretched by 400 / (d + 100).
        const float d = 400 * 100 / (2 * points[0].x) - 100;
        // d is worked back from the left centre, which lies half an item, 50, from the edge before
        // the stretch. For d = 100 the stretch is 400 / 200 = 2, so the centres lie at 100 and
        // 300, which is 200 apart.
        EXPECT_GE(d, 100 - 0.01f);
        EXPECT_LE(d, 130 + 0.01f);
        EXPECT_NEAR(points[1].x - points[0].x, d * 400 / (d + 100), 0.01f);
    }
}

TEST(Placement, AnAddedItemPushesItsNeighboursAway) {
    for (const Vec2 drop : {Vec2{200, 200}, {60, 60}, {-50, 900}}) {
        math::random::RandomUtils placer;
        placer.add(drop, {{200, 200}, {300, 200}, {50, 50}, {60, 340}}, {100, 100}, {600, 400});
        EXPECT_GE(smallestDistance(placer.getResult()), 100);
    }
}

TEST(HitTests, BordersHitAndHollowsMiss) {
    // A U of eight corners, whose hollow spans 10 to 20 both across and up. Points at height 10
    // are level with the hollow's floor, so a level line through them runs along an edge; (15, 20)
    // lies between the two rims and is outside.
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
        EXPECT_EQ(Hit::tapsOnPolygon2D(point, cup), where != Outside) << point.x << ", " << point.y;
        // A ring answers the same from whichever corner its walk begins.
        for (VertexPoint corner = *Hit::convertToVertexPoint(cup); const Vec2 expected : cup) {
            // The ring has to step through the corners in the order of the list, so after eight
            // rounds each corner has been the start once.
            ASSERT_EQ(corner.point(), expected);
            EXPECT_EQ(Hit::PointInPolygon(point, corner), where) << point.x << ", " << point.y;
            EXPECT_EQ(Hit::tapsOnPolygon2D(point, corner), where != Outside);
            corner = corner.next();
        }
    }
    const VertexPoint first = *Hit::convertToVertexPoint(cup);
    // The ring is closed: before the first corner comes the last, and a single corner is followed
    // by itself. An empty list gives no ring.
    EXPECT_EQ(first.prev().point(), cup.back());
    EXPECT_EQ(first.prev().next(), first);
    const VertexPoint alone = *Hit::convertToVertexPoint(std::vector<Vec2>{{3, 4}});
    EXPECT_EQ(alone.next(), alone);
    EXPECT_FALSE(Hit::convertToVertexPoint({}));
    EXPECT_FALSE(Hit::tapsOnPolygon2D({0, 0}, {}));
    // The rim counts as a hit: (4, 5) is 3 across and 4 up from (1, 1), exactly 5 away. So does
    // the triangle's slanted side, where x + y = 10.
    EXPECT_TRUE(Hit::tapsOnCircle2D({1, 1}, 5, {4, 5}));
    EXPECT_FALSE(Hit::tapsOnCircle2D({1, 1}, 5, {4.1f, 5}));
    EXPECT_TRUE(Hit::tapsOnTriangle2D({0, 0}, {10, 0}, {0, 10}, {5, 5}));
    EXPECT_FALSE(Hit::tapsOnTriangle2D({0, 0}, {10, 0}, {0, 10}, {6, 5}));
    EXPECT_TRUE(Hit::tapsOnElipse2D({1, 1}, 10, 2, {11, 1}));
    EXPECT_FALSE(Hit::tapsOnElipse2D({1, 1}, 10, 2, {1, 4}));
}

TEST(HitTests, APictureIsHitOnlyWhereItCanBeSeen) {
    Bitmap picture(2, 2, Color{255, 0, 0, 0});
    picture.setPixel(0, 1, colors::black);
    // Points count y upwards and pixel rows count downwards: y = 0.5 falls in row 1, where the
    // black pixel is, and y = 1.5 in row 0, where the fill has colour but no alpha and so misses.
    for (const auto& [point, hit] : {std::pair{Vec2{0.5, 0.5}, true},
                                     {{0, 0}, true},
                                     {{0.5, 1.5}, false},
                                     {{2.5, 0.5}, false},
                                     {{-0.5, 0.5}, false},
                                     {{0.5, -1.5}, false}}) {
        EXPECT_EQ(Hit::tapsOnNonTransparent(point, picture), hit) << point.x << ", " << point.y;
    }
    for (const auto& [pixel, isZero] : {std::pair{Color{0, 0, 0, 0}, true},
                                        {Color{1, 0, 0, 0}, false},
                                        {Color{0, 0, 0, 1}, false},
                                        {Color{0, 0, 255, 0}, false}}) {
        EXPECT_EQ(Hit::isZeroPixel(pixel), isZero) << int{pixel.r} << " " << int{pixel.b} << " " << int{pixel.a};
    }
}

TEST(TexturedSpline, RepeatsItsTextureAWholeNumberOfTimes) {
    Driver driver;
    const TextureRef texture = Texture::fromBitmap(Bitmap(96, 64));
    const std::vector<Vec2> line{{0, 0}, {100, 0}, {300, 0}, {400, 0}};
    TexturedSpline* road = TexturedSpline::create(line, 20, texture);

    // Three spans between four points, 20 steps each, and one closing point make 61. The texture
    // is 96 wide, so 400 / 96 = 4.17 becomes 4 repeats; at twice the stroke scale 400 / 192 gives
    // 2.
    EXPECT_EQ(road->buildGeometry().size(), 61u);
    EXPECT_EQ(road->buildGeometry().back().along, 4);
    EXPECT_EQ(road->getContentSize(), Size(400, 64));
    EXPECT_FLOAT_EQ(road->getStrokeScale(), 1);
    EXPECT_TRUE(road->getIsTextureRepeated());
    road->setStrokeScale(2);
    EXPECT_FLOAT_EQ(road->getStrokeScale(), 2);
    EXPECT_EQ(road->buildGeometry().back().along, 2);
    EXPECT_EQ(road->getContentSize().height, 128);
    road->setIsTextureRepeated(false);
    EXPECT_FALSE(road->getIsTextureRepeated());
    EXPECT_EQ(road->buildGeometry().back().along, 1);
    EXPECT_EQ(TexturedSpline::create({{0, 0}, {1, 1}, {2, 2}}, 20, texture), nullptr);
}

}  // namespace
