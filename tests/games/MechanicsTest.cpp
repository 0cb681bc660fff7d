/*
 * Drives the shared game pieces through a stage and checks what a child would see or hear. The two
 * plain tests call text helpers directly; the rest use a fixture that shows an empty game, to
 * which a test adds nodes. A test then acts through drags, taps or direct calls, lets time pass
 * with wait or waitUntil, and reads back positions, font sizes, callbacks or the number of active
 * sounds. Many waits are chosen to end just before or just after something falls due, so changing
 * a delay means recomputing the waits around it.
 */
#include <gmock/gmock.h>

#include <tuple>

#include "core/Palette.h"
#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "games/catching/firefly/Firefly_Item.h"
#include "games/choice/bubbles/WdBubbleBoom_Item.h"
#include "games/choice/eggs/EggStages.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/SentenceGroup.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/framework/WhileAlive.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;
using namespace commongames;

namespace {

// Makes setWaitingForChild callable from a test; the sound test casts the fixture's game back to
// this type to reach it.
struct EmptyGame final : TWGameBase {
    using TWGameBase::setWaitingForChild;
};

class Mechanics : public testing::Test {
protected:
    Mechanics() {
        // The driver member is already built when this body runs, so the order is driver,
        // resources, then the first game.
        core::setUpResources();
        game = driver.show(make<EmptyGame>());
    }

    Driver driver;
    TWGameBase* game;
};

// Spaces are dropped and the text is cut at the tab before comparing, so " ap plepie" and "apple
// pie\tnote" both come down to "applepie". The match stays case-sensitive and whole: a prefix such
// as "apple" finds nothing, nor does an empty id.
TEST(GameItems, AnIdIsFoundWithoutItsSpacesAndWhatFollowsATab) {
    const math::Images images{math::resource::ResHelper::createImage("apple pie")};
    for (const char* id : {"applepie", " ap plepie", "apple pie\tnote"}) EXPECT_TRUE(findImage(images, id)) << id;
    for (const char* id : {"Applepie", "apple", ""}) EXPECT_FALSE(findImage(images, id)) << id;
}

TEST(EggStages, ACalculationStandsInColumnsWithItsRuleRunningFromUnderTheSignToTheNumbersEnd) {
    // The lines are centred one by one: the sign's and the rule's spaces set them from the left of the column.
    EXPECT_EQ(eggs::inColumns("12", "+", "5"), "12\n+      \n 5\n-----  ");
    EXPECT_EQ(eggs::inColumns("1", "+", "2"), "1\n+     \n2\n----  ");
}

TEST_F(Mechanics, TheCelebrationReportsOnceHoweverOftenTheGameEnds) {
    std::vector<bool> reports;
    game->setCompleteCallback([&](bool finished) { reports.push_back(finished); });
    game->onFinishGame();
    game->onFinishGame();
    driver.wait(3);
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.empty(); }, 5));
    // Closing after the celebration has reported must not add a second report, so the list stays
    // at the single true.
    game->onClosedGame(false);
    EXPECT_EQ(reports, std::vector{true});
}

TEST_F(Mechanics, ThereIsOneGuideHandAndItEndsWithTheGame) {
    game->showDragGuideGame({100, 100}, {500, 300}, 1, 10);
    game->showTapGuideGame({900, 100}, 0);
    driver.wait(0.9f);
    // Neither call has shown a hand at 0.9. At 2.7 the only one stands at the drag's end, {500,
    // 300}, not at the tap's {900, 100}, so the second request neither adds a hand nor displaces
    // the first.
    EXPECT_EQ(driver.find<GAFWrapper>(), nullptr);
    driver.wait(1.8f);
    ASSERT_EQ(driver.findAll<GAFWrapper>().size(), 1u);
    EXPECT_LT(driver.find<GAFWrapper>()->getPosition().distanceTo({500, 300}), 0.1f);
    game->onClosedGame(true);
    EXPECT_EQ(driver.find<GAFWrapper>(), nullptr);
    EXPECT_TRUE(missing::list().empty());
}

TEST_F(Mechanics, APieceSpringsBackUntilItIsLocked) {
    auto* nest = game->add<Layout>(Size{200, 200});
    auto* piece = game->add<DraggablePiece>(Size{100, 100});
    piece->setPosition({600, 400});
    piece->onDrop = [=] {
        if (piece->isOver(*nest)) piece->lockAt({100, 100});
    };
    // Each pair is where the piece is dropped and where it must come to rest. The first misses the
    // nest and returns home, the second hits it and settles at the lock point rather than the drop
    // point, and the third shows that a locked piece can't be dragged away.
    const std::pair<Vec2, Vec2> dropsAndRests[] = {
        {{300, 300}, {600, 400}}, {{150, 40}, {100, 100}}, {{700, 700}, {100, 100}}};
    for (const auto& [drop, rest] : dropsAndRests) {
        driver.drag(piece->getPosition(), drop);
        // The return is an action that takes time, so the position is only compared once no action
        // is left.
        ASSERT_TRUE(driver.waitUntil([piece] { return piece->getActionCount() == 0; }, 2));
        EXPECT_LT(piece->getPosition().distanceTo(rest), 0.1f);
        EXPECT_EQ(piece->getZ(), 0);
    }
    // Called directly, this moves even a locked piece, and to its place from before the lock:
    // lockAt does not change the home.
    piece->springBack();
    ASSERT_TRUE(driver.waitUntil([piece] { return piece->getActionCount() == 0; }, 2));
    EXPECT_LT(piece->getPosition().distanceTo({600, 400}), 0.1f);
}

TEST_F(Mechanics, AGameTimerThatNamesANodeRunsOnlyWhileTheNodeExists) {
    std::vector<float> seen;
    for (const bool removed : {false, true}) {
        auto* pad = game->add<Node>();
        // The x value marks the pass: 1 for the pad that stays, 2 for the one removed before its
        // timer is due. A 2 in the list would mean the callback ran for a removed node.
        pad->setX(removed ? 2 : 1);
        game->after(1, whileAlive(*pad, [&](Node& node) { seen.push_back(node.getX()); }));
        if (removed) pad->removeFromParent();
        driver.wait(1.5f);
    }
    EXPECT_EQ(seen, std::vector{1.f});
}

// A floor below the smallest caption once let a long word shrink until a child could not read it.
TEST_F(Mechanics, AFittedLabelShrinksToItsFloorButNotBelowTheSmallestCaptionAndGrowsBackForTheNextWord) {
    auto* label = game->add<Label>();
    const std::string longWord(200, 'w');
    // The larger of the given floor and smallestTextSize wins: the long word stops at
    // smallestTextSize with floor 12, but at 30 with floor 30. The second "ab" is back at 40
    // because fitting starts from the wanted size, not from the label's current one.
    const std::tuple<std::string, float, float> wordsFloorsAndSizes[] = {
        {"ab", 12, 40}, {longWord, 12, palette::smallestTextSize}, {"ab", 12, 40}, {longWord, 30, 30}};
    for (const auto& [word, floor, size] : wordsFloorsAndSizes) {
        setTextToFit(*label, word, 40, {300, 100}, floor);
        EXPECT_EQ(label->getFontSize(), size) << word.size() << " letters, floor " << floor;
    }
    // A word between the extremes must stop shrinking as soon as it fits, above the floor.
    setTextToFit(*label, std::string(12, 'w'), 40, {300, 100}, 12);
    EXPECT_LE(label->getTextSize().width, 300);
    EXPECT_GT(label->getFontSize(), 12);
}

// Equal sizes alone would also let every choice take the size of the shortest, and the longest overflow its box.
TEST_F(Mechanics, TheChoicesOfAQuestionShareTheSizeOfTheOneFittedSmallestSoThatEachStillFitsItsBox) {
    std::vector<Label*> labels;
    for (const char* word : {"ab", "wwwwwwwwwwww", "abcd"}) {
        labels.push_back(game->add<Label>());
        setTextToFit(*labels.back(), word, 40, {300, 100}, 12);
    }
    const float longests = labels[1]->getFontSize();
    // Without a word that really had to shrink, equal sizes below would prove nothing.
    ASSERT_LT(longests, 40);
    shareOneSize(labels);
    for (const Label* label : labels) {
        EXPECT_EQ(label->getFontSize(), longests) << label->getText();
        EXPECT_LE(label->getTextSize().width, 300) << label->getText();
    }
}

TEST_F(Mechanics, ASentenceLightsEachWordInItsTurnAndFitsItsWidthDownToAFloor) {
    std::vector<WordSync> words;
    for (const char* text : {"one", "and", "one", "make", "two"}) words.push_back({text, "", "common/cheer.mp3"});
    auto* group = game->add<SentenceGroup>(500.f);
    bool done = false;
    group->repeatSentence(words, 0, [&] { done = true; });
    std::vector<Label*> labels;
    for (const Ref<Node>& child : group->getChildren()) labels.push_back(dynamic_cast<Label*>(child.get()));
    ASSERT_EQ(labels.size(), words.size());
    EXPECT_LE(group->getFontSize(), 60);
    EXPECT_LE(labels.back()->getBoundingBox().maxX() - labels.front()->getBoundingBox().minX(), 500);

    // The order in which the words light up: a word that the sentence holds twice lights each of its places once.
    std::vector<const Label*> lit;
    // Returns the first label in the highlight colour that is not yet recorded, or null. Labels
    // are compared by pointer, not text, so the two "one" labels count separately. The cast on the
    // null keeps both returns the same type, which the lambda's deduced return type requires.
    const auto newlyLit = [&] {
        for (const Label* label : labels) {
            if (label->getTextColor() == palette::sun && std::ranges::find(lit, label) == lit.end()) return label;
        }
        return static_cast<const Label*>(nullptr);
    };
    while (driver.waitUntil([&] { return done || newlyLit(); }, 10) && !done) lit.push_back(newlyLit());
    EXPECT_TRUE(done);
    EXPECT_THAT(lit, testing::ElementsAreArray(labels));

    // However long the sentence, its font stops at a floor, and its reading ends.
    auto* longer = game->add<SentenceGroup>(500.f);
    const std::vector<WordSync> many(40, WordSync{"seventeen"});
    // Still true from the first sentence; left so, the wait below would succeed at once.
    done = false;
    longer->repeatSentence(many, 0, [&] { done = true; });
    EXPECT_TRUE(driver.waitUntil([&] { return done; }, 5));
    EXPECT_EQ(longer->getFontSize(), 30);
}

// The node must be displaced at 0.3, in mid-shake, and then be exactly at the origin again,
// whether the action runs out or is cut off.
TEST_F(Mechanics, AShakeLeavesNoOffsetWhetherItEndsOrIsStopped) {
    for (const bool stopped : {false, true}) {
        auto* node = game->add<Node>();
        node->run(Shake::create(1, 5, 20));
        driver.wait(0.3f);
        EXPECT_THAT(node->toWorld({}).length(), testing::AllOf(testing::Gt(0), testing::Lt(30)));
        stopped ? node->stopAllActions() : driver.wait(1);
        EXPECT_EQ(node->toWorld({}), Vec2());
    }
}

// Three restarts with waits of 4 never reach the first delay of 5, though 12 passes in all. The
// next 4 make 8 since the last restart, which covers reminders at 5 and 7; after stop, a wait of
// 10 adds none.
TEST_F(Mechanics, ARestartedReminderWaitsAfresh) {
    int reminders = 0;
    auto* reminder = game->add<IdleReminder>(5.f, 2.f, [&] { ++reminders; });
    for (int move = 0; move < 3; ++move) {
        reminder->restart();
        driver.wait(4);
    }
    EXPECT_EQ(reminders, 0);
    driver.wait(4);
    reminder->stop();
    driver.wait(10);
    EXPECT_EQ(reminders, 2);
}

TEST_F(Mechanics, TheGuideIsDueForTheFirstThreePlays) {
    for (const bool due : {true, true, true, false}) {
        // A new counter is built in each pass, so the count must be kept under the key and not in
        // the object. The guide is due with 0, 1 or 2 plays counted, and no longer with 3.
        const GuideCounter counter("guide.pond");
        EXPECT_EQ(counter.isGuideDue(), due);
        counter.countPlay();
    }
}

TEST_F(Mechanics, SoundsNeitherPileUpNorOutliveTheirNodes) {
    // A speaker stands while the game waits for the child.
    static_cast<EmptyGame*>(game)->setWaitingForChild(true);
    auto* speaker = game->add<SpeakerButton>();
    speaker->setVoices({"common/cheer.mp3"});
    driver.tap(speaker);
    driver.tap(speaker);
    game->add<LoopedSound>("common/cheer.mp3");
    // One voice for both taps plus the loop; a second tap that stacked its voice would make 3.
    EXPECT_EQ(audio::activeCount(), 2);
    game->removeAllChildren();
    EXPECT_EQ(audio::activeCount(), 0);
}

TEST_F(Mechanics, AnAnswerIsHeardWithOneOfItsSoundsOnItsChannelAndARightOneWithTheVoiceAfter) {
    std::vector<std::string> heard;
    const Owner ear;
    events::on(ear, audio::startedEvent, [&](const Value& file) { heard.push_back(file.asString()); });
    const AnswerSound wrong = AnswerSound::numbered("sounds/common/wrong_{}.mp3", 1, 2);
    Answers effects("sounds/common/touch_1.mp3", wrong, Channel::effect);

    EXPECT_FALSE(effects.answer(false));
    // The index counts from zero, so 1 picks wrong_2, whereas answer(false) may pick either file.
    EXPECT_FALSE(effects.answerWith(false, 1));
    // Each effect cuts the one before.
    EXPECT_EQ(audio::activeCount(), 1);
    EXPECT_TRUE(effects.answer(true, "sounds/common/pen_switch.mp3"));
    // The right answer's effect replaces the wrong one on the effect channel, and the voice plays
    // beside it.
    EXPECT_EQ(audio::activeCount(), 2);
    ASSERT_EQ(heard.size(), 4U);
    EXPECT_THAT(heard[0], testing::MatchesRegex(".*wrong_[12].mp3"));
    EXPECT_THAT(heard[1], testing::EndsWith("wrong_2.mp3"));
    EXPECT_THAT(heard[2], testing::EndsWith("touch_1.mp3"));
    EXPECT_THAT(heard[3], testing::EndsWith("pen_switch.mp3"));
    EXPECT_EQ(effects.getRight(), 1);
    EXPECT_EQ(effects.getWrong(), 2);

    // On the voices' channel the sounds are heard side by side, and an answer with no sound plays nothing.
    Answers voices({}, "sounds/common/wrong_1.mp3");
    voices.answer(true);
    voices.answer(false);
    voices.answer(false);
    EXPECT_EQ(heard.size(), 6U);
    // The two still active from before plus the two wrong answers, which don't cut each other
    // here.
    EXPECT_EQ(audio::activeCount(), 4);
}

TEST_F(Mechanics, AReusedBubbleLooksNewAndAnyTextFitsIt) {
    WdBubbleBoom_Pool pool;
    DataAdapter item;
    // "7" comes again after the empty and the 60-letter text, to show that nothing of them or of
    // the burst stays on a recycled bubble.
    for (const std::string& text : {std::string("7"), std::string(), std::string(60, 'w'), std::string("7")}) {
        item.text = text;
        WdBubbleBoom_Item* bubble = driver.show(pool.getItem());
        bubble->fill(item, WdBubbleBoom_Item::Content::Word);
        bubble->forEachInTree([](Node& node) {
            EXPECT_EQ(node.getScale(), 1);
            EXPECT_LE(node.getWidth(), 200);
        });
        // The bubble goes back to the pool only when its burst reports the end; the wait below
        // lets that happen before the next getItem.
        bubble->burst([&] { pool.releaseItem(bubble); });
        EXPECT_TRUE(driver.waitUntil([bubble] { return !bubble->isOnStage(); }, 2));
    }
}

// At the smallest caption a name of a shape such as "hình tam giác" on one line ran far past the firefly's body.
TEST_F(Mechanics, AFireflysWordOfSeveralPartsGoesOntoLinesWithinItsBody) {
    DataAdapter word;
    for (const char* text : {"star", "hình tam giác", "hình chữ nhật"}) {
        word.text = text;
        auto* fly = game->add<Firefly_Item>(word, 0, 0);
        const auto* label = fly->find<Label>("word");
        // The three limits work together: the size may not drop below the smallest caption, so a
        // long name can only meet the width by breaking into lines, and those must still fit half
        // the body's height.
        EXPECT_LE(label->getTextSize().width, 0.55f * fly->getWidth()) << text;
        EXPECT_LE(label->getTextSize().height, 0.5f * fly->getHeight()) << text;
        EXPECT_GE(label->getFontSize(), palette::smallestTextSize) << text;
    }
}

}  // namespace
