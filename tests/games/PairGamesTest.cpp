// The sets of the matching game.
#include <gmock/gmock.h>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "games/choice/matching/MatchingSets.h"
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
            std::ranges::sort(names);
        }
        EXPECT_EQ(sets, expected) << data;
    }
}

TEST_F(PairGames, AnItemWhoseNumberIsZeroKeepsItsNameOnItsCard) {
    const GameSetup setup = pairSetupOf(R"({"data": [{"game": {"text_info": ["a", "b"]}}]})");
    setup.images.front()->addComparison("number", 0);
    EXPECT_EQ(matching::readSets(setup).front().pairs.front().cardText, "a");
}

}  // namespace
