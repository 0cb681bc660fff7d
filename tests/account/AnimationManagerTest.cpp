#include <gtest/gtest.h>

#include "account/signin/AnimationEffects.h"
#include "engine/Driver.h"
#include "engine/Stage.h"

namespace {

using namespace engine;
using namespace AnimationManager;

class AnimationManagerTest : public testing::Test {
protected:
    Node* node(Vec2 at = {300, 200}) {
        Node* made = driver.show(make<Node>());
        made->setPosition(at);
        return made;
    }
    static Vec2 round(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }

    Driver driver;
    const Size screen = visibleSize();
    int calls = 0;
    const Callback count = [this] { ++calls; };
};

TEST_F(AnimationManagerTest, ASlideStartsOrEndsOneScreenAwayAndThenCallsBack) {
    struct Case {
        Direction direction;
        Vec2 start;
        Vec2 slidOut;
    };
    const Vec2 place{300, 200};
    for (const Case& each :
         std::vector<Case>{{Direction::TO_LEFT, {300 + screen.width, 200}, {300 - screen.width, 200}},
                           {Direction::TO_RIGHT, {300 - screen.width, 200}, {300 + screen.width, 200}},
                           {Direction::TO_TOP, {300, 200 - screen.height}, {300, 200 + screen.height}},
                           {Direction::TO_BOTTOM, {300, 200 + screen.height}, {300, 200 - screen.height}}}) {
        calls = 0;
        Node* in = node(place);
        transitionSlideIn(each.direction, 0.5f, *in, count);
        EXPECT_EQ(in->getPosition(), each.start);
        driver.wait(0.45f);
        EXPECT_EQ(calls, 0);
        driver.wait(0.1f);
        EXPECT_EQ(round(in->getPosition()), place);
        EXPECT_EQ(calls, 1);

        Node* out = node(place);
        transitionSlideOut(each.direction, 0.5f, *out, count);
        driver.wait(0.55f);
        EXPECT_EQ(round(out->getPosition()), each.slidOut);
        EXPECT_EQ(calls, 2);
    }
}

TEST_F(AnimationManagerTest, GroupsSetOffByTheirStaggerAndTheLastEntryCallsBack) {
    Node* first = node();
    Node* second = node();
    Node* third = node();
    transitionSlideIn(Direction::TO_LEFT, 0.25f, std::vector<Group>{{{first}, 0.1f}, {{second, nullptr, third}, 0.1f}},
                      count);
    const float start = 300 + screen.width;
    driver.wait(0.05f);
    EXPECT_LT(first->getX(), start);
    EXPECT_EQ(second->getX(), start);
    driver.wait(0.1f);
    EXPECT_LT(second->getX(), start);
    EXPECT_LT(third->getX(), start);
    driver.wait(0.13f);
    EXPECT_EQ(calls, 0);
    driver.wait(0.07f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(round(third->getPosition()), (Vec2{300, 200}));

    // Factor 0 moves every group at once.
    transitionSlideOut(Direction::TO_TOP, 0.25f, std::vector<Group>{{{first}, 0}, {{second}, 0}});
    driver.wait(0.1f);
    EXPECT_NEAR(first->getY(), second->getY(), 0.01f);
    EXPECT_GT(first->getY(), 200);

    // Null at the end of the last group, or an empty last group, leaves the callback out.
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{{{first, nullptr}, 0}}, count);
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{{{first}, 0}, {{}, 0}}, count);
    driver.wait(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationManagerTest, AnEmptyListOfGroupsCallsBackAtOnce) {
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    transitionSlideOut(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    EXPECT_EQ(calls, 2);
}

}  // namespace
