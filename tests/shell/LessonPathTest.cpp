#include "shell/LessonPath.h"

#include <gtest/gtest.h>

using engine::Vec2;
using kq::db::Lesson;

namespace {

TEST(LessonPath, TheLessonAfterTheLastPassedOneIsCurrent) {
    // One digit a lesson: the parts done, and then its state (0 locked, 1 current, 2 learned).
    const std::pair<std::string, std::string> cases[] = {{"000", "100"},     {"100", "100"}, {"200", "210"},
                                                         {"21200", "22210"}, {"003", "222"}, {"", ""}};
    for (const auto& [parts, expected] : cases) {
        std::vector<Lesson> lessons(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) lessons[i].learned_coin = parts[i] - '0';
        shell::assignStates(lessons);
        std::string states;
        for (const Lesson& lesson : lessons) states += std::to_string(static_cast<int>(lesson.state));
        EXPECT_EQ(states, expected) << parts;
    }
}

TEST(LessonPath, FewStopsAreSpreadOverTheWidth) {
    const std::vector<Vec2> trail{{0, 9}, {100, 50}, {200, 20}, {300, 80}, {400, 30}};
    EXPECT_EQ(shell::placeStops(trail, 1, 3, 1024),
              (std::vector<Vec2>{{200, 130}, {487, 100}, {774, 160}, {874, 110}}));
    EXPECT_EQ(shell::placeStops(trail, 1, 2, 1366)[1].x, 1116);

    // A trail whose last lesson lies beyond the window's right side, less its margin, keeps its own places and
    // scrolls, however few its lessons; one that ends short of it is spread.
    const std::vector<Vec2> long_{{0, 0}, {300, 0}, {600, 0}, {900, 0}, {1200, 0}, {1500, 0}};
    EXPECT_EQ(shell::placeStops(long_, 0, 3, 1024),
              (std::vector<Vec2>{{200, 100}, {500, 100}, {800, 100}, {1100, 100}}));
    EXPECT_EQ(shell::placeStops(long_, 0, 5, 1024).back().x, 1400);
    EXPECT_EQ(shell::placeStops(long_, 0, 6, 1024).back().x, 1700);
    EXPECT_EQ(shell::placeStops(long_, 0, 3, 1366)[2].x, 1116);
}

TEST(LessonPath, ATrailThatIsShortOrDamagedStillLeadsOn) {
    const std::vector<Vec2> trails[] = {{}, {{0, 0}, {220, 90}}, std::vector<Vec2>(60)};
    for (const auto& trail : trails) {
        for (const size_t anchor : {0, 50}) {
            const auto stops = shell::placeStops(trail, anchor, 7, 1024);
            ASSERT_EQ(stops.size(), 7u);
            for (size_t i = 1; i < stops.size(); ++i) EXPECT_GT(stops[i].x, stops[i - 1].x + 150);
        }
    }
}

}  // namespace
