#include <gmock/gmock.h>

#include "core/Resources.h"
#include "core/media/GAFAnimation.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "lesson/GameCurtains.h"
#include "lesson/KQLessonProgress.h"

using namespace engine;
using Type = kq::delegate::LessonProgress::Type;

namespace {

/// The lesson player's bar and curtains, on the packaged pictures.
class LessonLooks : public testing::Test, public kq::delegate::LessonProgress {
protected:
    LessonLooks() { core::setUpResources(); }
    ~LessonLooks() override { EXPECT_THAT(missing::list(), testing::IsEmpty()); }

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
    driver.wait(0.7f);
    EXPECT_EQ(mark->getScale(), 0) << "the mark waits 0.75 s";
    driver.wait(0.6f);
    EXPECT_FLOAT_EQ(mark->getScale(), 1.25f);
    ASSERT_TRUE(driver.waitUntil([&] { return !heard.empty(); }, 5));
    EXPECT_FLOAT_EQ(mark->getScale(), 1.25f);
    EXPECT_EQ(heard.front(), std::pair(Type::Coin, 1));
}

TEST_F(LessonLooks, TheThicketsOfAGamesEndCloseAtAnEvenPace) {
    bool covered = false;
    lesson::playGameClosing(*driver.scene(), false, [&] { covered = true; });
    const std::vector<ImageView*> trees = driver.findAll<ImageView>();
    ASSERT_EQ(trees.size(), 2u);
    const float start = trees[0]->getX();
    driver.wait(0.125f);
    const float quarter = trees[0]->getX();
    driver.wait(0.375f);
    const float closed = trees[0]->getX();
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
        driver.wait(shown[0]->getDuration() + 0.5f);
        EXPECT_TRUE(driver.findAll<GAFAnimation>().empty()) << coming;
    }
}

}  // namespace
