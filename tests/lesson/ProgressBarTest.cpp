/*
 * Moves a lesson's progress bar on by one step and checks when the coin's mark appears, grows and
 * is reported. The fixture is itself the bar's delegate, so what the bar announces lands in a list
 * that the test waits on.
 */
#include <gmock/gmock.h>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "lesson/KQLessonProgress.h"

using namespace engine;
using Type = kq::delegate::LessonProgress::Type;

namespace {

class ProgressBar : public testing::Test, public kq::delegate::LessonProgress {
protected:
    ProgressBar() { core::setUpResources(); }
    ~ProgressBar() override { EXPECT_THAT(missing::list(), testing::IsEmpty()); }

    void onProgressAnimated(Type type, int value) override { heard.emplace_back(type, value); }

    Driver driver;
    std::vector<std::pair<Type, int>> heard;
};

TEST_F(ProgressBar, ACoinsMarkPopsFromNothingAMomentAfterTheCoinLandsAndStaysLarger) {
    auto* bar = driver.show(make<KQLessonProgress>(lesson::PartSizes{{1, 1, 1}}, 0, this));
    driver.step();
    bar->setStep(1);
    Node* mark = bar->need("coin_1");
    ASSERT_TRUE(driver.waitUntil([&] { return mark->isVisible(); }, 10));
    EXPECT_EQ(mark->getScale(), 0);
    driver.wait(0.7f);
    EXPECT_EQ(mark->getScale(), 0) << "the mark waits 0.75 s";
    // By now 1.3 s have passed since the mark became visible, so both the wait of 0.75 s and the
    // growth must be over.
    driver.wait(0.6f);
    EXPECT_FLOAT_EQ(mark->getScale(), 1.25f);
    ASSERT_TRUE(driver.waitUntil([&] { return !heard.empty(); }, 5));
    EXPECT_FLOAT_EQ(mark->getScale(), 1.25f);
    EXPECT_EQ(heard.front(), std::pair(Type::Coin, 1));
}

}  // namespace
