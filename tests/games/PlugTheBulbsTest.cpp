// The plug-the-bulbs game, which no lesson plays: it is made from a game package of its own.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "core/TWDefault.h"
#include "core/media/GAFWrapper.h"
#include "data/DataPaths.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "games/factory/GameFactory.h"
#include "games/framework/DraggablePiece.h"
#include "games/level/plugbulbs/TWGameLazer.h"
#include "quiz/content/model/ResHelper.h"
#include "tools/play/Course.h"
#include "tools/play/Session.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

// Plays the game by real drags and watches it through four channels: the sounds started, the
// reports of its end, the state of its plugs and bulbs, and the move it suggests next. The fixture
// first creates and closes a throwaway game so that the package is unpacked, and later games are
// then created from the extracted folder. A stored counter decides whether the guiding hand
// appears, so tests that depend on the hand set it before showing a game.
constexpr int plugTheBulbs = 328;
constexpr auto guideKey = "key_count_guide_plug_bulbs_1";

class PlugTheBulbs : public testing::Test {
protected:
    PlugTheBulbs() {
        app.skipFirstRun();
        // Unpacks the game's archive.
        Ref<TWGameBase>(createGame(play::installOwnActivity(plugTheBulbs, R"({"text_info": ["a"]})").activity))
            ->onClosedGame(false);
        // Listening starts after the throwaway game is closed, so sounds from its creation are not
        // recorded.
        events::on(ear, audio::startedEvent, [this](const Value& file) { sounds.push_back(file.asString()); });
    }

    /// With the pictures "a" to "f".
    TWGameLazer* show(const std::string& config) {
        GameSetup setup{Json::fromText(config), {}};
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            // All six share one picture file; only the id and the name tell them apart.
            setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
            setup.images.back()->id = name;
            setup.images.back()->addProperty("name_1", name);
        }
        Ref<TWGameBase> game =
            createGame(plugTheBulbs, fmt::format("{}game_{}/", kq::paths::extracted(), plugTheBulbs), setup);
        if (!game) return nullptr;
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        // Cleared just before the game is shown, so that the list begins with this game's sounds.
        // The reports are not cleared and add up over several games.
        sounds.clear();
        // The local reference ends here, so the returned pointer does not keep the game alive. It
        // is null if the game is of another type.
        return dynamic_cast<TWGameLazer*>(app.show(game.get()));
    }

    std::vector<std::string> namesOf(const std::vector<TWGameLazerFrame*>& frames) const {
        std::vector<std::string> names;
        for (const TWGameLazerFrame* frame : frames) names.push_back(frame->getName());
        return names;
    }

    bool heard(std::string_view file) const { return std::ranges::find(sounds, file) != sounds.end(); }

    play::Session app;
    const Owner ear;
    std::vector<std::string> sounds;
    std::vector<bool> reports;
};

TEST_F(PlugTheBulbs, FourOfThePicturesArePlayedAndEachPlugGoesOnlyIntoTheBulbOfItsPicture) {
    // With a count of 3 the guiding hand stays away and cannot mix with the drags.
    TWDefault::getInstance()->setIntegerForKey(guideKey, 3);
    // An id that names no picture is left out.
    TWGameLazer* game = show(R"({"text_info": ["a", "b", "unknown", "c", "d", "e", "f"]})");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 20));

    const auto plugs = app.findAll<TWGameLazerFrameTop>();
    const auto bulbs = app.findAll<TWGameLazerFrameBottom>();
    ASSERT_EQ(plugs.size(), 4u);
    // A vector of plugs does not convert to a vector of frames, but its iterators do, pointer by
    // pointer.
    std::vector<std::string> plugNames = namesOf({plugs.begin(), plugs.end()});
    std::vector<std::string> bulbNames = namesOf({bulbs.begin(), bulbs.end()});
    std::ranges::sort(plugNames);
    std::ranges::sort(bulbNames);
    EXPECT_EQ(plugNames, bulbNames);
    // In a sorted list equal names would be neighbours, so finding none proves that the four
    // pictures differ.
    EXPECT_EQ(std::ranges::adjacent_find(plugNames), plugNames.end());
    const Rect screen{Vec2{0, 0}, visibleSize()};
    for (const TWGameLazerFrame* frame : app.findAll<TWGameLazerFrame>())
        EXPECT_TRUE(screen.contains(frame->getWorldBox()));

    int connected = 0;
    // Each round waits for either a new move or the end of the game. The closed state is asked
    // again because the wait also succeeds when the game has ended.
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 20) && !game->isClosed()) {
        const Move move = *game->nextMove();
        // A drop on another bulb, and one beside the bulbs, send the plug back with the wrong sound.
        const auto other = std::ranges::find_if(bulbs, [&](const TWGameLazerFrameBottom* bulb) {
            return !bulb->isLit() && !bulb->getWorldBox().contains(move.to);
        });
        // For the last plug all other bulbs are lit, so no other bulb is found; the start point
        // then stands for "none" and is skipped below. The second point lies at x 20, level with
        // the right socket.
        for (const Vec2 wrong : {other == bulbs.end() ? move.from : (*other)->getSocket(), Vec2{20, move.to.y}}) {
            if (wrong == move.from) continue;
            sounds.clear();
            app.drag(move.from, wrong, 0.3f);
            EXPECT_TRUE(heard("sounds/plug_the_bulbs/bulb_wrong.mp3"));
            // The same target must be on offer again before the next drag, since a plug still on
            // its way back could not be picked up at its old place.
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove() && game->nextMove()->to == move.to; }, 5));
        }
        // Just above the bulb still counts.
        const auto bulb = std::ranges::find_if(bulbs, [&](auto* each) { return each->getSocket() == move.to; });
        ASSERT_NE(bulb, bulbs.end());
        sounds.clear();
        // The drop is 30 above the bulb's top edge, outside its box, and must be accepted all the
        // same.
        app.drag(move.from, {move.to.x, (*bulb)->getWorldBox().maxY() + 30}, 0.3f);
        EXPECT_FALSE(heard("sounds/plug_the_bulbs/bulb_wrong.mp3"));
        ASSERT_TRUE(app.waitUntil([&] { return (*bulb)->isLit(); }, 3));
        ++connected;
    }
    EXPECT_EQ(connected, 4);
    for (const TWGameLazerFrameTop* plug : plugs) EXPECT_TRUE(plug->isConnected() && plug->isLit());
    EXPECT_TRUE(heard("sounds/plug_the_bulbs/bulb_right.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(PlugTheBulbs, ANewcomerIsShownTheDragOfAPlugTakenAtRandomUntilTheFirstPlugIsIn) {
    std::set<std::string> shown;
    // Seven rounds show the hand and the one with 3 must not. If four places were equally likely,
    // all seven would agree once in 4^6 = 4096 runs.
    for (const int count : {0, 3, 0, 0, 0, 0, 0, 0}) {
        TWDefault::getInstance()->setIntegerForKey(guideKey, count);
        TWGameLazer* game = show(R"({"text_info": ["a", "b", "c", "d"]})");
        // The hand is first shown 3 s after the rows start to come in, whenever they are in.
        ASSERT_TRUE(app.waitUntil([&] { return !game->need("top_frames")->getChildren().empty(); }, 20));
        // Looks the hand up afresh on each call, since the layer may be absent or empty. The
        // return type is spelled out because one branch gives a null pointer.
        const auto hand = [&]() -> const Node* {
            const Node* layer = game->find("guide_layout");
            return layer && !layer->getChildren().empty() ? layer->getChildren().front().get() : nullptr;
        };
        // The two waits bracket the 3 s mark: no hand at 2.9 s, and a hand at 3.05 s. The game
        // already takes touches before that.
        app.wait(2.9f);
        EXPECT_TRUE(game->isWaitingForChild());
        EXPECT_FALSE(hand());
        app.wait(0.15f);
        EXPECT_EQ(hand() != nullptr, count == 0) << count;
        if (count == 0 && hand()) {
            // From a plug of the row, to its bulb.
            const auto& plugs = game->need("top_frames")->getChildren();
            const auto from = std::ranges::find_if(plugs, [&](const Ref<Node>& frame) {
                const auto* plug = dynamic_cast<const TWGameLazerFrameTop*>(frame.get());
                return plug && plug->getPlug().getWorldBox().center().distanceTo(hand()->getWorldPosition()) < 1;
            });
            ASSERT_NE(from, plugs.end());
            // The place in the row is recorded, not the name, because the claim is about
            // positions.
            shown.insert(std::to_string(from - plugs.begin()));
            app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
            // Twice the first delay, so a hand that came back after the first plug would be seen.
            app.wait(6);
            EXPECT_FALSE(hand());
        }
        game->onClosedGame(false);
    }
    // Not always the first plug of the row, nor any one place in it.
    EXPECT_GT(shown.size(), 1u);
    // Every game ended before it was counted.
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey(guideKey, 0), 0);
}

TEST_F(PlugTheBulbs, ABulbsOwnPlugLightsItAndFliesFromThePointIntoItsSocketWhereItSparksAndSettles) {
    TWGameLazer* game = show(R"({"text_info": ["a", "b"]})");
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 20));
    TWGameLazerFrameBottom* bulb = app.findAll<TWGameLazerFrameBottom>().front();
    ASSERT_FALSE(bulb->isLit());
    const Vec2 from = bulb->getWorldBox().center() + Vec2{0, 200};
    // Called directly on the bulb, without a drag, so the extra plug belongs to the bulb alone and
    // the game's own plugs stay loose.
    bulb->addConnectedPlug(from);
    EXPECT_TRUE(bulb->isLit());
    auto* plug = bulb->find<ImageView>("loose_plug");
    ASSERT_NE(plug, nullptr);
    EXPECT_EQ(plug->getPicture(), "games/plugthebulbs/plug_out.png");
    EXPECT_LT(plug->getWorldPosition().distanceTo(from), 1);
    // It stretches as it flies, and lands as the plug that is in.
    app.wait(0.45f);
    // At 0.45 s it is still flying, stretched and with the loose picture; by 0.55 s it has landed
    // and changed picture, so the landing lies between the two.
    EXPECT_GT(plug->getScaleY(), 1.2f);
    EXPECT_EQ(plug->getPicture(), "games/plugthebulbs/plug_out.png");
    app.wait(0.1f);
    EXPECT_EQ(plug->getPosition(), Vec2(92.5f, 330));
    EXPECT_EQ(plug->getPicture(), "games/plugthebulbs/plug_out_none.png");
    int sparks = 0;
    // Each animation node under the bulb adds one, so exactly one spark may be there.
    bulb->forEachInTree([&](Node& node) { sparks += dynamic_cast<GAFWrapper*>(&node) != nullptr; });
    EXPECT_EQ(sparks, 1);
    app.wait(1.5f);
    // The height eases back and is compared with a tolerance, while the width must be exactly 1.
    EXPECT_NEAR(plug->getScaleY(), 1, 0.01f);
    EXPECT_EQ(plug->getScaleX(), 1);
    // No plug of the game's was connected by it.
    for (const TWGameLazerFrameTop* top : app.findAll<TWGameLazerFrameTop>()) EXPECT_FALSE(top->isConnected());
    EXPECT_TRUE(game->nextMove());
    game->onClosedGame(false);
}

}  // namespace
