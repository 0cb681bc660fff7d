#include <gtest/gtest.h>

#include "account/signin/AnimationEffects.h"
#include "engine/Driver.h"
#include "engine/Stage.h"
#include "engine/widgets/Button.h"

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

TEST_F(AnimationManagerTest, EmptyListsCallBackAtOnceExceptTheListSlides) {
    const Nodes none;
    transitionSlideIn(Direction::TO_LEFT, 0.1f, none, count);
    transitionSlideOut(Direction::TO_LEFT, 0.1f, none, count);
    EXPECT_EQ(calls, 0);
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    transitionSlideOut(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    fadeInEffect(none, count, 0.1f);
    zoomInZoomOutEffect(none, count, 0.1f);
    fadeInAndZoomInEffectForNodes(none, 0.1f, 0.1f, count);
    EXPECT_EQ(calls, 5);
}

TEST_F(AnimationManagerTest, AFadingButtonTakesNoTouchesUntilAfterTheCallback) {
    auto* button = driver.show(make<Button>());
    button->setOpacity(200);
    bool enabledInCallback = true;
    fadeInEffect(
        *button, [&] { enabledInCallback = button->isEnabled(); }, 0.5f);
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_FALSE(button->isEnabled());
    driver.wait(0.55f);
    EXPECT_FALSE(enabledInCallback);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getOpacity(), 200);
}

TEST_F(AnimationManagerTest, EffectsEndWhereTheyShouldWhenTheyShould) {
    struct Case {
        const char* name;
        std::function<void(Node&)> start;
        float seconds;
        std::function<void(const Node&)> check;
    };
    const std::vector<Case> cases{
        {"zoom in", [&](Node& n) { zoomInEffect(n, count); }, 0.425f,
         [](const Node& n) { EXPECT_TRUE(n.isVisible() && n.getScale() == 1.5f); }},
        {"zoom out", [&](Node& n) { zoomOutEffect(n, count); }, 0.3f,
         [](const Node& n) { EXPECT_EQ(n.getScale(), 0); }},
        {"move left", [&](Node& n) { moveLeftEffect(n, count, 1); }, 1.3f,
         [&](const Node& n) { EXPECT_NEAR(n.getX(), 300 - 0.9f * screen.width, 0.5f); }},
        {"pulse twice", [&](Node& n) { zoomInZoomOutEffect(n, count, 0.4f); }, 0.4f,
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getScale(), 1.5f); }},
        {"popup shows", [&](Node& n) { popupCustomAnimation(n, ActionType::SHOW, 0.3f, count); }, 0.3f,
         [](const Node& n) { EXPECT_TRUE(n.getRotation() == 0 && n.getOpacity() == 255); }},
        {"popup hides", [&](Node& n) { popupCustomAnimation(n, ActionType::HIDE, 0.3f, count); }, 0.3f,
         [](const Node& n) { EXPECT_TRUE(n.getRotation() == -180 && n.getScale() == 0); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        calls = 0;
        Node* target = node();
        target->setScale(1.5f);
        each.start(*target);
        driver.wait(each.seconds - 0.05f);
        EXPECT_EQ(calls, 0);
        driver.wait(0.06f);
        EXPECT_EQ(calls, 1);
        each.check(*target);
    }
}

TEST_F(AnimationManagerTest, NodesFadeAndGrowInTurnAndTheLastCallsBack) {
    Node* first = node();
    Node* second = node();
    Node* plate = make<Node>();
    plate->setName("lang_bg");
    second->addChild(plate);
    fadeInAndZoomInEffectForNodes({first, second}, 0.2f, 1, count);
    EXPECT_EQ(plate->getZ(), 100);
    EXPECT_EQ(second->getScale(), 0.5f);
    driver.wait(0.75f);
    EXPECT_EQ(first->getScale(), 1);
    EXPECT_EQ(second->getOpacity(), 0);
    driver.wait(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->getScale(), 1);
    EXPECT_EQ(second->getOpacity(), 255);
}

TEST_F(AnimationManagerTest, TilesAppearByTheirPlaceInTheGridAndOnlyTheLastCallsBack) {
    struct Case {
        void (*reveal)(const Tile&);
        int rows, columns;
        std::vector<std::pair<int, int>> cells;
        std::vector<float> delays;
    };
    const std::vector<Case> cases{
        {tilesShowingActionFadeFromRightToLeft, 1, 4, {{1, 4}, {1, 3}, {1, 1}}, {0, 0.125f, 0.375f}},
        {tilesShowingActionFadeFromTopAndBottomToCenter,
         5,
         1,
         {{1, 1}, {5, 1}, {2, 1}, {4, 1}, {3, 1}},
         {0.2f, 0.2f, 0.4f, 0.4f, 0.6f}},
        {tilesShowingActionDisplayFromTopToBottom, 4, 2, {{4, 2}, {1, 1}}, {0.5f, 0.125f}},
        {tilesShowingActionFadeFromLeftToRight, 2, 4, {{2, 4}, {1, 1}}, {0.5f, 0.125f}},
    };
    for (const Case& each : cases) {
        calls = 0;
        // The last cell comes first; the callback waits for its own tile all the same.
        std::vector<std::pair<Node*, float>> started;
        for (size_t i = 0; i < each.cells.size(); ++i) {
            Node* tile = node();
            Node* companion = node();
            each.reveal({*tile,
                         *companion,
                         {50, 60},
                         each.rows,
                         each.columns,
                         each.cells[i].first,
                         each.cells[i].second,
                         0,
                         count});
            EXPECT_EQ(companion->getOpacity(), 0);
            started.emplace_back(tile, each.delays[i]);
        }
        for (int steps = 1; steps <= 60; ++steps) {
            driver.step();
            const float elapsed = steps / 60.f;
            for (const auto& [tile, delay] : started) {
                const int expected = elapsed < delay - 0.02f ? 0 : elapsed > delay + 0.15f ? 255 : tile->getOpacity();
                EXPECT_EQ(tile->getOpacity(), expected) << elapsed << " s, for a delay of " << delay;
            }
        }
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(AnimationManagerTest, ATileFliesInToItsTargetAndPulsesItsNode) {
    Node* tile = node();
    Node* companion = node();
    Node* pulse = node();
    showingTilesByRowsAndColumsAction({*tile, *companion, {50, 60}, 2, 2, 1, 1, 0, {}, pulse, 0.8f});
    EXPECT_EQ(tile->getPosition(), (Vec2{-50, 160}));
    EXPECT_EQ(tile->getRotation(), -90);
    driver.wait(0.15f);
    EXPECT_EQ(tile->getPosition(), (Vec2{50, 60}));
    EXPECT_FLOAT_EQ(tile->getScale(), 0.8f);
    driver.wait(0.175f);
    EXPECT_GT(pulse->getScaleX(), 1);
    driver.wait(0.4f);
    EXPECT_FLOAT_EQ(pulse->getScaleX(), 1);
    EXPECT_EQ(companion->getOpacity(), 255);
}

}  // namespace
