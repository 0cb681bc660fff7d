// How the caterpillar race places its bubbles and keeps its pace.
#include <gmock/gmock.h>

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "games/catching/caterpillar/CaterpillaRacing.h"
#include "games/catching/caterpillar/CaterpillaRacing_Item.h"
#include "tools/play/Session.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The expected counts go by the stretches of 300 that a road begins, less one: 2048 begins seven
// and carries six bubbles, 400 begins two and carries one, and exactly 300 begins one and carries
// none. The columns stand 320 apart, save the first two, which are 340 apart.
TEST(CaterpillarRace, ARoadCarriesABubbleForEachThreeHundredPointsButOne) {
    EXPECT_THAT(caterpillar::bubbleColumns(2048), ElementsAre(140, 480, 800, 1120, 1440, 1760));
    EXPECT_THAT(caterpillar::bubbleColumns(400), ElementsAre(140));
    EXPECT_THAT(caterpillar::bubbleColumns(300), IsEmpty());
    EXPECT_THAT(caterpillar::bubbleColumns(0), IsEmpty());
}

// Up to 3 idle ticks add 30, 4 change nothing, and 5 or more take 30 off. The upper limit is
// looked at before the step, so 440 still goes to 470 while 450 stays. The lower one holds for the
// result: 270 drops to 240, but 250 stays, as 220 would be too slow.
TEST(CaterpillarRace, QuickTapsSpeedTheRoadUpToFourHundredAndFiftyAndSlowOnesDownTo240) {
    struct Case {
        float speed;
        int idleTicks;
        float after;
    };
    for (const auto& [speed, idleTicks, after] : std::vector<Case>{{300, 0, 330},
                                                                   {300, 3, 330},
                                                                   {440, 0, 470},
                                                                   {450, 0, 450},
                                                                   {300, 4, 300},
                                                                   {300, 5, 270},
                                                                   {270, 9, 240},
                                                                   {240, 5, 240},
                                                                   {250, 5, 250}}) {
        EXPECT_EQ(caterpillar::paceAfterTap(speed, idleTicks), after) << speed << " " << idleTicks;
    }
}

TEST(CaterpillarRace, ALongWordKeepsToItsBubbleAndIsStillRead) {
    play::Session app;
    app.skipFirstRun();
    for (const char* word : {"square", "triangle", "hình tam giác", "hình chữ nhật", "six"}) {
        const CaterpillaData::Game game{.texts = {{word, ""}}};
        auto* bubble = app.show(engine::make<CaterpillaRacing_Item>(game));
        const engine::Node* label = bubble->find("child");
        ASSERT_NE(label, nullptr) << word;
        const engine::Rect drawn = label->getWorldBox();
        EXPECT_TRUE(bubble->getWorldBox().contains(drawn)) << word;
        // The word may be shrunk through its parent's scale, so the font size alone would not tell
        // how large it is read. The 0.01 leaves room for float rounding.
        EXPECT_GE(static_cast<const engine::Label*>(label)->getFontSize() * label->getParent()->getScale(),
                  palette::smallestTextSize - 0.01f)
            << word;
        bubble->removeFromParent();
    }
}

}  // namespace
