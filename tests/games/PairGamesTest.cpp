// The sets of the matching game, and the plug-the-bulbs game, which no lesson leads to.
#include <gmock/gmock.h>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "games/choice/bulbs/TWGameLazer.h"
#include "games/choice/bulbs/TWGameLazerFrame.h"
#include "games/choice/matching/MatchingSets.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Its items are "a" to "g".
GameSetup setupOf(std::string_view config) {
    GameSetup setup{Json::fromText(config), {}};
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
        setup.images.back()->id = name;
        setup.images.back()->addProperty("name_1", name);
    }
    return setup;
}

class PairGames : public testing::Test {
protected:
    PairGames() { core::setUpResources(); }

    /// Waits until the frames are in place and the game waits for the child.
    TWGameLazer* showBulbs(std::string_view config) {
        driver.scene()->removeAllChildren();
        reports.clear();
        auto* game = driver.show(TWGameBase::createGame<TWGameLazer>(setupOf(config)));
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        EXPECT_TRUE(driver.waitUntil([game] { return game->isWaitingForChild(); }, 10));
        return game;
    }

    void dragPlug(TWGameLazerFrameTop& plug, Vec2 to) {
        driver.drag(plug.need("plug")->getWorldPosition(), to);
        // It flies into the bulb, or back home.
        EXPECT_TRUE(driver.waitUntil([&] { return plug.need("plug")->getActionCount() == 0; }, 5));
    }

    void connectAll() {
        for (auto* plug : driver.findAll<TWGameLazerFrameTop>()) {
            for (const auto* bulb : driver.findAll<TWGameLazerFrameBottom>()) {
                if (plug->isConnected()) break;
                const bool fits = !bulb->isConnected() && bulb->getObjectName() == plug->getObjectName();
                const Vec2 home = plug->need("plug")->getWorldPosition();
                dragPlug(*plug, bulb->getWorldBox().at(0.5f, 1) + Vec2{0, 90});
                EXPECT_EQ(plug->isConnected(), fits);
                EXPECT_EQ(plug->need("light_on")->isVisible(), fits);
                EXPECT_LT(plug->need("plug")->getWorldPosition().distanceTo(fits ? bulb->getSocket() : home), 1);
            }
        }
    }

    Driver driver;
    std::vector<bool> reports;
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
        for (const matching::DataSet& set : matching::readSets(setupOf(R"({"data": )" + std::string(data) + "}"))) {
            std::string& names = sets.emplace_back();
            for (const matching::Pair& pair : set.pairs) names += pair.name;
            std::ranges::sort(names);
        }
        EXPECT_EQ(sets, expected) << data;
    }
}

TEST_F(PairGames, AnItemWhoseNumberIsZeroKeepsItsNameOnItsCard) {
    const GameSetup setup = setupOf(R"({"data": [{"game": {"text_info": ["a", "b"]}}]})");
    setup.images.front()->addComparision("number", 0);
    EXPECT_EQ(matching::readSets(setup).front().pairs.front().cardText, "a");
}

TEST_F(PairGames, EachPlugFitsOnlyADarkBulbWithItsPicture) {
    const std::pair<std::string_view, std::size_t> cases[] = {{R"({"text_info": ["a", "b", "c", "d", "e", "f"]})", 4},
                                                              {R"({"text_info": ["a", "a", "x", "b"]})", 3},
                                                              {R"({"text_info": ["a"]})", 1}};
    for (const auto& [config, plugs] : cases) {
        TWGameBase* game = showBulbs(config);
        EXPECT_EQ(driver.findAll<TWGameLazerFrameTop>().size(), plugs);
        connectAll();
        EXPECT_TRUE(driver.waitUntil([game] { return game->isClosed(); }, 10));
        EXPECT_THAT(reports, ElementsAre(true)) << config;
    }
    EXPECT_THAT(missing::list(), IsEmpty());
}

TEST_F(PairGames, AFrameShowsEitherItsPictureOrItsName) {
    const DataAdapter item = setupOf("{}").needItem("a");
    for (const bool showPicture : {true, false}) {
        driver.scene()->removeAllChildren();
        driver.show(make<TWGameLazerFrameTop>(item, showPicture));
        driver.show(make<TWGameLazerFrameBottom>(item, showPicture));
        for (auto* frame : driver.findAll<TWGameLazerFrame>()) {
            EXPECT_EQ(frame->need("image")->isVisible(), showPicture);
            EXPECT_EQ(frame->need("text")->isVisible(), !showPicture);
            EXPECT_EQ(frame->need("text")->getShownText(), "a");
        }
    }
}

TEST_F(PairGames, ALoosePlugFliesIntoTheBulbAndLightsIt) {
    auto* bulb = driver.show(make<TWGameLazerFrameBottom>(setupOf("{}").needItem("a")));
    bulb->setPosition({300, 100});
    bulb->addConnectedPlug({700, 600});
    const Node* plug = bulb->getChildren().back();
    EXPECT_LT(plug->getWorldPosition().distanceTo({700, 600}), 1);
    ASSERT_TRUE(driver.waitUntil([plug] { return plug->getActionCount() == 0; }, 5));
    EXPECT_TRUE(bulb->need("light_on")->isVisible());
    EXPECT_LT(plug->getPosition().distanceTo({92.5f, 330}), 1);
    EXPECT_THAT(missing::list(), IsEmpty());
}

TEST_F(PairGames, TheBulbsSurviveRandomDragsAndCanBeLeftAtAnyMoment) {
    for (int drags = 0; drags < 50; ++drags) {
        TWGameLazer* game = showBulbs(R"({"text_info": ["a", "b", "c", "d"]})");
        for (int i = 0; i < drags && !game->isClosed(); ++i) {
            driver.drag(pickOne(driver.findAll<TWGameLazerFrameTop>())->need("plug")->getWorldPosition(),
                        visibleSize().at(randomFloat(), randomFloat(0, 0.7f)));
        }
        game->onClosedGame(false);
        driver.wait(8);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_EQ(audio::activeCount(), 0);
        game->forEachInTree([](Node& node) { EXPECT_EQ(node.getActionCount(), 0); });
    }
}

TEST_F(PairGames, TheBulbsGuideEndsAfterThreeGamesOfTwentySeconds) {
    const std::pair<float, bool> playsAndGuides[] = {{20, true}, {3, true}, {20, true}, {20, true}, {20, false}};
    for (const auto& [seconds, guided] : playsAndGuides) {
        showBulbs(R"({"text_info": ["a", "b"]})");
        driver.wait(seconds);
        EXPECT_EQ(driver.find("guide_layout") != nullptr, guided);
    }
}

TEST_F(PairGames, ThereAreNoBulbsWithoutAKnownItem) {
    for (const char* config : {"not JSON", "{}", R"({"text_info": ["x"]})"}) {
        EXPECT_EQ(TWGameBase::createGame<TWGameLazer>(setupOf(config)), nullptr) << config;
    }
}

}  // namespace
