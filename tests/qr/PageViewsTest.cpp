/*
 * Tests the page's answer viewer and its lesson rows closely, in sizes, ids and text. The viewer
 * is reached as a player would reach it, from a scanned page and its button, while the rows are
 * built directly with chosen ids. Sizes are measured against one taken beforehand, the fitted
 * picture or a single line of text, so they hold for whatever the window or font gives.
 */
#include <gmock/gmock.h>

#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "qr/KQQRAnswer.h"
#include "qr/KQQRLessonItem.h"
#include "qr/KQQRMain.h"
#include "qr/KQQRScan.h"
#include "tests/qr/WorksheetFixture.h"

using namespace engine;

namespace {

class PageViews : public WorksheetFixture {};

TEST_F(PageViews, TheAnswerZoomsBySliderAndTurnsAQuarterAtATime) {
    holdUp({printedPage("worksheet-pk-1")});
    stage::push(KQQRScan::createScene(""));
    ASSERT_TRUE(waitFor("qr_main_view"));
    app.wait(1);
    ASSERT_TRUE(app.tap("btn_answer"));
    app.wait(0.5f);
    const auto* lessons = dynamic_cast<ScrollView*>(app.find("list_lessons"));
    ASSERT_TRUE(lessons);
    // The list lies on the page beneath the answer, which is still there to be found.
    EXPECT_FALSE(lessons->isScrollBarEnabled());
    auto* viewer = app.find<KQQRAnswer>();
    ASSERT_TRUE(viewer && viewer->getContainer());
    const Size screen = visibleSize();
    // The size before any zoom or turn, against which the rest of the test measures.
    const Size fitted = viewer->getContainer()->getContentSize();
    // The drawing is 5:3, wider than the window: it fills the width, and all of it shows.
    EXPECT_FLOAT_EQ(fitted.width, screen.width);
    EXPECT_LE(fitted.height, screen.height);

    Node* slider = app.find("slider_zoom");
    const Rect groove = slider->getBoundingBox();
    // Ends 40 beyond the groove's right end, so the slider stops at its full 100 wherever exactly
    // it was gripped.
    app.drag({groove.minX() + 10, groove.origin.y + groove.size.height / 2},
             {groove.maxX() + 40, groove.origin.y + groove.size.height / 2});
    // Let go, the picture settles at once: it can be panned over exactly its zoomed size.
    app.step();
    const auto* scroll = dynamic_cast<ScrollView*>(app.find("sv"));
    ASSERT_TRUE(scroll);
    // Full zoom is 13/3, so a picture 1200 wide could be panned over 5200. The width is a float,
    // so nothing is rounded off; 13 / 3 in whole numbers would be 4.
    EXPECT_NEAR(scroll->getInnerSize().width, fitted.width * 13 / 3, 1);
    app.wait(0.5f);
    EXPECT_EQ(dynamic_cast<Slider*>(slider)->getPercent(), 100);
    EXPECT_FLOAT_EQ(viewer->getZoom(), 13.f / 3);

    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(app.tap("button_rotate"));
        const Size size = viewer->getContainer()->getContentSize();
        // Odd turns swap width and height and even ones restore them. The zoom is not part of this
        // size, which is why it equals the fitted one even at 13/3.
        EXPECT_EQ(size, turn % 2 ? Size(fitted.height, fitted.width) : fitted) << turn;
    }
    // Four quarter turns count as none, so the number starts again at 0.
    EXPECT_EQ(viewer->getTurns(), 0);
    EXPECT_FLOAT_EQ(viewer->getZoom(), 13.f / 3) << "turning keeps the zoom";
    EXPECT_EQ(dynamic_cast<Text*>(app.find("txt_zoom"))->getText(), "Zoom");
}

TEST_F(PageViews, ARowHandsEachButtonItsOwnIdAndAnUnknownLessonKeepsTheLayoutsName) {
    // Lesson 0 is unknown and the film's id differs from it, so buttons that mixed up their ids
    // would show in the calls.
    KQQRLessonItem* row = KQQRLessonItem::createView(0, 55);
    ASSERT_TRUE(row);
    std::vector<std::pair<char, int>> calls;
    row->setCallback([&](int id) { calls.emplace_back('l', id); }, [&](int id) { calls.emplace_back('v', id); });
    app.show(row);
    app.wait(0.5f);
    EXPECT_EQ(row->getContentSize(), Size(visibleSize().width, 300));
    ASSERT_TRUE(app.tap("button_lesson"));
    ASSERT_TRUE(app.tap("button_video"));
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'l', 0}, {'v', 55}}));
    // With no lesson to name, the text written in the layout stays.
    EXPECT_EQ(dynamic_cast<Text*>(row->find("name"))->getText(), "A lesson");
}

// A lesson's name beside its picture takes two lines at most, as the longest names of the worksheets' lessons do in
// either language.
TEST_F(PageViews, ALessonsNameTakesTwoLinesAtMost) {
    KQQRLessonItem* row = KQQRLessonItem::createView(0, 0);
    ASSERT_TRUE(row);
    app.show(row);
    auto* name = dynamic_cast<Text*>(row->find("name"));
    ASSERT_TRUE(name);
    // One line's height, taken with a capital that bears an accent, before the loop changes the
    // text.
    name->setText("Ô");
    const float line = name->getNaturalSize().height;
    for (const char* each :
         {"Điền đầy khung mười ô", "Một chục và mấy đơn vị", "Fill the ten frame", "A ten and some ones"}) {
        name->setText(each);
        // With a line of 30 the limit is 61, the 1 being for rounding; a third line would reach
        // about 90. The next check also keeps the name inside its own box.
        EXPECT_LE(name->getNaturalSize().height, 2 * line + 1) << each;
        EXPECT_LE(name->getNaturalSize().height, name->getHeight()) << each;
    }
}

}  // namespace
