// The words and numbers a child must read on a quiz's screen are lettered a little larger than the app's smallest
// caption (21 points, in its rounder font), on a narrow screen in English and on a wide one in Vietnamese, whose words
// run longer.

#include "CountingFixture.h"

namespace {

/// In the stage's points.
constexpr float smallestText = 24;

struct ReadingScreen {
    Size window;
    kqhelper::language::LangId language;
};

class ReadingSizes : public Counting, public testing::WithParamInterface<ReadingScreen> {
protected:
    ReadingSizes() : Counting(GetParam().window, GetParam().language) {}

    /// The label's letters as high as they are drawn on the stage.
    static float drawnSize(const Label* label) {
        return label->getFontSize() * (label->toWorld({0, 1}).y - label->toWorld({0, 0}).y);
    }
};

// The headings of a place-value table drawn small shrank with it, to about 16 points; the Venn diagram's labels, the
// hours, the chart's words and the picture's sums are held to the same rule wherever they are drawn small.
TEST_P(ReadingSizes, NoShownWordOrNumberIsSmallerThanTheSmallestCaptionAllows) {
    forEach({"how-long-start", "how-long-end", "venn-read", "table-sub-2-no-borrow", "chart-one-more-50",
             "sums-colour-house-numbers", "sums-colour-house-differences"},
            [&](auto) {
                awaitTurn();
                const std::vector<Label*> labels = shown<Label>([](Label* label) {
                    return !label->getText().empty() && label->isVisible() && label->getOpacity() > 0;
                });
                ASSERT_FALSE(labels.empty());
                for (const Label* label : labels)
                    EXPECT_GE(drawnSize(label), smallestText - 0.5f) << '"' << label->getText() << '"';
            });
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadingSizes,
                         testing::Values(ReadingScreen{{1024, 768}, kqhelper::language::English},
                                         ReadingScreen{{2560, 1080}, kqhelper::language::Vietnamese}));

}  // namespace
