/*
 * Checks how the lesson's progress bar, intro menu, intro card and closing curtains look and move,
 * by showing the real nodes in a driver and reading their sizes, places and scales as its time is
 * stepped on. The tests share a fixture that sets up the resources first and is itself the
 * delegate that hears the progress bar. When a test ends, the fixture also expects the list of
 * missing things to be empty, so a test can fail after its last line.
 */
#include <gmock/gmock.h>

#include "core/Resources.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFAnimation.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "lesson/GameCurtains.h"
#include "lesson/KQLessonProgress.h"
#include "lesson/intro/IntroMenu.h"
#include "lesson/intro/IntroQuizBase.h"

using namespace engine;
using Type = kq::delegate::LessonProgress::Type;

namespace {

/// The lesson player's bar and curtains, on the packaged pictures.
class LessonLooks : public testing::Test, public kq::delegate::LessonProgress {
protected:
    LessonLooks() { core::setUpResources(); }
    ~LessonLooks() override { EXPECT_THAT(missing::list(), testing::IsEmpty()); }

    // The progress bar is given the fixture as its delegate, so its reports gather here in the
    // order they come.
    void onProgressAnimated(Type type, int value) override { heard.emplace_back(type, value); }

    Driver driver;
    std::vector<std::pair<Type, int>> heard;
};

TEST_F(LessonLooks, ACoinsMarkPopsFromNothingAMomentAfterTheCoinLandsAndStaysLarger) {
    auto* bar = driver.show(make<KQLessonProgress>(lesson::PartSizes{{1, 1, 1}}, 0, this));
    driver.step();
    bar->setStep(1);
    Node* mark = bar->need("coin_1");
    ASSERT_TRUE(driver.waitUntil([&] { return mark->isVisible(); }, 10));
    EXPECT_EQ(mark->getScale(), 0);
    // Time counts from the moment the mark becomes visible: at 0.7 s it is still inside its wait
    // of 0.75 s, and at 1.3 s it has grown to 1.25.
    driver.wait(0.7f);
    EXPECT_EQ(mark->getScale(), 0) << "the mark waits 0.75 s";
    driver.wait(0.6f);
    EXPECT_FLOAT_EQ(mark->getScale(), 1.25f);
    ASSERT_TRUE(driver.waitUntil([&] { return !heard.empty(); }, 5));
    EXPECT_FLOAT_EQ(mark->getScale(), 1.25f);
    EXPECT_EQ(heard.front(), std::pair(Type::Coin, 1));
}

TEST_F(LessonLooks, AnIntrosMenuHoldsButtonsOf180By75ThatStandInItsGapsOf50) {
    LayoutBindings bindings;
    for (const char* each : {"onPaused", "onSkipped", "onReplay", "onQuitLesson"}) bindings.push_back({each, [] {}});
    auto* menu = driver.show(make<IntroMenu>(bindings));
    Node* panel = menu->need("menu");
    // Two buttons and three gaps make the width: 2 * 180 + 3 * 50 = 510. With the third button it
    // is 3 * 180 + 4 * 50 = 740.
    EXPECT_EQ(panel->getContentSize(), Size(510, 127.5f));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.95f));
    // The anchor lies at 0.95 of the height, so about 121 of the panel hang below this point,
    // which is 191.25 above the top edge. The whole panel is thus out of view.
    EXPECT_FLOAT_EQ(panel->getY(), visibleSize().height + 127.5f * 1.5f) << "it waits its height and a half above";
    EXPECT_EQ(menu->need("button_pause")->getContentSize(), Size(180, 75));
    EXPECT_EQ(menu->need("button_pause")->getOpacity(), 153);
    // The skip button is drawn as the others are, and not as the games' round pause.
    for (auto [name, x] : {std::pair{"button_skip", 140.f}, {"button_restart", 370.f}, {"button_close", 600.f}}) {
        // The centres follow from the gaps: 50 + 90 = 140, then 230 further each time. The close
        // button already has its place at 600, beyond the narrow panel's 510, while it is hidden.
        EXPECT_EQ(panel->need(name)->getPosition(), Vec2(x, 63.75f)) << name;
        EXPECT_EQ(panel->need(name)->getContentSize(), Size(180, 75)) << name;
        EXPECT_EQ(panel->need(name)->getOpacity(), 153) << name;
    }
    EXPECT_FALSE(panel->need("button_close")->isVisible());
    menu->setFull(true);
    EXPECT_EQ(panel->getContentSize(), Size(740, 127.5f));
    EXPECT_TRUE(panel->need("button_close")->isVisible());
}

// Paused, the panel hangs from the middle of the top edge; the full one, too wide for that beside the resume button
// in a window of 4:3, stands right of it, inside the window.
TEST_F(LessonLooks, AnIntrosPanelLeavesItsResumeButtonClear) {
    LayoutBindings bindings;
    for (const char* each : {"onPaused", "onSkipped", "onReplay", "onQuitLesson"}) bindings.push_back({each, [] {}});
    for (const bool full : {false, true}) {
        auto* menu = driver.show(make<IntroMenu>(bindings));
        menu->setFull(full);
        menu->showButton();
        menu->showPaused(true);
        // The boxes are compared after 0.6 s, not while the panel may still be moving in.
        driver.wait(0.6f);
        const Rect panel = menu->need("menu")->getWorldBox();
        EXPECT_FALSE(panel.intersects(menu->need("button_pause")->getWorldBox())) << full;
        EXPECT_GE(panel.minX(), 0) << full;
        EXPECT_LE(panel.maxX(), visibleSize().width) << full;
        if (!full) {
            EXPECT_FLOAT_EQ(panel.center().x, visibleSize().width / 2);
        }
        // Each pass shows a menu of its own, so the first is taken away before the second comes.
        menu->removeFromParent();
    }
}

TEST_F(LessonLooks, AnIntrosCardWritesItsNameBlackWithAWhiteOutlineAt65In455By280) {
    auto* stage = driver.show(make<Node>());
    ASSERT_TRUE(kqhelper::ui::loadScreen(*stage, "csb/lesson/intro.csb"));
    Label* name = stage->need("card")->need<Text>("name")->getLabel();
    EXPECT_EQ(name->getFontSize(), 65);
    EXPECT_EQ(name->getDimensions(), Size(455, 280));
    EXPECT_EQ(name->getTextColor(), colors::black);
    EXPECT_EQ(name->getOutlineColor(), colors::white);
    EXPECT_EQ(name->getOutlineWidth(), 2);

    // A name of three lines or more gets smaller by steps of 5 until it takes two.
    Text* card = stage->need("card")->need<Text>("name");
    IntroQuizBase::writeName(*card, "count the apples and the pears and the plums that are left in the big basket");
    EXPECT_LE(name->getLineCount(), 2);
    EXPECT_LT(name->getFontSize(), 65);
    EXPECT_EQ(std::fmod(65 - name->getFontSize(), 5.f), 0);
    // One step larger has to take more than two lines again, which proves that the shrinking
    // stopped at the first size that fits.
    name->setFontSize(name->getFontSize() + 5);
    EXPECT_GT(name->getLineCount(), 2) << "it got no smaller than it had to";
    // The long name left the label smaller, so the card's size is put back before a short name is
    // tried.
    card->setFontSize(65);
    IntroQuizBase::writeName(*card, "make a ten");
    EXPECT_EQ(name->getText(), "Make a ten");
    EXPECT_EQ(name->getFontSize(), 65);
    // A name of two lines keeps the card's own break.
    IntroQuizBase::writeName(*card, "count the green apples");
    EXPECT_EQ(name->getLineCount(), 2);
    EXPECT_EQ(name->getText(), "Count the green apples");
}

TEST_F(LessonLooks, TheThicketsOfAGamesEndCloseAtAnEvenPace) {
    bool covered = false;
    lesson::playGameClosing(*driver.scene(), false, [&] { covered = true; });
    const std::vector<ImageView*> trees = driver.findAll<ImageView>();
    ASSERT_EQ(trees.size(), 2u);
    const float start = trees[0]->getX();
    // The two waits add up to 0.5 s, so the first reading, at 0.125 s, falls at a quarter of the
    // time.
    driver.wait(0.125f);
    const float quarter = trees[0]->getX();
    driver.wait(0.375f);
    const float closed = trees[0]->getX();
    // Trees that had not moved would make the division below one by zero.
    ASSERT_NE(start, closed);
    // After a quarter of the time, a quarter of the way: the move has no easing.
    EXPECT_NEAR((quarter - start) / (closed - start), 0.25f, 0.025f);
    driver.wait(1);
    EXPECT_TRUE(covered);
}

TEST_F(LessonLooks, AGamesAnimationAlonePlaysOnceOverTheMiddleAndGoes) {
    for (const bool coming : {true, false}) {
        lesson::playGameAnimation(*driver.scene(), coming);
        const std::vector<GAFAnimation*> shown = driver.findAll<GAFAnimation>();
        ASSERT_EQ(shown.size(), 1u) << coming;
        EXPECT_EQ(shown[0]->getZ(), topZ - 1);
        EXPECT_EQ(shown[0]->getPosition(), visibleSize().center());
        if (coming) {
            EXPECT_EQ(shown[0]->getAnimationObject()->getAnchorPoint(), Vec2(0.15f, 0.2f));
        }
        // The animation has to be gone half a second after its own length. The tree is searched
        // afresh, as shown still holds the old pointer, and the next pass again counts on finding
        // just one.
        driver.wait(shown[0]->getDuration() + 0.5f);
        EXPECT_TRUE(driver.findAll<GAFAnimation>().empty()) << coming;
    }
}

}  // namespace
