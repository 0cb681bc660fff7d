// Games of the course whose pieces once stood at rest partly beyond the window's edge, played with the check that every
// piece that the child must see or touch is seen whole.
#include <gmock/gmock.h>

#include "core/TWDefault.h"
#include "engine/Random.h"
#include "engine/draw/Bitmap.h"
#include "games/catching/caterpillar/CaterpillaRacing_Item.h"
#include "games/catching/fishing/FishingShip_Item.h"
#include "games/catching/shark/TWGameShark2_Fish.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/words/frog/TextLeaf.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "tests/games/CourseGame.h"
#include "tests/play/LookTwice.h"
#include "tools/play/Course.h"
#include "tools/play/Player.h"
#include "tools/play/Session.h"
#include "tools/play/WindowCheck.h"

namespace {

struct Case {
    const char* activity;
    play::Player player;
    engine::Size window;
    kqhelper::language::LangId language = kqhelper::language::English;
    std::uint32_t firstSeed = 1;
    std::uint32_t seeds = 3;
};

void PrintTo(const Case& each, std::ostream* out) {
    *out << each.activity;
}

class InTheWindow : public testing::TestWithParam<Case> {};

TEST_P(InTheWindow, EveryPieceToSeeOrTouchIsSeenWhole) {
    const Case& each = GetParam();
    play::Session app({.window = each.window, .language = each.language});
    app.skipFirstRun();
    const std::vector<play::CourseEntry> course = play::readCourse(app);
    const auto entry = std::ranges::find(course, each.activity, &play::CourseEntry::name);
    ASSERT_NE(entry, course.end());
    const play::FirstPlayState firstPlay(app);
    for (std::uint32_t seed = each.firstSeed; seed < each.firstSeed + each.seeds; ++seed) {
        SCOPED_TRACE(seed);
        firstPlay.start(seed);
        EXPECT_EQ(play::playActivity(app, *entry, each.player).outcome, play::Outcome::Finished);
        EXPECT_THAT(missing::list(), testing::IsEmpty());
        missing::clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, InTheWindow,
    testing::Values(
        // The words caught in the piggy's basket, with the pig walked to an edge.
        Case{"piggy-number-words-5", play::Player::Right, {1024, 768}},
        Case{"piggy-number-words-5", play::Player::Clumsy, {1366, 768}},
        // The frog's sentence, whose leaves laid along the river pan away to the left as it grows.
        Case{"frog-add-words-5", play::Player::Right, {1024, 768}},
        Case{"frog-shape-patterns", play::Player::Right, {1366, 768}},
        // Bubbles popped as they rise past the top edge.
        Case{"bubbles-skip-2", play::Player::Clumsy, {1024, 768}},
        Case{"bubbles-teens", play::Player::Clumsy, {1366, 768}},
        // The word machine's sentence, opened out to the word as it is read.
        Case{"word-machine-add-and-take-5", play::Player::Right, {1024, 768}},
        // The rabbit's belt, standing from the first level's start while the demonstration is due, its queue off the
        // screen.
        Case{"rabbit-how-many", play::Player::Clumsy, {1366, 768}, kqhelper::language::Vietnamese, 8, 1},
        // The birdie's guide hand, taking hold of the word card that the clumsy player waits on.
        Case{"birdie-count-5", play::Player::Clumsy, {1024, 768}, kqhelper::language::English, 23, 1}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name =
            fmt::format("{}_{}_{:.0f}", info.param.activity,
                        info.param.player == play::Player::Right ? "right" : "clumsy", info.param.window.width);
        std::ranges::replace(name, '-', '_');
        return name;
    });

// Each play of a run starts as the first did: the rabbit, whose demonstration comes in the first three plays of it,
// shows it in the fourth too, and the hints that a play switched off are on again for the next.
TEST(FirstPlayState, EachPlayOfARunMeetsWhatTheFirstMeets) {
    play::Session app;
    app.skipFirstRun();
    const auto entry = play::installedEntry(app, "rabbit-how-many");
    ASSERT_TRUE(entry);
    const play::FirstPlayState firstPlay(app);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        firstPlay.start(seed);
        EXPECT_TRUE(Math_Quiz::guide()->isShowGuide());
        EXPECT_EQ(play::playActivity(app, *entry, play::Player::Right).outcome, play::Outcome::Finished);
        EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("key_show_guide_classify"), 1);
        Math_Quiz::guide()->setShowGuide(false);
    }
}

// Each sentence of the word machine stands between the pipe's start and 25 short of the window's edge, closed up to
// its line while the child chooses and opened out to the word once it has landed.
TEST(WordMachine, EverySentenceStandsWholeInItsRoomClosedAndOpened) {
    for (const engine::Size window : {engine::Size{1024, 768}, engine::Size{1366, 768}, engine::Size{2560, 1080}}) {
        SCOPED_TRACE(window.width);
        play::Session app({.window = window});
        app.skipFirstRun();
        const auto entry = play::installedEntry(app, "word-machine-add-and-take-5");
        ASSERT_TRUE(entry);
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(seed);
            app.clearStage();
            engine::seedRandom(seed);
            TWGameBase* game = app.show(commongames::createGame(entry->activity));
            const auto expectInRoom = [&](std::string_view when) {
                const engine::Node* holder = game->find("sentence_holder");
                ASSERT_TRUE(holder);
                const float start = game->need("pipes")->getWorldPosition().x;
                for (const engine::Node* piece : holder->getChildren()) {
                    const engine::Rect box = piece->getWorldBox();
                    EXPECT_GE(box.minX(), start) << when << " '" << piece->getShownText() << "'";
                    EXPECT_LE(box.maxX(), window.width - 25 + 1) << when << " '" << piece->getShownText() << "'";
                }
            };
            int sentences = 0;
            while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
                expectInRoom("closed");
                const commongames::Move move = *game->nextMove();
                app.drag(move.from, move.to, 0.5f);
                ASSERT_TRUE(app.waitUntil([&] { return game->find("final_answer") != nullptr; }, 10));
                // Landed, and read.
                app.wait(2.5f);
                expectInRoom("opened");
                ++sentences;
            }
            EXPECT_EQ(sentences, 3);
        }
    }
}

// A game's end picture is its last, taken before the lesson's thickets close over it: the word machine's finished
// sentence, read in red, stands in it whole, the full stop at the window's edge and the word that landed in the gap
// included.
TEST(WordMachine, TheEndPictureShowsTheFinishedSentenceWholeBeforeTheThicketsClose) {
    const engine::TemporaryFolder shots;
    play::Session app({.window = {1024, 768}, .shots = shots.path()});
    app.skipFirstRun();
    const auto entry = play::installedEntry(app, "word-machine-add-and-take-5");
    ASSERT_TRUE(entry);
    const play::FirstPlayState firstPlay(app);
    for (const std::uint32_t seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        // The pieces of the sentence that are seen, as they stand at the last step on which the game is on the stage.
        std::vector<std::pair<std::string, engine::Rect>> pieces;
        app.setStepObserver([&] {
            const engine::Node* holder = app.find("sentence_holder");
            if (!holder) return;
            pieces.clear();
            for (const engine::Node* piece : holder->getChildren()) {
                if (piece->getOpacity() > 0) pieces.emplace_back(piece->getShownText(), piece->getWorldBox());
            }
            if (const engine::Node* word = app.find("final_answer"))
                pieces.emplace_back(word->getShownText(), word->getWorldBox());
        });
        firstPlay.start(seed);
        EXPECT_EQ(play::playActivity(app, *entry, play::Player::Right).outcome, play::Outcome::Finished);
        app.setStepObserver({});
        const auto picture = engine::Bitmap::load(shots.path() + "word-machine-add-and-take-5-3-end.png");
        ASSERT_TRUE(picture);
        ASSERT_THAT(pieces, testing::Contains(testing::Key(".")));
        for (const auto& [text, box] : pieces) {
            int read = 0, leaves = 0;
            for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
                for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
                    const engine::Color seen = picture->getPixel(x, picture->getHeight() - 1 - y);
                    if (seen.r > 200 && seen.g < 150 && seen.b < 150) ++read;
                    if (seen.g > seen.r + 40 && seen.g > seen.b + 20) ++leaves;
                }
            }
            EXPECT_GT(read, 0) << "'" << text << "' is not seen read";
            EXPECT_EQ(leaves, 0) << "'" << text << "' is under the thickets";
        }
    }
}

class WindowCheckOfGames : public testing::Test, protected gametest::GameSession {};

// A leaf offered to drag that stands partly beyond the edge is named; one that the child laid in the sentence, which
// pans along the river, is not, nor its word, though it stands so too.
TEST_F(WindowCheckOfGames, APieceToDragIsJudgedAndOneLaidInTheSentenceIsNot) {
    TWGameBase* game = showActivity("frog-add-words-5");
    ASSERT_TRUE(game);
    const auto nextMove = [game] { return game->nextMove().has_value(); };
    ASSERT_TRUE(app.waitUntil(nextMove, 60));
    const commongames::Move move = *game->nextMove();
    app.drag(move.from, move.to);
    ASSERT_TRUE(app.waitUntil(nextMove, 60));
    std::vector<TextLeaf*> leaves = app.findAll<TextLeaf>();
    const auto laid = std::ranges::find_if(leaves, &TextLeaf::isLocked);
    const auto offered = std::ranges::find_if(leaves, [](TextLeaf* leaf) { return !leaf->isLocked(); });
    ASSERT_NE(laid, leaves.end());
    ASSERT_NE(offered, leaves.end());
    play::WindowCheck check;
    const auto lookTwice = [&] { return playtest::lookTwice(check, *game, app); };
    const auto halfOut = [](engine::Node& leaf) {
        const engine::Vec2 at = leaf.getWorldPosition() - engine::Vec2{leaf.getWorldBox().center().x, 0};
        leaf.setPosition(leaf.getParent()->toLocal(at));
    };
    halfOut(**laid);
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "laid in the sentence";
    halfOut(**offered);
    EXPECT_THAT(lookTwice(), testing::Contains(testing::HasSubstr("outside the window: piece at")));
}

// While the game stands frozen under its pause, which asks whether to skip it, what stands half beyond the edge is
// not judged: the child sees the question over it. Once the child plays on, the piece is judged again.
TEST_F(WindowCheckOfGames, APieceOfAGameFrozenUnderItsPauseIsNotJudgedUntilItPlaysOn) {
    TWGameBase* game = showActivity("frog-add-words-5");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 60));
    std::vector<TextLeaf*> leaves = app.findAll<TextLeaf>();
    const auto offered = std::ranges::find_if(leaves, [](TextLeaf* leaf) { return !leaf->isLocked(); });
    ASSERT_NE(offered, leaves.end());
    play::WindowCheck check;
    const auto lookTwice = [&] { return playtest::lookTwice(check, *game, app); };
    app.tap(commongames::skipButtonName);
    ASSERT_TRUE(app.waitUntil([this] { return app.findText("No") != nullptr; }, 5));
    app.wait(1);
    TextLeaf& leaf = **offered;
    leaf.setPosition(
        leaf.getParent()->toLocal(leaf.getWorldPosition() - engine::Vec2{leaf.getWorldBox().center().x, 0}));
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "frozen under the question";
    app.tapText("No");
    ASSERT_TRUE(app.waitUntil([this] { return app.findText("No") == nullptr; }, 5));
    EXPECT_THAT(lookTwice(), testing::Contains(testing::HasSubstr("outside the window: piece at")));
}

// A fish caught as it swims in at the edge stops there for the shark to bite it: its word, chosen, is not judged cut.
// A fish that swims on is judged again.
TEST_F(WindowCheckOfGames, AFishCaughtAtTheEdgeIsNotJudgedCutWhileTheSharkComes) {
    TWGameBase* game = showActivity("shark-teens");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 60));
    std::string target;
    TWGameShark2_Fish* fish = nullptr;
    game->forEachInTree([&](engine::Node& node) {
        auto* each = dynamic_cast<TWGameShark2_Fish*>(&node);
        if (each && each->getParent() == game) target = each->getWord();
        if (each && each->getParent() != game && !each->isShark()) fish = each;
    });
    ASSERT_FALSE(target.empty());
    ASSERT_TRUE(fish);
    // Half in at the left edge, with the word of the level.
    fish->swim();
    fish->setWord(target);
    fish->setPosition(fish->getParent()->toLocal({0, engine::visibleSize().height / 2}));
    app.tap(engine::Vec2{fish->getWorldBox().maxX() - 20, fish->getWorldBox().center().y});
    ASSERT_TRUE(fish->isTapped());
    play::WindowCheck check;
    EXPECT_THAT(playtest::lookTwice(check, *game, app), testing::IsEmpty()) << "caught";
    ASSERT_TRUE(app.waitUntil([fish] { return !fish->isBusy(); }, 10));
    fish->swim();
    fish->stopAllActions();
    fish->setPosition(fish->getParent()->toLocal({0, engine::visibleSize().height / 2}));
    play::WindowCheck fresh;
    EXPECT_THAT(playtest::lookTwice(fresh, *game, app), testing::Contains(testing::HasSubstr("outside the window")))
        << "swimming";
}

// What a bubble of the caterpillar race carried, taken as the bubble comes in at the edge, grows where it was taken and
// then flies to the caterpillar's mouth: it is not judged cut meanwhile.
TEST_F(WindowCheckOfGames, WhatABubbleCarriedTakenAtTheEdgeIsNotJudgedCutBeforeItFlies) {
    TWGameBase* game = showActivity("caterpillar-numbers-5");
    ASSERT_TRUE(game);
    const float edge = engine::visibleSize().width;
    engine::Node* carried = nullptr;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            carried = nullptr;
            if (!game->isWaitingForChild()) return false;
            for (CaterpillaRacing_Item* bubble : app.findAll<CaterpillaRacing_Item>()) {
                engine::Node* child = bubble->find("child");
                const engine::Rect box = child->getWorldBox();
                if (box.maxX() > edge + 10 && box.center().x < edge) carried = child;
            }
            return carried != nullptr;
        },
        60));
    const engine::Ref<engine::Node> child = carried;
    app.tap(engine::Vec2{edge - 10, child->getWorldBox().center().y});
    ASSERT_NE(child->getParent(), nullptr);
    ASSERT_FALSE(dynamic_cast<CaterpillaRacing_Item*>(child->getParent())) << "the tap took the bubble";
    // Grown, it waits a moment where it is.
    app.wait(0.25f);
    play::WindowCheck check;
    EXPECT_THAT(playtest::lookTwice(check, *game, app), testing::IsEmpty());
}

// A fish of the fishing boat let go above the water falls back, stands still a moment where it fell and swims on. Let
// go partly past the window's edge, it comes to rest whole inside it, where it once paused cut; one wider than the
// window keeps its left end in sight. Each place where it stands still, until it has swum away, is judged.
TEST_F(WindowCheckOfGames, AFishLetGoPartlyPastTheEdgeComesToRestWholeInTheWindow) {
    TWGameBase* game = showActivity("fishing-count-5");
    ASSERT_TRUE(game);
    const float width = engine::visibleSize().width;
    // Where it is let go, across the window, above the boat and the water; how much wider than the window it is made.
    const std::tuple<const char*, float, float> cases[]{{"past the left edge", 10, 0},
                                                        {"past the right edge", width - 10, 0},
                                                        {"wider than the window", 0.6f * width, 0.1f}};
    for (const auto& [where, x, wider] : cases) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 60));
        const engine::Vec2 from = game->nextMove()->from;
        const std::vector<FishingShip_Item*> fishes = app.findAll<FishingShip_Item>();
        const auto taken = std::ranges::find_if(
            fishes, [from](const FishingShip_Item* fish) { return fish->getWorldBox().contains(from); });
        ASSERT_NE(taken, fishes.end());
        const engine::Ref<FishingShip_Item> fish = *taken;
        if (wider > 0) fish->setContentSize({(1 + wider) * width, fish->getHeight()});
        const float above = game->need("box_layout")->getWorldBox().maxY() + 60;
        app.drag(from, {x, above});
        std::vector<engine::Rect> rests;
        std::optional<engine::Rect> last;
        app.setStepObserver([&] {
            const engine::Rect box = fish->getWorldBox();
            if (fish->getParent() && box == last) rests.push_back(box);
            last = box;
        });
        EXPECT_TRUE(app.waitUntil([&] { return !fish->getParent(); }, 10)) << "it swims away";
        app.setStepObserver({});
        ASSERT_FALSE(rests.empty()) << "it never stands still";
        for (const engine::Rect& box : rests) {
            EXPECT_GE(box.minX(), -1) << "its left end is cut";
            if (wider == 0) {
                EXPECT_LE(box.maxX(), width + 1) << "its right end is cut";
            } else {
                EXPECT_LE(box.minX(), 1) << "it does not keep to the left edge";
            }
            EXPECT_GE(box.minY(), 0);
        }
    }
}

// A guide's hand lies for a moment over the word card that it takes hold of, as it shows the move: it is no layer that
// hides the card. Another picture drawn at the same place is one.
TEST_F(WindowCheckOfGames, AGuideHandOverTheCardThatItTakesIsNoLayerAndAnotherPictureThereIs) {
    TWGameBase* game = showActivity("birdie-count-5");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 60));
    game->hideTapGuideGame();
    const engine::Vec2 at = game->toLocal(game->nextMove()->from - engine::Vec2{0, 25});
    engine::Node* hand = commongames::addGuideHand(*game, at, commongames::overlayZ);
    play::WindowCheck check;
    EXPECT_THAT(playtest::lookTwice(check, *game, app), testing::IsEmpty()) << "the hand";
    hand->removeFromParent();
    commongames::addPicture(*game, "ui/hand.png", at, commongames::overlayZ);
    play::WindowCheck fresh;
    EXPECT_THAT(playtest::lookTwice(fresh, *game, app), testing::Contains(testing::HasSubstr("under a layer: text")))
        << "another picture";
}

// What a game writes once the child has moved and it goes on without waiting, such as the word machine's sentence read
// out, is judged whole in the window too.
TEST_F(WindowCheckOfGames, ATextThatAGameWritesAfterTheMoveIsJudgedInTheWindow) {
    TWGameBase* game = showActivity("word-machine-add-and-take-5");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 60));
    const commongames::Move move = *game->nextMove();
    app.drag(move.from, move.to, 0.5f);
    ASSERT_TRUE(app.waitUntil([game] { return game->find("final_answer") != nullptr; }, 10));
    app.wait(2.5f);
    ASSERT_FALSE(game->isWaitingForChild());
    play::WindowCheck check;
    const auto lookTwice = [&] {
        check.look(*game, play::WindowCheck::Moment::afterMove);
        app.step(6);
        check.look(*game, play::WindowCheck::Moment::afterMove);
        const std::vector<std::string> found = engine::missing::list();
        engine::missing::clear();
        return found;
    };
    EXPECT_THAT(lookTwice(), testing::IsEmpty()) << "in its room";
    engine::Node* holder = game->need("sentence_holder");
    holder->setPosition(holder->getPosition() + engine::Vec2{engine::visibleSize().width / 2, 0});
    EXPECT_THAT(lookTwice(), testing::Contains(testing::HasSubstr("outside the window: text")));
}

}  // namespace
