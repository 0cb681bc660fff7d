// The sets of the matching game, and where its frames stand.
#include <gmock/gmock.h>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "games/choice/matching/MatchingSets.h"
#include "games/framework/TWGameBase.h"
#include "quiz/content/model/ResHelper.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;

namespace {

/// Its items are "a" to "g".
GameSetup pairSetupOf(std::string_view config) {
    return gametest::setupOf(config, "abcdefg");
}

class PairGames : public testing::Test {
protected:
    PairGames() { core::setUpResources(); }

    Driver driver;
};

// In the first case "x" is no item and is dropped, and "a" comes seventh among the known names, so
// it is cut. In the second, the entries without a known item give no set at all, and two pairs are
// doubled to "aabb". In the third, the lone "g" is filled up with three of "a", not with itself.
TEST_F(PairGames, AMatchingSetIsCutToSixAndFilledUpToFour) {
    // A set is written as the sorted names of its pairs.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {R"([{"game": {"text_info": ["g", "f", "x", "e", "d", "c", "b", "a"]}}])", {"bcdefg"}},
        {R"([{}, {"game": {"text_info": ["x"]}}, {"game": {"text_info": ["a", "b"]}}])", {"aabb"}},
        {R"([{"game": {"text_info": ["a", "a"]}}, {"game": {"text_info": ["g"]}}])", {"aaaa", "aaag"}},
    };
    for (const auto& [data, expected] : cases) {
        std::vector<std::string> sets;
        for (const matching::DataSet& set : matching::readSets(pairSetupOf(R"({"data": )" + std::string(data) + "}"))) {
            std::string& names = sets.emplace_back();
            for (const matching::Pair& pair : set.pairs) names += pair.name;
            // Sorting makes the comparison independent of the order in which the pairs were dealt.
            std::ranges::sort(names);
        }
        EXPECT_EQ(sets, expected) << data;
    }
}

TEST_F(PairGames, AnItemWhoseNumberIsZeroKeepsItsNameOnItsCard) {
    const GameSetup setup = pairSetupOf(R"({"data": [{"game": {"text_info": ["a", "b"]}}]})");
    // The setup is const, but its images are reached through pointers and can still be changed. A
    // number of 0 must not turn the card's text into "0".
    setup.images.front()->addComparison("number", 0);
    EXPECT_EQ(matching::readSets(setup).front().pairs.front().cardText, "a");
}

/// Where a frame and everything that it shows are drawn: a fish's face and tail reach past its frame.
Rect drawnBox(const Node& node) {
    // Starts from the node's own box and widens it by each visible child, recursively. A hidden
    // child is skipped with its whole subtree, so what it holds cannot widen the box.
    Rect box = node.getWorldBox();
    for (const Ref<Node>& child : node.getChildren()) {
        if (child->isVisible()) box = box.unitedWith(drawnBox(*child));
    }
    return box;
}

TEST(MatchingFrames, ThreeFishOrLampsOfARowStandApartAndClearOfThePauseAt4To3) {
    for (const int id : {233, 237}) {
        // Each id gets a session of its own, so nothing on the stage carries over from the game
        // before.
        gametest::GameSession session;
        TWGameBase* game =
            session.showGame(id, R"({"data": [{"game": {"text_info": ["a", "b", "c", "d", "e", "f"]}}]})",
                             {"a", "b", "c", "d", "e", "f"});
        ASSERT_TRUE(game) << id;
        ASSERT_TRUE(session.app.waitUntil([game] { return game->isWaitingForChild(); }, 30)) << id;
        const Rect pause = game->find("button_skip_game")->getWorldBox();
        for (const std::string_view row : {"list_object", "list_object_2"}) {
            std::vector<Rect> frames;
            for (const Ref<Node>& frame : game->need(row)->getChildren()) frames.push_back(drawnBox(*frame));
            // Six items make two rows of three; checking the count first keeps the loop below from
            // passing on an empty row.
            ASSERT_EQ(frames.size(), 3u) << id;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                EXPECT_FALSE(frames[i].intersects(pause)) << id << " " << row << " " << i;
                if (i > 0) {
                    // Compares neighbours in child order, which must therefore run from left to
                    // right. Frames that merely touch fail too.
                    EXPECT_LT(frames[i - 1].maxX(), frames[i].minX()) << id << " " << row << " " << i;
                }
            }
        }
    }
}

}  // namespace
