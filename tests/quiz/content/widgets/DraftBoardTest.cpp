/*
 * Drives the draft board with drags and taps from outside, over a layout that counts its own
 * clicks, so a case can tell which of the two took the finger. Strokes are counted as the
 * DrawNodes in the tree that have something on them, and closings arrive through the delegate,
 * which is the fixture itself.
 */
#include "engine/draw/DrawNode.h"
#include "quiz/content/widgets/KQDraftBoard.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;

namespace {

class DraftBoard : public BlocksFixture, public kq::delegate::DraftBoard {
protected:
    DraftBoard() {
        // Shown before the board, so it lies beneath and hears a click only when the board lets
        // the finger through.
        driver.show(make<Layout>(visibleSize()))->onClick([this] { ++lessonTaps; });
        board = driver.show(KQDraftBoard::createView());
        board->setDelegate(this);
        board->doAppear();
        driver.wait(1);
    }
    void onDraftClose() override { ++closings; }
    void scribble() { driver.drag({300, 300}, {500, 400}); }
    int strokes() {
        return std::ranges::count_if(driver.findAll<DrawNode>(), [](DrawNode* stroke) { return !stroke->isEmpty(); });
    }

    KQDraftBoard* board;
    int lessonTaps = 0;
    int closings = 0;
};

TEST_F(DraftBoard, UndoesOneStrokeAndWipesAll) {
    for (int i = 0; i < 3; ++i) scribble();
    driver.tap("btn_undo");
    EXPECT_EQ(strokes(), 2);
    driver.tap("btn_wipe");
    // Undoing after a wipe must not bring the wiped strokes back, so the count stays at 0.
    driver.tap("btn_undo");
    EXPECT_EQ(strokes(), 0);
}

TEST_F(DraftBoard, DrawsDotsAndLinesWithoutAFingerOnlyOnAStrokeBegunForThem) {
    board->drawPoint({300, 300});
    board->drawLine({300, 300}, {400, 300});
    EXPECT_EQ(strokes(), 0) << "there is no stroke to draw on yet";
    board->createDrawer();
    board->drawPoint({300, 300});
    EXPECT_EQ(strokes(), 1);
    board->drawLine({300, 300}, {400, 300});
    EXPECT_EQ(strokes(), 1);
    driver.tap("btn_undo");
    EXPECT_EQ(strokes(), 0) << "the dot and the line were one stroke";
}

TEST_F(DraftBoard, TakesTheFingerOnlyWhileOpenAndKeepsItsStrokes) {
    scribble();
    EXPECT_EQ(lessonTaps, 0);
    driver.tap("btn_close");
    // The second tap comes while the board is closing and must not tell the delegate again.
    driver.tap("btn_close");
    EXPECT_EQ(closings, 1);
    driver.wait(1);
    scribble();
    EXPECT_EQ(lessonTaps, 1);
    // Opened again, the board holds the stroke drawn before it closed, and none from the drag that
    // went to the layout.
    board->doAppear();
    EXPECT_EQ(strokes(), 1);
}

}  // namespace
