/*
 * Plays taps, drags and key presses to widgets on a stage and checks what they report and where
 * they come to rest. The fixture places each widget by its lower left corner, and its handlers
 * append short marks to one string that the tests share with them. Reading that string through
 * take() also empties it, so a check covers just what happened since the one before, and the order
 * of the marks is the order of the events.
 */
#include "FileFixture.h"
#include "engine/detail/Scheduler.h"
#include "engine/draw/DrawList.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

class Widgets : public FileFixture {
protected:
    template <class T>
    T* put(Rect box, Node* parent = nullptr) {
        T* widget = (parent ? parent : driver.scene())->add<T>();
        // With the anchor in the lower left corner, the box's origin is that corner in the
        // parent's coordinates, so tests can work out points inside the widget by adding.
        widget->setAnchorPoint(anchor::bottomLeft);
        widget->setPosition(box.origin);
        widget->setFixedSize(box.size);
        return widget;
    }

    /// Notes Began, Ended and Cancelled as b, e and c, and a click as "!".
    Widget* watched(Widget* widget) {
        widget->onTouch([this](Widget*, TouchPhase phase) {
            // The phase's value indexes the string, so the letters must follow the order of
            // TouchPhase. The m only holds the place of Moved, which is left out because a drag
            // may send many of them.
            if (phase != TouchPhase::Moved) heard += "bmec"[static_cast<int>(phase)];
        });
        widget->onClick([this] { heard += '!'; });
        return widget;
    }

    /// Notes Attach, Detach, Insert, Delete and Return as ( ) + - and r, after the name.
    TextField* field(char name, float y) {
        auto* made = put<TextField>({100, y, 300, 60});
        // The braces append two characters, the name and the event's mark, so field a notes "a("
        // when it attaches. The marks must stay in the order of TextFieldEvent.
        made->onEvent([this, name](TextFieldEvent event) { heard += {name, "()+-r"[static_cast<int>(event)]}; });
        return made;
    }

    /// A view at (100, 100), 400 by 300, with ten items of 100 by 100.
    ListView* list(ScrollDirection direction) {
        auto* view = put<ListView>({100, 100, 400, 300});
        view->setDirection(direction);
        for (int count = 0; count < 10; ++count) watched(put<Button>({0, 0, 100, 100}, view));
        driver.step();
        return view;
    }

    // A fatal assertion leaves only the function it stands in: after a timeout the failure is
    // recorded, but the calling test goes on.
    void settle(ScrollView* view) {
        ASSERT_TRUE(driver.waitUntil([view] { return !view->isScrolling(); }, 5));
    }
    std::string take() { return std::exchange(heard, {}); }

    std::string heard;
};

TEST_F(Widgets, ClickOnlyWhenReleasedInside) {
    Widget* button = watched(put<Button>({100, 100, 100, 100}));
    driver.tap(button);
    EXPECT_EQ(take(), "be!");
    // The button ends at x 200, so a release at 400 is a cancel and no click.
    driver.drag({150, 150}, {400, 150});
    EXPECT_EQ(take(), "bc");
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(400, 150));
    // Leaving the button on the way costs nothing: only the place of the release decides.
    driver.trace({{150, 150}, {400, 150}, {160, 150}});
    EXPECT_EQ(take(), "be!");
}

TEST_F(Widgets, WhatBlocksANewTouch) {
    // The button lies outside its parent's 10 by 10 box and must be reachable all the same.
    auto* parent = put<Layout>({0, 0, 10, 10});
    Widget* button = watched(put<Button>({100, 100, 100, 100}, parent));
    auto* cover = put<Layout>({0, 0, 500, 500});
    // The cover is added last and so lies over the button. Being fully clear does not keep it from
    // taking touches, as the checks below show.
    cover->setOpacity(0);
    const auto reaches = [&] {
        driver.tap(Vec2{150, 150});
        return !take().empty();
    };

    // This changes the look alone; the button still takes touches.
    button->setBright(false);
    EXPECT_TRUE(reaches());
    cover->setTouchEnabled(true);
    EXPECT_FALSE(reaches());
    cover->setSwallowTouches(false);
    EXPECT_TRUE(reaches());
    parent->setEnabled(false);
    EXPECT_FALSE(reaches());
    // Enabled again first, so that only the hidden parent can be what blocks the next tap.
    parent->setEnabled(true);
    parent->setVisible(false);
    EXPECT_FALSE(reaches());
}

TEST_F(Widgets, AClaimedTouchEndsOnlyWhenTouchIsSwitchedOff) {
    Widget* card = watched(put<ImageView>({100, 100, 100, 100}));
    driver.touchDown({150, 150});
    // Neither a new parent nor being disabled takes away a touch that has already begun; being
    // disabled only keeps new ones out.
    card->reparent(put<Layout>({50, 50, 10, 10}), 0);
    card->setEnabled(false);
    driver.touchUp({150, 150});
    EXPECT_EQ(take(), "be!");

    card->setEnabled(true);
    driver.touchDown({150, 150});
    // Switching touch off drops the touch silently: neither an end nor a cancel is noted, yet the
    // pressed state must be cleared.
    card->setTouchEnabled(false);
    driver.touchUp({150, 150});
    EXPECT_EQ(take(), "b");
    EXPECT_FALSE(card->isPressed());
}

TEST_F(Widgets, AScrollViewTakesOverADragButNotAShakyTap) {
    ListView* view = list(ScrollDirection::Vertical);
    // The finger strays 5 across and 8 up, about 9.4 points, which is still a tap: the item gets
    // its click and the list stays put.
    driver.drag({150, 150}, {155, 158});
    EXPECT_EQ(take(), "be!");
    EXPECT_EQ(view->getScrolledPercent().y, 0);

    // At 100 points the list takes the touch over, so the item hears a cancel. The short drag
    // leaves enough speed to glide on for more than 50 points after the release.
    driver.drag({150, 150}, {150, 250}, 0.2f);
    EXPECT_EQ(take(), "bc");
    const float atRelease = view->getInnerPosition().y;
    settle(view);
    EXPECT_GT(view->getInnerPosition().y, atRelease + 50);

    // The view's top edge is at 400, and the scrolled items now reach above it. They are clipped
    // there and must not take touches either.
    driver.tap(Vec2{150, 450});
    EXPECT_EQ(take(), "") << "an item that is scrolled out of sight was touched";
}

TEST_F(Widgets, AListSpringsBackAlsoWhenTheDraggedItemIsRemoved) {
    ListView* view = list(ScrollDirection::Horizontal);
    // This reference keeps the item alive after it has left the list.
    const Ref<Node> item = view->getItem(0);
    driver.touchDown({150, 350});
    driver.touchMove({350, 350});
    EXPECT_GT(view->getInnerPosition().x, 0);
    // The finger went down on this very item. The list must still learn of the release, or it
    // would stay pulled 200 points past its start.
    item->removeFromParent();
    driver.touchUp({350, 350});
    settle(view);
    EXPECT_EQ(view->getInnerPosition().x, 0);
    EXPECT_EQ(view->getItemCount(), 9);
    EXPECT_EQ(view->getItem(0)->getX(), 0);
}

TEST_F(Widgets, AMagnetListRestsOnAnItemTheFirstAndLastToo) {
    ListView* view = list(ScrollDirection::Horizontal);
    view->setMagnet(true);
    // The view's centre is at 100 + 200 = 300. At its usual limit the first item would have its
    // centre at 150, so a magnet list must be able to scroll further at both ends.
    for (const int index : {9, 0}) {
        view->scrollToItem(index, 0.3f);
        settle(view);
        EXPECT_NEAR(view->getItem(index)->getWorldBox().center().x, 300, 0.01);
    }
    // Starting from item 0, the finger moves 167 points, about 1.67 items, so the nearest item is
    // already index 2 before any glide.
    driver.drag({450, 350}, {283, 350});
    settle(view);
    EXPECT_GT(view->getIndex(view->getCenterItem()), 1);
    EXPECT_NEAR(view->getCenterItem()->getWorldBox().center().x, 300, 0.01);
}

// A list at rest costs the main loop nothing: it is stepped only from the touch, glide or change that moves it until it
// rests again, its scroll bar faded out, and each way of moving it still plays out to its end.
TEST_F(Widgets, AListAtRestIsNotSteppedYetEveryMoveStillPlaysOut) {
    ListView* view = list(ScrollDirection::Horizontal);
    const auto isStepped = [] { return Scheduler::get().stepsBeforeDue() == 0; };
    // The list draws just as it would without a scroll bar.
    const auto drawsNoBar = [&] {
        const DrawList shown = driver.runtime().buildFrame();
        // No step comes between the two frames, so the scroll bar is all that can differ.
        view->setScrollBarEnabled(false);
        const DrawList bare = driver.runtime().buildFrame();
        view->setScrollBarEnabled(true);
        return shown.changedAreas(bare).empty();
    };
    const auto firstX = [view] { return view->getItem(0)->getWorldBox().minX(); };
    driver.step();
    EXPECT_FALSE(isStepped()) << "a list just filled";

    // The moves run in order on one list, each from where the last one ended: the glide leaves it
    // at the far end for the fling to bring back, and the pull needs it at the start. The magnet
    // comes last because it stays on.
    const std::tuple<const char*, std::function<void()>, std::function<bool()>> moves[] = {
        {"a glide", [&] { view->scrollToItem(9, 0.3f); }, [&] { return view->getScrolledPercent().x == 100; }},
        {"a fling",
         [&] {
             // Ten items are 1000 wide in a view of 400, which leaves 600 to scroll. The finger
             // covers 200 and the glide must carry the rest.
             driver.drag({150, 350}, {350, 350}, 0.1f);
         },
         [&] { return view->getScrolledPercent().x == 0; }},
        {"a pull past the end, which springs back",
         [&] {
             driver.touchDown({150, 350});
             driver.touchMove({350, 350});
             driver.touchUp({350, 350});
         },
         [&] { return firstX() == 100; }},
        {"an item removed at the far end, which the list closes up on",
         [&] {
             view->scrollToItem(9);
             // The nine items left must close the gap, so that item 8 ends at the view's right
             // edge, 100 + 400 = 500.
             view->getItem(9)->removeFromParent();
         },
         [&] { return view->getScrolledPercent().x == 100 && view->getItem(8)->getWorldBox().maxX() == 500; }},
        {"a snap onto an item",
         [&] {
             view->setMagnet(true);
             driver.drag({450, 350}, {283, 350});
         },
         [&] { return std::abs(view->getCenterItem()->getWorldBox().center().x - 300) < 0.01f; }},
    };
    bool barShown = false;
    for (const auto& [what, start, ended] : moves) {
        SCOPED_TRACE(what);
        start();
        driver.step();
        // A move may be over after a single step, and then the list may rest already.
        EXPECT_TRUE(isStepped() || ended()) << "while it moves";
        barShown = barShown || !drawsNoBar();
        driver.wait(2);
        EXPECT_TRUE(ended());
        EXPECT_FALSE(isStepped()) << "once it rests";
        EXPECT_TRUE(drawsNoBar()) << "once it rests, its scroll bar still shows";
    }
    // Without this, a bar that never showed at all would pass every check above.
    EXPECT_TRUE(barShown) << "no move showed the scroll bar";
}

TEST_F(Widgets, CheckBoxAndSliderReportOnlyTheFinger) {
    auto* box = put<CheckBox>({100, 300, 50, 50});
    auto* slider = put<Slider>({100, 100, 200, 40});
    box->onChange([&] { heard += box->isSelected() ? "on " : "off "; });
    slider->onChange([&] { heard += std::to_string(slider->getPercent()); });
    // Changes made by code are not reported; otherwise "on " and "10" would stand before the
    // expected text.
    box->setSelected(true);
    slider->setPercent(10);
    driver.tap(box);
    // The slider runs from 100 to 300, so 250 is 150 / 200, or 75 percent.
    driver.tap(Vec2{250, 120});
    EXPECT_EQ(take(), "off 75");
}

TEST_F(Widgets, AnImageHasItsPicturesSizeUntilItIsSliced) {
    writePicture("a.png", 30, 20);
    auto* image = make<ImageView>("a.png");
    // The size has no effect yet but is remembered: slicing brings it out without its being set
    // again.
    image->setContentSize({200, 100});
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
    image->setSliced(true);
    EXPECT_EQ(image->getContentSize(), Size(200, 100));
}

TEST_F(Widgets, ACloneIsDeepAndItsHandlersGetTheCopy) {
    auto* row = put<Layout>({100, 100, 200, 100});
    auto* button = put<Button>({0, 0, 100, 100}, row);
    button->setName("pick");
    button->setTitle("One");
    // The copy runs the same handler, so the title is read from the sender. A captured pointer
    // would name the original button for both.
    button->onClick([this](Widget* sender) { heard += static_cast<Button*>(sender)->getTitle(); });

    auto* copy = driver.show(row->clone<Layout>());
    copy->setX(400);
    copy->need<Button>("pick")->setTitle("Two");
    driver.tap(Vec2{450, 150});
    driver.tap(Vec2{150, 150});
    EXPECT_EQ(take(), "TwoOne");
}

TEST_F(Widgets, FieldsAttachAndDetachInPairs) {
    TextField* first = field('a', 400);
    TextField* second = field('b', 300);
    driver.tap(first);
    driver.tap(first);
    first->setText("x");
    driver.tap(second);
    driver.press(Key::Tab);
    // Enter notes the return and then detaches the field, so the detach() that follows adds
    // nothing.
    driver.press(Key::Enter);
    first->detach();
    EXPECT_EQ(take(), "a(a)b(b)a(ara)");

    first->attach();
    // The field lets go between the button's press and its release, hence "a)" between b and e.
    driver.tap(watched(put<Button>({600, 100, 100, 100})));
    EXPECT_EQ(take(), "a(ba)e!");

    second->attach();
    // Removing an attached field detaches it, and what is typed later reaches no field.
    second->removeFromParent();
    driver.type("late");
    EXPECT_EQ(take(), "b(b)");
}

TEST_F(Widgets, AFieldEditsByCharactersAndHidesAPassword) {
    TextField* name = field('a', 400);
    name->setMaxLength(4);
    name->attach();
    // Text still being composed is not part of the field's text.
    input::composeText("vie");
    EXPECT_EQ(name->getText(), "");
    // The line break is dropped and the rest is cut to four characters. They are counted as
    // characters, not bytes: "Việt" takes six bytes in UTF-8.
    input::typeText("Vi\nệt Nam");
    EXPECT_EQ(name->getText(), "Việt");
    // The field is full, so nothing is inserted and no event is noted.
    input::typeText("!");
    // The caret moves before the t, so Backspace takes the ệ and the next letter goes in its
    // place.
    driver.press(Key::Left);
    driver.press(Key::Backspace);
    input::typeText("ế");
    EXPECT_EQ(name->getText(), "Viết");
    EXPECT_EQ(take(), "a(a+a-a+");

    name->setPassword(true);
    EXPECT_EQ(driver.describe().find("Viết"), std::string::npos);
    EXPECT_TRUE(driver.findText("••••"));
}

TEST_F(Widgets, RichTextWrapsAndShowsBrokenMarkupAsItIs) {
    auto* text = make<RichText>("You won <font color='#FF0000' size='20'>five</font> stars");
    const Size line = text->getContentSize();
    EXPECT_EQ(text->getShownText(), "You won five stars");
    EXPECT_NEAR(line.width, make<Text>("You won five stars")->getWidth(), 2);
    // Ten points less than the line needs forces exactly one wrap; the height of 0 leaves the
    // height to the text.
    text->setTextAreaSize({line.width - 10, 0});
    EXPECT_FLOAT_EQ(text->getHeight(), 2 * line.height);

    // An unclosed tag and a lone < or & show as typed, just like the same text escaped.
    for (const std::string& markup : {std::string("1 < 2 & <b>"), RichText::escape("1 < 2 & <b>")}) {
        EXPECT_EQ(make<RichText>(markup)->getShownText(), "1 < 2 & <b>");
    }
}

}  // namespace
}  // namespace engine
