// How the blocks' texts are lettered.
#include <gtest/gtest.h>

#include "quiz/content/widgets/BlockText.h"

namespace {

TEST(BlockText, ATextOnTwoLinesIsBrokenAtTheSpaceNearestItsMiddle) {
    const std::pair<std::string, std::string> cases[]{
        // A lesson's title once left "hơn" alone on its second line.
        {"Nhiều hơn và ít hơn", "Nhiều hơn\nvà ít hơn"},
        {"Bút chì xanh lá", "Bút chì\nxanh lá"},
        {"hamster", "hamster"},
        {"", ""},
    };
    for (const auto& [text, broken] : cases) EXPECT_EQ(math::text::onTwoLines(text), broken) << text;
}

}  // namespace
