/*
 * Puts the quiz's building blocks on a screen and checks what a player would see and do: objects
 * that are tapped, dragged, flipped and sent home, groups that lay out, judge and hold them, and
 * the answers and slots beside them. The driver plays the finger and the clock, so each wait has
 * to fit the length of the animation before it. Most cases read positions, texts and visibility
 * from the nodes. The GroupLooks cases draw offscreen and read colours from the picture instead.
 */
#include <set>

#include "QuizFixture.h"
#include "core/media/GAFAnimation.h"
#include "engine/backend/Display.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/ClipNode.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/BitmapFonts.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/framework/Feedback.h"

using namespace engine;

namespace {

class BlocksTest : public BlocksFixture {
protected:
    // The place is set before onShow, which brings the object in to it. The wait outlasts the
    // entrance, so the caller gets an object at rest and open to touch.
    Math_Object* shown(Math_Object* object, Vec2 position) {
        object->setPosition(position);
        driver.show(object)->onShow();
        driver.wait(0.6f);
        return object;
    }
    // Unlike shown(), this runs no entrance: a case that needs one calls onShow itself.
    Math_Group* placed(Math_Group* group) {
        group->setPosition({512, 400});
        return driver.show(group);
    }
};

TEST_F(BlocksTest, EveryShowTypeArrivesInPlaceLockedUntilThenAndEveryExitRemoves) {
    // The types are run by number, with fade as the last of them.
    for (int number = 0; number <= static_cast<int>(ShowType::fade); ++number) {
        SCOPED_TRACE(number);
        const auto type = static_cast<ShowType>(number);
        Math_Object* object = driver.show(card(1, Permission::tap));
        object->setPosition({300, 300});
        object->onShow(0, type);
        // The second entrance starts while the first is under way. It must still end in the right
        // place, whole and unlocked.
        object->onShow(0.2f, type);
        EXPECT_TRUE(object->isLocked());
        // Covers the delay of 0.2 s and the entrance after it.
        driver.wait(0.8f);
        EXPECT_TRUE(isAt(object, {300, 300}));
        EXPECT_EQ(object->getOpacity(), 255);
        EXPECT_FLOAT_EQ(object->getScale(), 1);
        EXPECT_FALSE(object->isLocked());
        object->onHide(0, type);
        driver.wait(0.6f);
        EXPECT_EQ(object->getParent(), nullptr);
    }
}

// An object and a group turn over half a second as they shrink; a slot and an answer turn in 0.4 s, and an answer's
// shrinking eases in, so that a quarter of a second in it has not yet begun to shrink.
TEST_F(BlocksTest, ATurningExitTurnsAndShrinksTogether) {
    Math_Object* object = shown(card(1, Permission::tap), {300, 300});
    Math_Group* group = placed(Math_Quiz::createGroup(0, {}, 4, {100, 100}));
    Math_Slot* slot = driver.show(Math_Quiz::createSlot(0, {150, 150}, math::comparison::valueOf(4)));
    Math_Answer* answer =
        driver.show(Math_Quiz::createAnswer(math::number::getNumber(8), Math_Quiz::AnswerType::text, {}));
    driver.wait(0.6f);
    const struct {
        const char* block;
        Node* node;
        // Wrapped in a function because the exits differ: a group takes one type for its objects
        // and another for itself.
        std::function<void()> leave;
        float turnSeconds;
        bool easedShrink;
    } cases[]{
        {"object", object, [&] { object->onHide(0, ShowType::rotate); }, 0.5f, false},
        {"group", group, [&] { group->onHide(0, ShowType::rotate, ShowType::rotate); }, 0.5f, false},
        {"slot", slot, [&] { slot->onHide(0, ShowType::rotate); }, 0.4f, false},
        {"answer", answer, [&] { answer->onHide(0, ShowType::rotate); }, 0.4f, true},
    };
    // All leave at the same moment, so a single wait measures them all.
    for (const auto& each : cases) each.leave();
    // A group leaves after its objects, half a second later.
    driver.wait(0.25f);
    for (const auto& each : cases) {
        if (each.node == group) continue;
        SCOPED_TRACE(each.block);
        // After 0.25 s a turn of 0.5 s has reached 90 degrees and one of 0.4 s 112.5. The margin
        // of 8 allows for the steps of the clock.
        EXPECT_NEAR(each.node->getRotation(), 180 * 0.25f / each.turnSeconds, 8);
        if (each.easedShrink) {
            EXPECT_GT(each.node->getScale(), 1);
        } else {
            EXPECT_NEAR(each.node->getScale(), 0.5f, 0.1f);
        }
    }
    // Now 0.75 s have passed. The group began its own exit after 0.5 s, so it too is a quarter of
    // a second in, at half its turn and half its size.
    driver.wait(0.5f);
    EXPECT_NEAR(group->getRotation() / 180, 0.5f, 0.1f) << "group";
    EXPECT_NEAR(group->getScale(), 0.5f, 0.1f) << "group";
}

TEST_F(BlocksTest, ARightGroupSwellsForAFifthOfASecondAndThenSettles) {
    Math_Group* group = placed(Math_Quiz::createGroup(0, {}, 4, {100, 100}));
    driver.step();
    group->onTouchedAnimation(true);
    int steps = 0, largest = 0;
    float peak = 0;
    // Forty steps are two thirds of a second, enough for the swelling and the settling.
    for (; steps < 40; ++steps) {
        driver.step();
        // Only a larger scale replaces the peak, so the step kept is the first one at the largest
        // size.
        if (group->getScale() > peak) std::tie(peak, largest) = std::pair(group->getScale(), steps);
    }
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    // Twelve steps of 1/60 s are the fifth of a second.
    EXPECT_NEAR(largest, 12, 1) << "steps of 1/60 s to the largest";
    EXPECT_FLOAT_EQ(group->getScale(), 1);
}

TEST_F(BlocksTest, AValuesOutlineIsATwentiethOfItsSizeAndItsPlaceBelowSuitsItsFont) {
    Math_Object* object = shown(card(1, Permission::tap), {300, 300});
    object->setObjectSize({100, 100});
    // The font is nine tenths of the size asked for. A twentieth of 60 is an outline of 3, while
    // 20 and 200 would give 1 and 10 and are held at 2 and 5.
    for (const auto& [nominal, font, outline] : {std::tuple{20.f, 18.f, 2.f}, {60.f, 54.f, 3.f}, {200.f, 180.f, 5.f}}) {
        object->setValueTextSize(nominal);
        EXPECT_FLOAT_EQ(object->getLabelValue()->getFontSize(), font) << nominal;
        EXPECT_EQ(object->getLabelValue()->getOutlineWidth(), outline) << nominal;
    }
    object->setValueTextSize(40);
    object->setValueTextPosition("bottom");
    EXPECT_FLOAT_EQ(object->getLabelValue()->getPosition().y, -16);
    object->useBMFont(1);
    object->setValueTextSize(40);
    // The place depends on the kind of font in use, so it is set again after the change: at size
    // 40 it is 16 below with an ordinary font and 12 with a bitmap one.
    object->setValueTextPosition("bottom");
    EXPECT_FLOAT_EQ(object->getLabelValue()->getPosition().y, -12);
    // A bitmap label takes a new bitmap font, and stays a bitmap label.
    const std::string bitmap = math::func::getBMfont(2);
    // Were the two fonts the same, the change below would prove nothing.
    ASSERT_NE(bitmap, math::func::getBMfont(1));
    object->setFontName(bitmap);
    EXPECT_EQ(object->getLabelValue()->getFontName(), bitmap);
    object->setValueTextPosition("bottom");
    EXPECT_FLOAT_EQ(object->getLabelValue()->getPosition().y, -12);
}

TEST_F(BlocksTest, HitTestFollowsScaleAndPixels) {
    Math_Object* object = shown(
        Math_Quiz::createObject(0, Permission::tap, Math_Quiz::answerSquareBG(), nullptr, {200, 200}), {300, 300});
    // At twice its size the object reaches from 100 to 500, so 520 misses it. At half its size it
    // reaches from 250 to 350, and 343 is inside.
    object->setScale(2);
    EXPECT_FALSE(object->isTouchedAt({520, 300}));
    object->setScale(0.5f);
    EXPECT_TRUE(object->isTouchedAt({343, 343}));
    object->setTouchDetectedType(math::common::DetectedType::pixel);
    // The same point lies within the square but not on a drawn pixel of the picture. Nearer the
    // middle, at 330, there is one.
    EXPECT_FALSE(object->isTouchedAt({343, 343}));
    EXPECT_TRUE(object->isTouchedAt({330, 330}));
}

TEST_F(BlocksTest, DragKeepsItsDirectionAndMayBeAbandoned) {
    Math_Object* object = shown(card(1, Permission::drag), {300, 300});
    std::vector<bool> moved;
    object->setMoveCallback([&](Math_Object* dropped, Vec2) { moved.push_back(dropped->isMoved()); });
    object->setMoveDirection(math::common::MoveDirection::horizontal);
    // Only the 15 to the right count, as the 200 upwards are dropped. The callback still comes,
    // but so short a way is not a move, hence the first false.
    driver.drag({300, 300}, {315, 500});
    driver.drag({315, 300}, {600, 500});
    EXPECT_TRUE(isAt(object, {600, 300}));

    driver.touchDown({600, 300});
    // Forbidding the move in the middle of a drag leaves the object where it was, and the release
    // calls nothing: the list below has two entries, not three.
    object->setAllowMove(false);
    driver.touchMove({700, 300});
    driver.touchUp({700, 300});
    EXPECT_TRUE(isAt(object, {600, 300}));
    EXPECT_THAT(moved, testing::ElementsAre(false, true));
    EXPECT_TRUE(object->isAllowMove()) << "only the drag in progress was stopped";

    // The return value is the length of the flight, for callers who have to wait for it. The start
    // is the place where the object was shown, not where the last drag began.
    EXPECT_FLOAT_EQ(object->backToStart(), 0.2f);
    driver.wait(0.3f);
    EXPECT_TRUE(isAt(object, {300, 300}));
    EXPECT_FALSE(object->isLocked());
}

TEST_F(BlocksTest, CopyStaysBehindAndCanBeDraggedInItsTurn) {
    Math_Object* source = shown(card(5, Permission::drag), {300, 300});
    Math_Object* copy = nullptr;
    // The clone is made at the moment of lifting, so it stays where the source stood.
    source->setMoveCallback([&](Math_Object* lifted) { copy = lifted->clone(); }, {});
    driver.drag({300, 300}, {600, 300});
    // The variable is overwritten at the next lift, so the first copy is kept apart.
    Math_Object* first = copy;
    EXPECT_EQ(first->getValueText(), "5");
    // A quiz marks the copies that it leaves behind; nothing else marks them.
    EXPECT_FALSE(first->isCopied());
    first->setCopied(true);
    EXPECT_TRUE(first->isCopied());
    EXPECT_FALSE(source->isCopied());
    // This drag picks up the copy. It has its source's callback too, so lifting it leaves another
    // copy at 300, 300.
    driver.drag({300, 300}, {300, 600});
    EXPECT_TRUE(isAt(first, {300, 600}));
    EXPECT_TRUE(isAt(copy, {300, 300}));
}

TEST_F(BlocksTest, ObjectsCompareByOneKey) {
    using Key = Math_Quiz::Key;
    Math_Object* five = card(5);
    Math_Object* seven = card(7);
    // A plain number changes what the size compares and leaves the number alone: by number 5 is
    // below 7, by size it is now above.
    seven->setComparisonValue(2);
    EXPECT_EQ(five->compare(seven, Key::number), -1);
    EXPECT_EQ(five->compare(seven, Key::size), 1);
    EXPECT_TRUE(five->isEqual(seven, Key::weight));
    // Nothing is known of a card's speed, and an unknown value does not equal even itself.
    EXPECT_FALSE(five->isEqual(five, Key::speed));
    EXPECT_TRUE(seven->isEqual("7", Key::number));
    EXPECT_TRUE(seven->isEqual(math::number::getNumber(7), Key::name));
}

TEST_F(BlocksTest, AGroupJudgesLocksAndLetsGoOfAllItsObjectsAtOnce) {
    Math_Object* two = card(2);
    Math_Object* three = card(3);
    // Joining a group writes the group's ID into each object. A card outside any group has -1.
    Math_Group* group = placed(Math_Quiz::createGroup(7, {two, card(2), three}, 4, {100, 100}));
    math::comparison::Value record;
    // The group matches when each of its objects has this number, so the single 3 is enough to
    // spoil it.
    record.number = 2;
    group->setComparisonValue(record);
    group->setComparisonKey(Math_Quiz::Key::number);
    EXPECT_EQ(two->getGroupID(), 7);
    EXPECT_EQ(card(2)->getGroupID(), -1);
    EXPECT_FALSE(group->isMatchGroup());
    group->removeObject(three);
    EXPECT_TRUE(group->isMatchGroup());

    group->lockAllItem();
    EXPECT_TRUE(std::ranges::all_of(group->getListActive(), &Math_Object::isLocked));
    group->unlockAllItem();
    EXPECT_TRUE(std::ranges::none_of(group->getListActive(), &Math_Object::isLocked));

    group->removeAllObjects();
    EXPECT_TRUE(group->isEmpty());
    EXPECT_EQ(two->getParent(), nullptr);
    // An empty group matches, as it holds no object that differs.
    EXPECT_TRUE(group->isMatchGroup());
    // An object let go of stays usable and can be added again.
    EXPECT_TRUE(group->addObject(two, group->getWorldPosition()));
    EXPECT_EQ(group->getNumberObjects(), 1);
}

TEST_F(BlocksTest, CaptionsChangeTheirCase) {
    Math_Object* object = card(1);
    Math_Answer* answer = Math_Quiz::createAnswer(nullptr, Math_Quiz::AnswerType::text, {});
    object->setValueText("Mai an");
    answer->setTextString("Mai an");
    object->upperText();
    answer->upperText();
    // Joined by a bar, the two captions are checked in one comparison.
    EXPECT_EQ(object->getValueText() + "|" + answer->getTextString(), "MAI AN|MAI AN");
    object->lowerText();
    answer->lowerText();
    EXPECT_EQ(object->getValueText() + "|" + answer->getTextString(), "mai an|mai an");
}

TEST_F(BlocksTest, GroupLayoutsPlaceTheirCells) {
    struct Case {
        std::function<void(Math_Group*)> layOut;
        Size size;
        int cell;
        Vec2 position;
    };
    const math::ImageRef frame = Math_Quiz::frameBG();
    // In a queue, cells of 100 stand 20 apart within a margin of 40: three columns are 300 + 40 +
    // 80 = 420 wide. Cell 5 is the third of the lower row, with its middle at 40 + 240 + 50 = 330.
    // A table has a margin of 20, which makes it 380 wide.
    const Case cases[]{
        {[](Math_Group* group) { group->setGroupQueue(3, 2); }, {420, 300}, 5, {330, 90}},
        {[](Math_Group* group) {
             // Given a size, the queue chooses its columns itself. Four of them make 400 + 60 + 80
             // = 540, and cell 11 is then the last of the third row.
             group->setGroupQueue({500, 0});
         },
         {540, 420},
         11,
         {450, 90}},
        {[&](Math_Group* group) { group->setGroupTable(3, 2, frame); }, {380, 260}, 0, {70, 190}},
        {[&](Math_Group* group) { group->setGroupFrames(5, 3, frame); }, {670, 570}, 10, {95, 215}},
        {[&](Math_Group* group) { group->setGroupFrames(10, 3, frame); }, {1290, 570}, 20, {405, 215}},
        {[&](Math_Group* group) { group->setGroupFrames(3, 2, frame); }, {380, 260}, 5, {310, 70}},
    };
    for (const Case& each : cases) {
        // The index of the case, to name it in a failure.
        SCOPED_TRACE(&each - cases);
        Math_Group* group = Math_Quiz::createGroup(0, {}, 10, {100, 100});
        each.layOut(group);
        EXPECT_EQ(group->getContentSize(), each.size);
        EXPECT_EQ(group->getPositionAtIndex(each.cell), each.position);
    }
}

TEST_F(BlocksTest, GroupReordersItsObjectsAmongTheCells) {
    using math::group::GroupAlign;
    struct Case {
        GroupAlign align;
        bool free;
        std::vector<Vec2> places;
    };
    // Cells fill from the top row down, so the fourth object begins the second row. Reversed, each
    // row fills from the right. A free group has no cells to reorder, so its objects stay where
    // they are.
    const Case cases[]{
        {GroupAlign::normal, false, {{90, 210}, {210, 210}, {330, 210}, {90, 90}}},
        {GroupAlign::reverse, false, {{330, 210}, {210, 210}, {90, 210}, {330, 90}}},
        {GroupAlign::reverse, true, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        Math_Group* group = Math_Quiz::createGroup(0, {card(1), card(2), card(3), card(4)}, 6, {100, 100});
        if (!each.free) group->setGroupQueue(3, 2);
        // Lays the objects out first, so that the places recorded here are settled ones.
        group->updatePosition();
        std::vector<Vec2> before;
        for (const Math_Object* object : group->getListActive()) before.push_back(object->getPosition());
        group->setAlignObjects(each.align);
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(group->getListActive()[i]->getPosition(), each.free ? before[i] : each.places[i]) << i;
        }
    }

    // Shuffled, the objects still fill the first cells, one to a cell.
    Math_Group* group = Math_Quiz::createGroup(0, {card(1), card(2), card(3)}, 3, {100, 100});
    group->setGroupQueue(3, 1);
    group->setAlignObjects(GroupAlign::random);
    // The order is left to chance, so only the columns are compared. Two objects in one cell would
    // leave the set short of a column.
    std::set<float> columns;
    for (const Math_Object* object : group->getListActive()) columns.insert(object->getX());
    EXPECT_EQ(columns, (std::set<float>{90, 210, 330}));

    group->setGroupQueue(3, 2);
    // Frames count from 1 and a queue is a single frame, so the second one gives the zero
    // position.
    EXPECT_EQ(group->getPositionAtFrame(1, 5), group->getPositionAtIndex(5));
    EXPECT_EQ(group->getPositionAtFrame(2, 3), Vec2());
}

TEST_F(BlocksTest, ANewArrangementPutsTheObjectsOnTheirCellsAgainAndTheSameOneMovesNothing) {
    using math::group::GroupArrange;
    // Pictures A, A, B, A: with each new picture on a row of its own they take cells 0, 1, 5 and 10.
    Math_Group* group = Math_Quiz::createGroup(0, {card(1), card(1), card(2), card(1)}, 15, {100, 100});
    group->setGroupQueue(5, 3);
    const auto places = [&] {
        std::vector<Vec2> found;
        for (const Math_Object* object : group->getListActive()) found.push_back(object->getPosition());
        return found;
    };
    const auto cells = [&](std::initializer_list<int> indices) {
        std::vector<Vec2> found;
        for (const int index : indices) found.push_back(group->getPositionAtIndex(index));
        return found;
    };
    // Asserted, because the later places mean nothing unless the objects began in plain order.
    ASSERT_EQ(places(), cells({0, 1, 2, 3}));

    group->setArrangeObjects(GroupArrange::grouped);
    EXPECT_EQ(places(), cells({0, 1, 5, 10}));

    Math_Object* moved = group->getFront();
    // Pushed off its cell, the object shows whether a new layout took place: one would pull it
    // back to cell 0.
    moved->setPosition({7, 7});
    group->setArrangeObjects(GroupArrange::grouped);
    EXPECT_EQ(moved->getPosition(), Vec2(7, 7)) << "the arrangement that the group has already moves nothing";

    // A different arrangement does lay the group out, and brings the displaced object back with
    // the rest.
    group->setArrangeObjects(GroupArrange::indexed);
    EXPECT_EQ(places(), cells({0, 1, 2, 3}));
}

TEST_F(BlocksTest, NamedGroupKeepsOnePlateWhenRefitted) {
    Math_Group* group = Math_Quiz::createGroup(0, {card(1)}, 4, {100, 100});
    group->setGroupQueue(2, 2);
    group->setGroupName("Red");
    group->setGroupName("Green");
    // The queue of two by two is 300 each way and the name plate adds 65 to the height. A second
    // plate would add them again.
    EXPECT_EQ(group->getContentSize(), Size(300, 365));
    group->setContentSize(group->getContentSize() / 2);
    // At half the size the objects shrink from 100 to 50. The group then wraps them at 180 by 180,
    // with the plate's 65 counted once.
    EXPECT_EQ(group->fitGroupSize(), Size(50, 50));
    EXPECT_EQ(group->getContentSize(), Size(180, 245));
}

TEST_F(BlocksTest, AShapedGroupIsTouchedOnlyWhereItsShapeIsDrawn) {
    Math_Group* group = placed(Math_Quiz::createGroup(0, {}, 4, {100, 100}));
    group->setGroupSize({400, 300});
    const Vec2 corner = group->getBoundingBox().origin;
    // The left point is 20 in from the edge, within the 25 that are left out for objects of 100.
    // The point 30 in, tried below, is just past them.
    const Vec2 nearLeftEdge = corner + Vec2{20, 150}, nearRightEdge = corner + Vec2{380, 150};
    // Without a shape, a quarter of an object's size along each edge is left out.
    for (const bool withNone : {false, true}) {
        // The first round never sets a shape and the second sets a null one. Both must behave
        // alike.
        if (withNone) group->setCheckTouchImage(nullptr);
        EXPECT_FALSE(group->isTouchOnGroup(nearLeftEdge)) << withNone;
        EXPECT_TRUE(group->isTouchOnGroup(corner + Vec2{30, 150})) << withNone;
    }
    // A shape drawn on its left half only, stretched over the whole group.
    Bitmap shape(8, 8);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 8; ++y) shape.setPixel(x, y, colors::white);
    }
    const std::string path = files::writableFolder() + "left_half.png";
    shape.savePng(path);
    group->setCheckTouchImage(math::resource::ResHelper::createImage(path));
    // With a shape its drawing alone decides: this point lies in the strip that was left out
    // before, and is touched now.
    EXPECT_TRUE(group->isTouchOnGroup(nearLeftEdge));
    EXPECT_FALSE(group->isTouchOnGroup(nearRightEdge));
    EXPECT_FALSE(group->isTouchOnGroup(corner - Vec2{5, 0})) << "outside the group";
}

TEST_F(BlocksTest, AGroupsCutEdgeShowsABackgroundThatReachesPastIt) {
    using math::group::Edge;
    // The background grows by 100 past the cut edge. On the right and at the top it can start from
    // the group's corner; on the left and at the bottom it has to start 100 before it.
    const std::pair<Edge, Vec2> cases[]{
        {Edge::right, {}}, {Edge::left, {-100, 0}}, {Edge::top, {}}, {Edge::bottom, {0, -100}}};
    for (const auto& [edge, at] : cases) {
        Math_Group* group = placed(Math_Quiz::createGroup(0, {}, 4, {100, 100}));
        group->setGroupSize({400, 300});
        group->setBackground(Math_Quiz::groupBG());
        group->clippedBackgroundEdge(edge, 20);
        // The background itself is hidden, and a larger copy inside a clip is drawn in its place.
        EXPECT_FALSE(group->getBackground()->isVisible());
        const auto* clip = driver.find<ClipNode>();
        ASSERT_TRUE(clip);
        const auto* copy = dynamic_cast<const ImageView*>(clip->getChildren().front().get());
        ASSERT_TRUE(copy);
        const bool across = edge == Edge::right || edge == Edge::left;
        EXPECT_EQ(copy->getContentSize(), across ? Size(500, 300) : Size(400, 400));
        EXPECT_EQ(copy->getPosition(), at);
        // Takes the clip along, so the search in the next round finds that group's own.
        group->removeFromParent();
    }
}

/// Groups as they are drawn, on a black screen, in plain white pictures that their tints colour.
class GroupLooks : public testing::Test {
protected:
    static constexpr Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};

    GroupLooks() {
        core::setUpResources();
        math::Theme::getInstance()->setTheme(math::MathTheme::Island);
        const std::string path = files::writableFolder() + "white.png";
        // White takes on a tint unchanged, so a pixel has exactly the colour that was set.
        Bitmap(16, 16, colors::white).savePng(path);
        white = math::resource::ResHelper::createImage(path);
        // Black beneath lets a faded group be measured: what remains of its colour is its opacity.
        driver.show(make<ColorLayer>(colors::black));
    }

    /// A group of 400 x 300 with its lower left corner there, and a background in that tint.
    Math_Group* group(Vec2 corner, Color tint) {
        Math_Group* made = driver.show(Math_Quiz::createGroup(0, {}, 4, {100, 100}));
        made->setGroupSize({400, 300});
        made->setBackground(white, 0);
        made->setGroupBackgroungColor(tint);
        // Shifts the group by the distance from where its lower left corner is to where it should
        // be, whatever point its position refers to.
        made->setPosition(made->getPosition() + corner - made->getBoundingBox().origin);
        return made;
    }

    // The picture is fixed at this moment. Later changes show only after another shot.
    void shoot() { shot = driver.runtime().display().capture(driver.runtime().buildFrame()); }

    /// Within a step of each channel.
    testing::AssertionResult shows(Vec2 point, Color wanted) const {
        // The shot may have more pixels than the screen has units, so points are scaled before
        // they are looked up.
        const float density = static_cast<float>(shot->getWidth()) / visibleSize().width;
        // Rows of the picture count from the top and the screen's y from the bottom, so y is
        // turned over.
        const Color found = shot->getPixel(static_cast<int>(point.x * density),
                                           shot->getHeight() - 1 - static_cast<int>(point.y * density));
        if (std::max({std::abs(found.r - wanted.r), std::abs(found.g - wanted.g), std::abs(found.b - wanted.b)}) <= 3) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << fmt::format("found {}, {}, {}", found.r, found.g, found.b);
    }

    Driver driver{{.display = DisplayKind::Offscreen}};
    math::ImageRef white;
    std::unique_ptr<Bitmap> shot;
};

TEST_F(GroupLooks, TwoMergedGroupsMeetAtTheMiddleOfTheirOverlapEachCutThere) {
    using math::group::Edge;
    // As the adding of two groups joins them: they overlap by twice the band that each loses.
    constexpr float band = 12.5f, middle = 512;
    // The red group ends at 524.5 and loses 12.5, and the green one begins at 499.5 and loses as
    // much, so both stop at 512. The points 6 to either side lie in the overlap, where an uncut
    // green group, drawn later, would cover the red.
    group({middle + band - 400, 200}, red)->clippedBackgroundEdge(Edge::right, band);
    group({middle - band, 200}, green)->clippedBackgroundEdge(Edge::left, band);
    shoot();
    EXPECT_TRUE(shows({middle - 6, 350}, red));
    EXPECT_TRUE(shows({middle + 6, 350}, green));
    EXPECT_TRUE(shows({middle - 300, 350}, red));
    EXPECT_TRUE(shows({middle + 300, 350}, green));
}

TEST_F(GroupLooks, TheForegroundLiesTintedAndFadedOverTheBackgroundWhichFadesToo) {
    Math_Group* covered = group({50, 200}, red);
    covered->setForeground(white, 0);
    covered->setGroupForegroungColor(blue);
    covered->setGroupForegroungOpacity(128);
    group({550, 200}, colors::white)->setGroupBackgroungOpacity(64);
    shoot();
    // Blue at 128 of 255 over red gives about half of each. White at 64 over black gives 64 in
    // each channel.
    EXPECT_TRUE(shows({250, 350}, {127, 0, 128}));
    EXPECT_TRUE(shows({750, 350}, {64, 64, 64}));
    covered->setForegroundVisiable(false);
    shoot();
    EXPECT_TRUE(shows({250, 350}, red));
}

TEST_F(BlocksTest, AGroupsValueFadesInAndOutAndIsWholeForTheNextShowAndItsNameCanBeHidden) {
    Math_Group* group = placed(Math_Quiz::createGroup(0, {}, 4, {100, 100}));
    group->setGroupQueue(2, 2);
    group->setValue("4");
    group->showValueText(true);
    // A fade in starts from nothing at once, before any time has passed.
    EXPECT_EQ(group->getValueText()->getOpacity(), 0);
    driver.wait(0.4f);
    EXPECT_EQ(group->getValueText()->getOpacity(), 255);
    group->hideValueText(true);
    driver.wait(0.2f);
    // Halfway through the fade the value must still be visible, or it would vanish at a stroke.
    EXPECT_TRUE(group->getValueText()->isVisible());
    driver.wait(0.2f);
    EXPECT_FALSE(group->getValueText()->isVisible());
    // The opacity is restored once the value is hidden. Otherwise the next show without a fade
    // would bring up an invisible text.
    EXPECT_EQ(group->getValueText()->getOpacity(), 255);
    group->showValueText(false);
    EXPECT_TRUE(group->getValueText()->isVisible());
    EXPECT_EQ(group->getValueText()->getText(), "4");

    group->setGroupName("Red");
    group->hideNameText();
    // Looks at the parents as well, so it holds whether the text itself or something around it is
    // hidden.
    EXPECT_FALSE(group->getNameText()->isVisibleInTree());
}

TEST_F(BlocksTest, AnObjectTakesThePictureOfItsNameInAnotherColourAndAColouringOneComparesByIt) {
    const std::string folder = files::writableFolder() + "colours/";
    files::createFolders(folder);
    // Both colours share the same picture data, so only their paths tell them apart.
    const std::string png = *files::read(Math_Quiz::objectBG()->path);
    std::string icons;
    // The two icons have the same name and differ only in "color", which is how one is found from
    // the other.
    for (const char* color : {"red", "blue"}) {
        files::write(folder + color + ".png", png);
        icons +=
            fmt::format(R"({}{{"icon_id": "ball_{}", "path": "{}.png", "props": [{{"key": "name_1", "text": "ball"}},
            {{"key": "color", "text": "{}"}}]}})",
                        icons.empty() ? "" : ",", color, color, color);
    }
    files::write(folder + "icons.json", R"([{"language": "en", "icons": [)" + icons + "]}]");
    const math::Images balls = math::resource::ResHelper::getImages(folder + "icons.json", {}, folder);
    ASSERT_EQ(balls.size(), 2u);
    for (const bool coloring : {false, true}) {
        Math_Object* ball = Math_Quiz::createObject(1, Permission::none, balls[0], nullptr, {100, 100});
        ball->setColoring(coloring);
        EXPECT_EQ(ball->isColoring(), coloring);
        ball->setImageColor("blue", folder);
        EXPECT_EQ(ball->getImageSource()->path, folder + "blue.png");
        // The picture changes either way, but only an object being coloured is also judged by its
        // new colour. The other one still compares as red.
        EXPECT_EQ(ball->getComparisonValue().color, coloring ? "blue" : "red");
        // There is no green ball in the folder, so the object keeps the blue one.
        ball->setImageColor("green", folder);
        EXPECT_EQ(ball->getImageSource()->path, folder + "blue.png");
    }
    // A plate takes another colour of its own name the same way, and keeps its item while it is hidden.
    Math_Object* plated = Math_Quiz::createObject(1, Permission::none, Math_Quiz::objectBG(), balls[0], {100, 100});
    plated->setBackgroundColor("blue", folder);
    EXPECT_EQ(plated->getBackgroundSource()->path, folder + "blue.png");
    plated->setBackground(nullptr);
    EXPECT_FALSE(plated->getBackground()->isVisible());
    EXPECT_EQ(plated->getBackgroundSource()->path, folder + "blue.png");
}

TEST_F(BlocksTest, AFullSizeObjectHasNoPlateAndASquaredPictureItsShorterSide) {
    Math_Object* object = card(1);
    object->setObjectFullSize({200, 120});
    // At full size the picture alone fills the object, stretched to 200 by 120, and fitting then
    // brings it to a square of 120.
    EXPECT_FALSE(object->getBackground()->isVisible());
    EXPECT_EQ(object->getImage()->getContentSize(), (Size{200, 120}));
    object->fitImageSize();
    EXPECT_EQ(object->getImage()->getContentSize(), (Size{120, 120}));
}

TEST_F(BlocksTest, AFlippedObjectTurnsItsFaceAtTheMiddleOfTheTurn) {
    Math_Object* object = shown(
        Math_Quiz::createObject(0, Permission::none, Math_Quiz::answerSquareBG(), nullptr, {200, 200}), {300, 300});
    object->setValueText("7");
    object->showValueTextWithAnimation(false);
    // The object starts face up, so it has to be turned down first.
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up);
        up ? object->onFlipUp(0.3f) : object->onFlipDown(0.3f);
        driver.wait(0.2f);
        // At 0.2 s the turn has not reached its middle, and by 0.4 s it has. Face and value change
        // together in between.
        EXPECT_NE(object->getImage()->isVisible(), up) << "the face still shows as it was";
        EXPECT_FLOAT_EQ(object->getScaleY(), 1);
        driver.wait(0.2f);
        EXPECT_EQ(object->getImage()->isVisible(), up);
        EXPECT_EQ(object->getLabelValue()->isVisible(), up);
        driver.wait(0.3f);
        // The turn narrows the object sideways only, and its width has to be whole again at the
        // end.
        EXPECT_FLOAT_EQ(object->getScaleX(), 1);
    }
}

TEST_F(BlocksTest, AnAnswerCaptionsANumberOfItsItemOrTakesOverAnothersAtTheMiddleOfAFade) {
    Math_Answer* eight =
        driver.show(Math_Quiz::createAnswer(math::number::getNumber(8), Math_Quiz::AnswerType::text, {}));
    // The item has no weight, and an unknown number is captioned as -1.
    for (const auto& [key, caption] : {std::pair{"number", "8"}, {"weight", "-1"}}) {
        eight->setTitleWithIconProp(key);
        EXPECT_EQ(eight->getTextString(), caption) << key;
    }
    Math_Answer* three = Math_Quiz::createAnswer(math::number::getNumber(3), Math_Quiz::AnswerType::text, {});
    three->setCorrect();
    eight->copyDataSource(three);
    driver.wait(0.3f);
    // The old caption stays until the fade reaches its middle, so it cannot be seen to change.
    // What it shows is the -1 of the loop above.
    EXPECT_EQ(eight->getTextString(), "-1");
    driver.wait(0.8f);
    EXPECT_EQ(eight->getTextString(), "3");
    EXPECT_TRUE(eight->isCorrect());
    // The other answer is copied from and not emptied: it keeps its own item.
    EXPECT_EQ(three->getIcon()->getComparisonValue("number"), 3);
    EXPECT_EQ(eight->getValueText()->getOpacity(), 255);
}

// Its caption and its plate show and hide apart; as a close button it is the lesson menu's square of 100.
TEST_F(BlocksTest, AnAnswersCaptionAndPlateHideApartAndItCanBecomeACloseButton) {
    Math_Answer* answer =
        driver.show(Math_Quiz::createAnswer(math::number::getNumber(8), Math_Quiz::AnswerType::text, {}));
    auto* plate = answer->need<ImageView>("bg");
    answer->setAnswerVisiable(false);
    EXPECT_FALSE(answer->getValueText()->isVisible());
    EXPECT_TRUE(plate->isVisible());
    answer->setAnswerBGVisiable(false);
    // The caption comes back while the plate stays hidden, which shows that neither switch moves
    // the other.
    answer->setAnswerVisiable(true);
    EXPECT_FALSE(plate->isVisible());
    EXPECT_TRUE(answer->getValueText()->isVisible());
    answer->setAnswerBGVisiable(true);
    answer->setCloseButton();
    EXPECT_TRUE(plate->isVisible());
    EXPECT_EQ(plate->getPicture(), "ui/lesson_menu_close.png");
    EXPECT_EQ(answer->getContentSize(), (Size{100, 100}));
}

TEST_F(BlocksTest, AnAnswersCaptionOutlineIsATwentiethOfItsSizeFromTwoToFive) {
    Math_Answer* answer = Math_Quiz::createAnswer(math::number::getNumber(1), Math_Quiz::AnswerType::text, {});
    // A twentieth of 30 is below 2 and a twentieth of 140 is 7, so these two are held at the
    // limits. 60 and 80 give 3 and 4 exactly.
    for (const auto& [size, outline] : {std::pair{30.f, 2.f}, {60.f, 3.f}, {80.f, 4.f}, {140.f, 5.f}}) {
        answer->setTextFontSize(size);
        EXPECT_EQ(answer->getValueText()->getOutlineWidth(), outline) << size;
    }
}

// A right button turns green while it swells, and then looks as it did. The theme's yellow plate, tinted green, turned
// olive: it is the theme's green plate instead, untinted. A square button, which has no green plate, is tinted.
TEST_F(BlocksTest, ARightButtonTurnsGreenWhileItSwellsAndThenAsItWasAgain) {
    Math_Answer* answer =
        driver.show(Math_Quiz::createAnswer(math::number::getNumber(8), Math_Quiz::AnswerType::text, {}));
    auto* plate = answer->need<ImageView>("bg");
    // Remembered, to see below that the very same picture returns.
    const std::string yellow = plate->getPicture();
    answer->onAnimationClick(true);
    // Early enough to catch the answer while it is still swelling.
    driver.wait(0.3f);
    EXPECT_TRUE(plate->getPicture().ends_with("common/answer_long_selected.png")) << plate->getPicture();
    EXPECT_EQ(answer->getColor(), colors::white);
    // Neither the answer nor the plate as it is displayed may carry a tint, since the green is
    // already in the picture.
    EXPECT_EQ(plate->getDisplayedTint(), colors::white);
    driver.wait(0.5f);
    EXPECT_EQ(plate->getPicture(), yellow);

    Math_Answer* square =
        driver.show(Math_Quiz::createAnswer(math::number::getNumber(8), Math_Quiz::AnswerType::square, {}));
    square->onAnimationClick(true);
    driver.wait(0.3f);
    EXPECT_EQ(square->getColor(), math::feedback::rightTint);
    driver.wait(0.5f);
    EXPECT_EQ(square->getColor(), colors::white);
}

TEST_F(BlocksTest, AnAnswersCaptionIsLowerCasedAndThenGivenACapitalFirstLetter) {
    Math_Answer* answer = Math_Quiz::createAnswer(math::number::getNumber(1), Math_Quiz::AnswerType::text, {});
    // The first letter of the Vietnamese caption takes more than one byte, so the capital has to
    // be made from a whole character. An empty caption has no first letter and stays empty.
    for (const auto& [caption, lower, capital] :
         {std::tuple{"ĐÚNG GIỜ", "đúng giờ", "Đúng giờ"}, {"Half PAST", "half past", "Half past"}, {"", "", ""}}) {
        answer->setTextString(caption);
        answer->lowerText();
        EXPECT_EQ(answer->getTextString(), lower);
        answer->upperFirstCharacter();
        EXPECT_EQ(answer->getTextString(), capital);
    }
}

TEST_F(BlocksTest, ASmallerPictureKeepsToTheChosenEdgeOfItsCellButNotInAFreeGroup) {
    using Align = Math_Group::ItemAlign;
    // A picture of 60 by 40 in a cell of 100 leaves 20 free on either side and 30 above and below,
    // which is how far it can shift from the middle.
    const std::tuple<Align, Vec2> cases[] = {
        {Align::left, {-20, 0}}, {Align::right, {20, 0}}, {Align::bottom, {0, -30}}, {Align::top, {0, 30}}};
    for (const bool free : {false, true}) {
        for (const auto& [align, shift] : cases) {
            SCOPED_TRACE(fmt::format("free {}, edge {}", free, static_cast<int>(align)));
            Math_Object* small = Math_Quiz::createNumberObject(1, Permission::none, 1, Math_Quiz::objectBG(), {60, 40});
            Math_Group* group = placed(Math_Quiz::createGroup(0, {small}, 2, {100, 100}));
            free ? group->setGroupSize({400, 300}) : group->setGroupQueue(2, 1);
            driver.wait(1);
            const Vec2 before = small->getPosition();
            group->setItemsAlign(align);
            driver.wait(1);
            // A free group has no cells whose edges could be kept to, so the object does not move.
            EXPECT_EQ(small->getPosition(), free ? before : group->getPositionAtIndex(0) + shift);
        }
    }
}

TEST_F(BlocksTest, AFilledObjectKeepsOneFillThatStartsAgainAndGoesWhenRemoved) {
    // The fill hangs on the object as a ClipNode among its children, so counting those counts the
    // fills.
    const auto clips = [](const Math_Object* object) {
        return std::ranges::count_if(object->getChildren(), [](const Ref<Node>& child) {
            return dynamic_cast<const ClipNode*>(child.get()) != nullptr;
        });
    };
    Math_Object* object = shown(card(1), {300, 300});
    object->setAnimationFilled("effect_6");
    ASSERT_EQ(clips(object), 1);
    driver.wait(0.5f);
    object->setAnimationFilled("effect_6");
    EXPECT_EQ(clips(object), 1);
    // Searches the whole screen, so a first animation that was replaced but left behind would be
    // found too.
    const std::vector<GAFAnimation*> fillings = driver.findAll<GAFAnimation>();
    ASSERT_EQ(fillings.size(), 1u);
    EXPECT_EQ(fillings[0]->getCurrentFrame(), 0) << "it starts again";
    object->removeAnimationFilled();
    EXPECT_EQ(clips(object), 0);
}

TEST_F(BlocksTest, ASlotsCaptionStandsBelowItSizedByItAndHiddenUntilShown) {
    Math_Slot* slot = driver.show(Math_Quiz::createSlot(0, {150, 150}, math::comparison::valueOf(4)));
    slot->setSlotText("four");
    EXPECT_EQ(slot->getSlotText(), "four");
    // The caption's size is 0.35 of the slot's: 0.35 x 150 = 52.5. A twentieth of that is 2.6, and
    // the outline is cut down to a whole 2.
    EXPECT_FLOAT_EQ(slot->getFontSize(), 52.5f);
    EXPECT_EQ(slot->getSlotLabel()->getOutlineWidth(), 2.f);
    // Its middle one caption's height below the slot's foot, across from the slot's middle.
    EXPECT_FLOAT_EQ(slot->getSlotLabel()->getX(), 75);
    EXPECT_FLOAT_EQ(slot->getSlotLabel()->getY(), -slot->getSlotLabel()->getContentSize().height);
    EXPECT_FALSE(slot->getSlotLabel()->isVisible());
    slot->showSlotText(true);
    EXPECT_TRUE(slot->getSlotLabel()->isVisible());
    // Outlined as an answer's caption is: a twentieth of its size, from 2 to 5.
    for (const auto& [size, outline] : {std::pair{40.f, 2.f}, {60.f, 3.f}, {90.f, 4.f}, {140.f, 5.f}}) {
        // At 90 the twentieth is 4.5 and is cut to 4. At 140 it is 7 and is held at 5.
        slot->setFontSize(size);
        EXPECT_EQ(slot->getSlotLabel()->getOutlineWidth(), outline) << size;
    }
}

TEST_F(BlocksTest, GroupGivesEachObjectOneCellOfItsOwn) {
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free);
        Math_Group* group = placed(Math_Quiz::createGroup(0, {}, 2, {100, 100}));
        free ? group->setGroupSize({400, 300}) : group->setGroupQueue(2, 1);
        // The cells are given in the panel's own coordinates, but addObject and isAt take places
        // on the screen.
        const Vec2 second = group->getPanel()->toWorld(group->getPositionAtIndex(1));
        const Vec2 first = group->getPanel()->toWorld(group->getPositionAtIndex(0));
        Math_Object* a = driver.show(card(1));
        Math_Object* b = driver.show(card(2));

        EXPECT_TRUE(group->addObject(a, second));
        // Adding an object that the group already holds must not give it a second cell.
        group->addObject(a);
        // The second cell is taken, so b ends up in the free first one. When a then asks for that
        // cell, it stays in the second.
        EXPECT_TRUE(group->addObject(b, second));
        EXPECT_TRUE(group->addObject(a, first));
        // Both cells are taken, so a third object is refused.
        EXPECT_FALSE(group->addObject(card(3), first));
        driver.wait(1);
        EXPECT_EQ(group->getNumberObjects(), 2);
        EXPECT_TRUE(isAt(a, second));
        EXPECT_TRUE(isAt(b, first));

        EXPECT_TRUE(group->removeObject(a));
        EXPECT_FALSE(group->removeObject(a));
        EXPECT_EQ(group->getFirst(), b);
        // Again a asks for the cell that b holds, and gets the one that its own removal left free.
        EXPECT_TRUE(group->addObject(driver.show(a), first));
        driver.wait(1);
        EXPECT_TRUE(isAt(a, second));
    }
}

TEST_F(BlocksTest, ObjectSentBackToItsGroupIsHeldOnce) {
    Math_Object* object = card(1, Permission::drag);
    // Whatever the place of the drop, the object is sent back to the group it came from.
    object->setMoveCallback([](Math_Object* dropped, Vec2) { dropped->backLastGroup(); });
    Math_Group* group = placed(Math_Quiz::createGroup(0, {object}, 2, {100, 100}));
    group->setGroupQueue(2, 1);
    group->setSuperNode(driver.scene());
    group->onShow();
    driver.wait(1.5f);
    const Vec2 home = object->getWorldPosition();
    driver.drag(home, {100, 100});
    driver.wait(1);
    // The object was in the group before the drag, and its return must not enter it a second time.
    EXPECT_EQ(group->getNumberObjects(), 1);
    EXPECT_TRUE(isAt(object, home));
    // Standing in the right place is not enough: the object must also hang on the group's panel
    // again.
    EXPECT_EQ(object->getParent(), group->getPanel());

    // The group leaves the screen by itself once its exit is over.
    group->setDisable();
    driver.wait(1.2f);
    EXPECT_EQ(group->getParent(), nullptr);
}

TEST_F(BlocksTest, AnObjectInAnotherGroupFliesBackIntoItsStartGroup) {
    Math_Object* object = card(1, Permission::drag);
    Math_Group* start = placed(Math_Quiz::createGroup(0, {object}, 2, {100, 100}));
    start->setGroupQueue(2, 1);
    start->setSuperNode(driver.scene());
    start->onShow();
    driver.wait(1.5f);
    const Vec2 home = object->getWorldPosition();
    object->backStartGroup();
    EXPECT_TRUE(start->hasObject(object)) << "still held: nothing happens";

    Math_Group* other = placed(Math_Quiz::createGroup(1, {}, 2, {100, 100}));
    // Moved down, away from the first group, which placed() put at the same spot.
    other->setPosition({512, 150});
    other->setGroupQueue(2, 1);
    ASSERT_TRUE(start->removeObject(object));
    other->addObject(object);
    driver.wait(1);
    // The object belongs to the other group now. It returns to the group where it began, and not
    // to the last one that held it.
    object->backStartGroup();
    driver.wait(1);
    EXPECT_TRUE(start->hasObject(object));
    EXPECT_TRUE(isAt(object, home));
}

TEST_F(BlocksTest, ATouchWithoutAFingerTapsOrLiftsAboveAllButNotALockedObject) {
    int taps = 0;
    Math_Object* tapped = shown(card(1, Permission::tap), {200, 200});
    tapped->setTouchCallback([&](Math_Object*) { ++taps; });
    // A point 500 away misses the object, so this call must not count as a tap.
    tapped->onTouchedAt(tapped->getWorldPosition() + Vec2{500, 0});
    tapped->onTouchedAt(tapped->getWorldPosition());
    EXPECT_EQ(taps, 1);

    int lifts = 0;
    Math_Object* dragged = shown(card(2, Permission::drag), {400, 200});
    dragged->setSuperNode(driver.scene());
    dragged->setMoveCallback([&](Math_Object*) { ++lifts; }, [](Math_Object*, Vec2) {});
    // A locked object ignores the touch altogether. The same touch lifts it once it is unlocked.
    dragged->setLocked(true);
    dragged->onTouchedAt(dragged->getWorldPosition());
    EXPECT_EQ(lifts, 0);
    dragged->setLocked(false);
    dragged->onTouchedAt(dragged->getWorldPosition());
    EXPECT_EQ(lifts, 1);
    // Lifted, the object is drawn above everything with a lower z.
    EXPECT_EQ(dragged->getZ(), 10000);
}

TEST_F(BlocksTest, EveryAnimalOfBothThemesSurfacesIdlesAndDives) {
    for (const auto theme : {math::MathTheme::Default, math::MathTheme::Island}) {
        // Set before the answer is made, so that its animal is taken from this theme.
        math::Theme::getInstance()->setTheme(theme);
        for (const std::string animal : {"crab", "jellyfish", "turtle", "dolphin", "whale"}) {
            SCOPED_TRACE(animal);
            Math_Answer* answer = Math_Quiz::createAnswer(math::number::getNumber(8), Math_Quiz::AnswerType::gaf, {});
            answer->setGAFAnswer("answer/" + animal, Math_Quiz::AnswerGAF::medium);
            answer->onShowInParent(driver.scene(), 2);
            driver.wait(3.5f);
            // Still running after 3.5 s, so the animal keeps moving once it has come up.
            EXPECT_TRUE(driver.find<GAFAnimation>()->isAnimationRunning());
            EXPECT_EQ(answer->getValueText()->getOpacity(), 255);
            answer->setDisable();
            driver.wait(1);
            // The answer must be gone before the next round, which looks for a GAFAnimation on the
            // same screen.
            EXPECT_EQ(answer->getParent(), nullptr);
        }
    }
}

}  // namespace
