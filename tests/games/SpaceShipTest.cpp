// The spaceship game: which parts stand beside a sound, and a game played by taps to its end.
#include <gmock/gmock.h>

#include "core/media/BackgroundNode.h"
#include "games/words/spaceship/SpaceShip.h"
#include "games/words/spaceship/SpaceShip_Item.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

// Items that carry nothing but a text, in the order given; the picker test compares them by text
// alone.
Items named(const std::vector<std::string>& texts) {
    Items items;
    for (const std::string& text : texts) items.emplace_back().text = text;
    return items;
}

using gametest::textsOf;

TEST(SpaceShip, DistractorsOfTheSameLengthComeFirstAndElseAWholePassOfTheNearestLengths) {
    struct Case {
        std::string part;
        std::vector<std::string> candidates;
        std::vector<std::string> taken;
    };
    // For "sh" the two other two-letter texts are taken, while "sh" itself and the longer "chip"
    // stay out. For "a" no other one-letter text exists, so all three two-letter texts are taken
    // and "cat" is left; with none of two letters, "cat" and "dogs" both come, though their
    // lengths differ. A lone candidate or none gives a short or empty result.
    for (const auto& [part, candidates, taken] : std::vector<Case>{
             {"sh", {"ch", "th", "sh", "chip"}, {"ch", "th"}},
             {"a", {"at", "cat", "in", "is"}, {"at", "in", "is"}},
             {"a", {"a", "cat", "dogs"}, {"cat", "dogs"}},
             {"a", {"a", "b"}, {"b"}},
             {"a", {}, {}},
         }) {
        // Compared without regard to order, so the picker may return its choice shuffled.
        EXPECT_THAT(textsOf(spaceship::pickDistractors(part, named(candidates))), UnorderedElementsAreArray(taken))
            << part;
    }
    // A run of underscores shrinks to one wherever it stands, and one at either end is kept.
    EXPECT_EQ(spaceship::trimUnderline("a__e"), "a_e");
    EXPECT_EQ(spaceship::trimUnderline("_a___e_"), "_a_e_");
}

TEST(SpaceShip, ThePlanetsScrollOneAndAHalfOfTheirWidthsApart) {
    gametest::GameSession session;
    TWGameBase* game = session.showActivity("spaceship-number-sounds");
    ASSERT_TRUE(game);
    const auto backgrounds = session.app.findAll<BackgroundNode>();
    // The planets are the background whose z is 2.
    const auto planets = std::ranges::find(backgrounds, 2, &Node::getZ);
    ASSERT_NE(planets, backgrounds.end());
    std::vector<float> xs;
    for (const Node* tile : (*planets)->getChildren()) xs.push_back(tile->getX());
    // With fewer than two tiles the loop below would compare nothing and pass.
    ASSERT_GE(xs.size(), 2u);
    // Neighbours on the screen need not be neighbours among the children, so the gaps are measured
    // in order of x: tiles 200 wide must stand 300 apart.
    std::ranges::sort(xs);
    const float width = (*planets)->getChildren().front()->getContentSize().width;
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 1.5f * width, 0.5f);
}

TEST(SpaceShip, AHandShowsTheRightMeteoriteWhichIsShotDownWhileAWrongOneOnlyShakes) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showActivity("spaceship-number-sounds");
    ASSERT_TRUE(game);
    const auto heard = [&session](std::string_view file) { return session.heard(file); };

    int shots = 0;
    bool triedWrong = false;
    while (!game->isClosed()) {
        ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 30)) << shots;
        // The wait also ends when the game closes, and then there may be no move to read.
        if (game->isClosed()) break;
        const Vec2 right = game->nextMove()->from;
        const auto meteorites = app.findAll<SpaceShip_Item>();
        if (!triedWrong) {
            triedWrong = true;
            // Left alone, the child is shown the meteorite to tap.
            EXPECT_FALSE(app.find("guide_layout"));
            app.wait(11);
            EXPECT_TRUE(app.find("guide_layout"));
            for (SpaceShip_Item* meteorite : meteorites) {
                // The touch point tells the right meteorite from the others, as the game's next
                // move starts there.
                if (meteorite->getTouchPoint() == right || meteorite->getContent().text.empty()) continue;
                app.tap(meteorite->getTouchPoint());
                app.wait(1);
                EXPECT_EQ(heard("sounds/spaceship/wrong.mp3"), 1);
                EXPECT_EQ(heard("sounds/spaceship/shot.mp3"), 0);
                EXPECT_EQ(app.findAll<SpaceShip_Item>().size(), meteorites.size());
                // One wrong tap is enough, and the count of 1 above relies on it.
                break;
            }
            // The move is awaited again because it is dereferenced just below.
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
        }
        // Asked for afresh, since `right` was read before the waits of the wrong try.
        app.tap(game->nextMove()->from);
        // The count must stand at exactly one more than before, so each tap brings down a single
        // meteorite.
        ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/spaceship/shot_down.mp3") == shots + 1; }, 5)) << shots;
        ++shots;
    }
    // Two words of three sounds.
    EXPECT_EQ(shots, 6);
    // The whole game reports once, as a success, in spite of the wrong tap.
    EXPECT_THAT(session.reports, ElementsAre(true));
}

}  // namespace
