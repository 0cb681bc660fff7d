/*
 * Checks the tree of nodes and what runs on it: lifetimes, timers, search, walks, geometry, scene
 * changes, touches and events. Listeners, timers and hooks write words into one shared list, and a
 * test compares that list with the order it expects. Many changes take effect only when the driver
 * steps, so tests look both before and after a step. Several tests change the tree from inside a
 * callback, which is where a walk or a dispatch could meet a node that is gone.
 */
#include <gmock/gmock.h>

#include "engine/Driver.h"
#include "engine/Engine.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Words = std::vector<std::string>;

/// Writes down its hooks.
template <class Base>
class Witness final : public Base {
public:
    // The name is set through this because Base is a template parameter, and its members are not
    // found by plain name. The list is held by reference and must outlive the node.
    Witness(Words& heard, std::string name) : _heard(heard) { this->setName(std::move(name)); }

    void onEnter() override { say("enter"); }
    void onEnterTransitionDidFinish() override { say("arrived"); }
    void onExitTransitionDidStart() override { say("leaving"); }
    void onExit() override { say("exit"); }

private:
    void say(const char* hook) { _heard.push_back(this->getName() + " " + hook); }

    Words& _heard;
};

class SceneGraph : public testing::Test {
protected:
    /// A node that claims every touch.
    Node* addListener(Node* parent, std::string name, int z, bool swallows) {
        Node* node = make<Node>();
        parent->addChild(node, z);
        // The name is copied into the listeners, since the parameter is gone when a touch comes.
        // The comma lets began write its word and still return true, which claims the touch.
        node->addTouchListener({.began = [=, this](const Touch&) { return heard.push_back(name), true; },
                                .moved = [=, this](const Touch&) { heard.push_back(name + " moved"); },
                                .ended = [=, this](const Touch&) { heard.push_back(name + " ended"); },
                                .swallows = swallows});
        return node;
    }
    Words takeHeard() { return std::exchange(heard, {}); }

    // Declared before the driver and so destroyed after it: hooks and listeners that run while the
    // driver shuts down still have a list to write to.
    Words heard;
    Driver driver;
    Scene* scene = driver.scene();
};

TEST_F(SceneGraph, NewAndRemovedNodesLiveToTheEndOfTheFrame) {
    // A node without a parent or an owner is still kept until the step ends, so code may make it
    // first and add it later in the same frame.
    const WeakRef<Node> loose = make<Node>();
    const WeakRef<Node> child = scene->add<Node>();
    const Ref<Node> held = child->add<Node>();
    EXPECT_TRUE(loose);
    driver.step();
    EXPECT_FALSE(loose);

    child->removeFromParent();
    EXPECT_TRUE(child);
    driver.step();
    EXPECT_FALSE(child);
    // The held grandchild outlives its parent and must not keep a pointer to it.
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(SceneGraph, ACallbackMayRemoveItsOwnNodeAndReparentOthers) {
    Node* group = scene->add<Node>();
    Node* first = group->add<Node>();
    Node* doomed = group->add<Node>();
    Node* rescued = group->add<Node>();
    group->setPosition({100, 50});
    group->setScale(2);
    rescued->setPosition({10, 10});
    first->after(0, [&] {
        // Reparenting keeps the place on the screen: (10, 10) scaled by 2 and moved by (100, 50)
        // becomes (120, 70) in the scene.
        rescued->reparent(scene, 0);
        group->removeFromParent();
    });
    doomed->after(0, [&] { heard.push_back("doomed"); });
    rescued->after(0, [&] { heard.push_back("rescued"); });
    driver.step(2);
    // Both timers were due in the same step. The one below the removed group does not run, while
    // the rescued one does.
    EXPECT_THAT(heard, ElementsAre("rescued"));
    EXPECT_EQ(rescued->getPosition(), Vec2(120, 70));
}

TEST_F(SceneGraph, SearchTakesDirectChildrenFirstAndAMissIsHarmless) {
    // This node comes first in the tree but lies deeper, so it tells a search of direct children
    // first from a plain walk. The slash is part of the name.
    scene->add<Node>()->add<Node>()->setName("a/b");
    Node* direct = scene->add<Node>();
    direct->setName("a/b");
    EXPECT_EQ(scene->find("a/b"), direct);
    EXPECT_EQ(scene->find("absent"), nullptr);
    EXPECT_THAT(missing::list(), IsEmpty());

    // Unlike find, need records the miss and returns a node that can be used, even after a step
    // has passed.
    Node* substitute = scene->need("absent");
    driver.step();
    substitute->setVisible(false);
    EXPECT_THAT(missing::list(), ElementsAre("node: absent"));
}

TEST_F(SceneGraph, AWalkMayWalkAgainDeeperAndChangeTheTreeAsItGoes) {
    Node* root = scene->add<Node>();
    const auto named = [](Node* parent, const char* name) {
        Node* node = parent->add<Node>();
        node->setName(name);
        return node;
    };
    Node* a = named(root, "a");
    Node* b = named(a, "b");
    Node* c = named(root, "c");
    Node* d = named(c, "d");
    Node* deep = named(root, "deep");
    // A long chain makes the inner walk go much deeper than the outer one has been. The inner
    // count is 46: the root, the five named nodes and these 40.
    for (int i = 0; i < 40; ++i) deep = deep->add<Node>();

    Words walked;
    root->forEachInTree([&](Node& node) {
        if (!node.getName().empty()) walked.push_back(node.getName());
        if (&node == b) {
            int inner = 0;
            root->forEachInTree([&](Node&) { ++inner; });
            walked.push_back(std::to_string(inner));
            // Removed before the outer walk has reached it, so d must be missing from the words.
            d->removeFromParent();
        }
    });
    EXPECT_THAT(walked, ElementsAre("a", "b", "46", "c", "deep"));

    walked.clear();
    c->setVisible(false);
    a->setVisible(false);
    b->setVisible(true);
    // No step has passed since d was removed, so it is still alive and can be added again.
    c->addChild(d);
    root->forEachShownInTree([&](Node& node) {
        if (!node.getName().empty()) walked.push_back(node.getName());
    });
    EXPECT_THAT(walked, ElementsAre("deep")) << "nothing below a hidden node is shown";
}

TEST_F(SceneGraph, RotationIsClockwiseAndDegenerateScalesGiveNoNan) {
    Node* node = scene->add<Node>();
    node->setContentSize({100, 20});
    node->setAnchorPoint(anchor::center);
    node->setRotation(90);
    // The point lies 50 to the right of the centre, and the centre is at the origin. A clockwise
    // quarter turn takes it to 50 below, with y pointing up.
    EXPECT_NEAR(node->toWorld({100, 10}).y, -50, 0.001);

    // A scale of 0 has no inverse, so turning a world point into a local one could divide by zero.
    node->setScale(0);
    node->setPosition({INT_MAX, INT_MAX});
    EXPECT_FALSE(std::isnan(node->toLocal({5, 5}).x));
    EXPECT_FALSE(node->containsWorldPoint(node->getPosition()));
}

TEST_F(SceneGraph, OpacityCascadesOnlyWhereTheParentSaysSo) {
    Node* parent = scene->add<Node>();
    Node* child = parent->add<Node>();
    parent->setOpacity(51);
    child->setOpacity(100);
    EXPECT_EQ(child->getDisplayedTint().a, 100);
    parent->setCascadeOpacity(true);
    // The parent's 51 is a fifth of 255, and a fifth of 100 is 20.
    EXPECT_EQ(child->getDisplayedTint().a, 20);
}

TEST_F(SceneGraph, APushExitsTheSceneBelowAndAPopEntersItAgain) {
    scene->add<Witness<Node>>(heard, "below");
    EXPECT_THAT(takeHeard(), ElementsAre("below enter", "below arrived"));

    stage::push(make<Witness<Scene>>(heard, "above"));
    // The push is only noted here, and the scenes change places in the next step.
    EXPECT_EQ(stage::running(), scene);
    driver.step();
    EXPECT_THAT(takeHeard(), ElementsAre("below leaving", "below exit", "above enter", "above arrived"));

    const WeakRef<Scene> above = stage::running();
    stage::pop();
    // The second pop would remove the last scene, and it has no effect: the scene below is running
    // afterwards.
    stage::pop();
    driver.step();
    EXPECT_THAT(takeHeard(), ElementsAre("above leaving", "above exit", "below enter", "below arrived"));
    EXPECT_FALSE(above);
    EXPECT_EQ(stage::running(), scene);
}

TEST_F(SceneGraph, InATransitionBothScenesRunAndInputIsOff) {
    scene->add<Witness<Node>>(heard, "old")->after(0.5f, [&] { heard.push_back("old timer"); });
    auto* next = make<Witness<Scene>>(heard, "new");
    addListener(next, "touch", 0, true);
    // Drops the words written when the old node was added, so that only those of the transition
    // remain.
    heard.clear();

    stage::replace(next, make<FadeTransition>(1));
    // At 0.6 of one second both scenes are live: the old timer still fires at 0.5, and the tap
    // does not reach the new scene's listener.
    driver.wait(0.6f);
    driver.tap(Vec2{5, 5});
    EXPECT_THAT(takeHeard(), ElementsAre("old leaving", "new enter", "old timer"));
    driver.wait(0.5f);
    EXPECT_THAT(takeHeard(), ElementsAre("old exit", "new arrived"));
}

TEST_F(SceneGraph, TouchesGoInTheReverseOfDrawingUntilOneSwallows) {
    addListener(scene, "lowest", INT_MIN, false);
    Node* parent = addListener(scene, "parent", 0, false);
    addListener(parent, "behind", -1, true);
    addListener(parent, "front", 0, false)->setVisible(false);
    addListener(scene, "top", INT_MAX, false);
    addListener(scene, "later", 0, false);
    driver.touchDown({5, 5});
    // A child with a negative z is drawn before its parent, so "behind" hears the touch after
    // "parent". It swallows it, and "lowest" hears nothing. The hidden "front" is still asked.
    EXPECT_THAT(heard, ElementsAre("top", "later", "front", "parent", "behind"));
}

TEST_F(SceneGraph, AClaimOutlastsReparentingAndABlockerButNotItsListener) {
    Node* card = addListener(scene, "card", 0, true);
    driver.touchDown({5, 5});
    card->removeFromParent();
    // A touch belongs to the listener that claimed it, not to a place in the tree, so taking the
    // card out and adding it elsewhere does not end it. The blocker comes after the claim and gets
    // no part of it.
    scene->add<Node>()->addChild(card);
    Node* blocker = addListener(scene, "blocker", 9, true);
    driver.touchUp({9, 9});
    EXPECT_THAT(takeHeard(), ElementsAre("card", "card moved", "card ended"));

    driver.touchDown({5, 5});
    // With its listeners gone, the claim ends without a further call, and the touch does not pass
    // to the card below.
    blocker->removeAllListeners();
    driver.touchUp({9, 9});
    EXPECT_THAT(takeHeard(), ElementsAre("blocker"));
}

TEST_F(SceneGraph, EventsAreReentrantAndAListenerMayRemoveAnother) {
    Owner first, second;
    events::on(first, "outer", [&](const Value& data) {
        // A second event is sent while the first is still being delivered, and then a listener
        // still waiting for the first is removed. That listener must not be called.
        events::emit("inner", data);
        events::off(second, "outer");
    });
    events::on(second, "outer", [&] { heard.push_back("removed"); });
    events::on(second, "inner", [&](const Value& data) { heard.push_back(data.asString()); });
    events::emit("outer", 7);
    EXPECT_THAT(heard, ElementsAre("7"));
}

}  // namespace
