// The wizard's cauldron: how parts fill a word and which letters wait for the stone, and games played by drags to
// their end.
#include <gmock/gmock.h>

#include <set>

#include "engine/draw/Label.h"
#include "games/framework/Overlays.h"
#include "games/framework/Sounds.h"
#include "games/words/wizard/WizardCauldronGame.h"
#include "games/words/wizard/WizardCauldron_TextNode.h"
#include "games/words/wizard/WizardCauldron_WordFrame.h"
#include "quiz/content/SetupError.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "tests/games/CourseGame.h"
#include "tools/play/Solvers.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using WizardCauldron::TextNode;
using WizardCauldron::WordFrame;

namespace {

// Each case lists the parts, the letters they give in reading order, the letter positions that
// belong to each part, and the positions that are hidden at first. Those are the positions of the
// last part, so "s", "i", "ng" hides both 2 and 3.
TEST(WizardCauldron, PartsSpellTheirWordCharacterByCharacterAndOnlyTheLastPartWaitsForItsStone) {
    const Driver driver;
    struct Case {
        std::vector<std::string> parts;
        std::vector<std::string> letters;
        std::vector<std::vector<int>> groups;
        std::vector<int> hidden;
    };
    // A part split by an underscore places its second letter after the part that follows. "c",
    // "a_e", "k" gives the letters c, a, k, e, where the "a_e" owns 1 and 3. The "k" is the last
    // part and is hidden alone at 2, although an "e" stands behind it.
    for (const auto& [parts, letters, groups, hidden] : std::vector<Case>{
             {{"c", "a", "t"}, {"c", "a", "t"}, {{0}, {1}, {2}}, {2}},
             {{"sh", "i", "p"}, {"s", "h", "i", "p"}, {{0, 1}, {2}, {3}}, {3}},
             {{"s", "i", "ng"}, {"s", "i", "n", "g"}, {{0}, {1}, {2, 3}}, {2, 3}},
             // The "e" of "a_e" belongs to the "a", and shows with it.
             {{"c", "a_e", "k"}, {"c", "a", "k", "e"}, {{0}, {1, 3}, {2}}, {2}},
             {{"a"}, {"a"}, {{0}}, {0}},
             {{"b", "é"}, {"b", "é"}, {{0}, {1}}, {1}},
         }) {
        const WizardCauldron::Spelling spelling = WizardCauldron::spell(parts);
        EXPECT_EQ(spelling.letters, letters) << parts.back();
        EXPECT_EQ(spelling.groups, groups) << parts.back();
        auto frame = make<WordFrame>(spelling);
        for (int i = 0; i < std::ssize(letters); ++i) {
            const bool isHidden = std::ranges::find(hidden, i) != hidden.end();
            EXPECT_EQ(frame->isShown(i), !isHidden) << parts.back() << " " << i;
            // A hidden letter is still in the frame, but with a scale of zero. Both the frame's
            // answer and the drawn node are checked, so that they cannot disagree.
            EXPECT_EQ(frame->getLetterNodes()[i]->getScale() == 0, isHidden) << parts.back() << " " << i;
        }
        frame->reveal();
        for (int i = 0; i < std::ssize(letters); ++i) EXPECT_TRUE(frame->isShown(i)) << parts.back() << " " << i;
    }
    // Here the split part comes last, so there is no part for its "e" to follow, and the spelling
    // is refused.
    EXPECT_THROW(WizardCauldron::spell({"c", "a_e"}), math::SetupError);
}

/// The letters of the frame that wait for the stone, in reading order.
std::string hiddenLetters(const WordFrame& frame) {
    std::string hidden;
    for (const Label* letter : frame.getLetterNodes()) {
        if (letter->getScale() == 0) hidden += letter->getText();
    }
    return hidden;
}

class WizardCauldronGameTest : public testing::Test, protected gametest::GameSession {
protected:
    // The guide setting belongs to a centre shared by all tests. Restoring it in the destructor
    // works even when a failed assertion leaves a test early.
    ~WizardCauldronGameTest() override { QuizGuideCenter::getGuideCenter()->setShowGuide(true); }
};

TEST_F(WizardCauldronGameTest, OnlyTheStoneOfTheMissingPartDroppedInTheCauldronCompletesTheWordUntilTheLast) {
    QuizGuideCenter::getGuideCenter()->setShowGuide(true);
    TWGameBase* game = showActivity("wizard-shape-words");
    ASSERT_TRUE(game);
    int words = 0;
    // The observer notes the number of the current word whenever the hand is there. A set keeps
    // each number once, however many steps the hand is seen.
    std::set<int> wordsWithHand;
    app.setStepObserver([&] {
        if (app.find("guide_hand")) wordsWithHand.insert(words);
    });
    while (!game->isClosed()) {
        ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60)) << words;
        if (game->isClosed()) break;
        const Move move = *game->nextMove();
        const auto stones = app.findAll<TextNode>();
        // The point must lie on one of the stones, since the result of the search is used without
        // a check. The game's own next move meets this, as it starts on the right stone.
        const auto at = [&](Vec2 point) {
            return *std::ranges::find_if(stones, [&](TextNode* stone) { return stone->getWorldBox().contains(point); });
        };
        TextNode* right = at(move.from);
        const std::string missing = right->getRecord().text;
        std::string written = missing;
        // An underscore marks where a part is split and is not a letter in the frame, so it is
        // taken out before the two are compared.
        std::erase(written, '_');
        const auto* frame = app.find<WordFrame>();
        // What is missing from the frame must be exactly what the right stone carries.
        EXPECT_EQ(hiddenLetters(*frame), written);

        if (words == 0) {
            // A touch of another stone that is cancelled, that stone twice in the cauldron, and the right one let go
            // where it lies: the fourth wrong drop lights the right stone.
            const auto wrong =
                std::ranges::find_if(stones, [&](TextNode* stone) { return stone->getRecord().text != missing; });
            ASSERT_NE(wrong, stones.end());
            for (int i = 0; i < 4; ++i) {
                // A refused stone needs time to return, so each round starts once it lies still
                // and the game offers a move again.
                ASSERT_TRUE(app.waitUntil([&] { return (*wrong)->isResting() && game->nextMove(); }, 5)) << i;
                // Checked at the start of every round, this shows that none of the first three
                // wrong drops lights the right stone.
                EXPECT_FALSE(right->isEffectEnabled()) << i;
                if (i == 0) {
                    app.touchDown((*wrong)->getWorldBox().center());
                    app.step();
                    EXPECT_TRUE((*wrong)->isEffectEnabled());
                    // While a stone is held, its own looped sound is added to the three of the
                    // scene. Two steps after it is let go, the number must be back to three, or
                    // the loop would go on without its stone.
                    EXPECT_EQ(app.findAll<LoopedSound>().size(), 4u);
                    app.touchUp(move.to);
                } else if (i < 3) {
                    app.drag((*wrong)->getWorldBox().center(), move.to, 0.5f);
                } else {
                    // In the last round the right stone is let go outside the cauldron, and that
                    // counts as a wrong drop as well.
                    app.tap(move.from);
                }
                app.step(2);
                EXPECT_FALSE((*wrong)->isEffectEnabled()) << i;
                // Only the night, the fire and the boiling pot go on.
                EXPECT_EQ(app.findAll<LoopedSound>().size(), 3u) << i;
                EXPECT_EQ(heard("sounds/wizardcauldron/wrong.mp3"), i + 1);
                EXPECT_EQ(heard("sounds/wizardcauldron/correct_2.mp3"), 0);
            }
            EXPECT_TRUE(right->isEffectEnabled());
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
        }
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.5f);
        ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/wizardcauldron/correct_2.mp3") == words + 1; }, 5));
        // Until the next word is set up the game offers no move, so a helper that follows the
        // moves cannot drop a second stone into a finished word.
        EXPECT_FALSE(game->nextMove());
        // The letters appear some time after the sound, so the test waits for them. The count of
        // words is raised after that, so a hand seen during this wait would still belong to the
        // finished word.
        ASSERT_TRUE(app.waitUntil([&] { return hiddenLetters(*frame).empty(); }, 5)) << missing;
        ++words;
    }
    EXPECT_EQ(words, 3);
    // The hand shows how on the first word only, and the music starts once.
    EXPECT_EQ(wordsWithHand, std::set<int>{0});
    EXPECT_EQ(heard("sounds/wizardcauldron/music_low.mp3"), 1);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(WizardCauldronGameTest, WithHintsTurnedOffTheHandNeverShowsHow) {
    QuizGuideCenter::getGuideCenter()->setShowGuide(false);
    TWGameBase* game = showActivity("wizard-number-words");
    ASSERT_TRUE(game);
    bool handSeen = false;
    // Once seen, the hand stays noted, so a single step with it anywhere in the game is enough to
    // fail.
    app.setStepObserver([&] { handSeen = handSeen || app.find("guide_hand"); });
    ASSERT_TRUE(app.waitUntil(
        [&] {
            // The solver is called again on each check of the wait and plays on a little each
            // time, until the game has closed or 300 seconds have passed.
            play::solverFor("304")(app, *game);
            return game->isClosed();
        },
        300));
    EXPECT_FALSE(handSeen);
    EXPECT_EQ(heard("sounds/wizardcauldron/correct_2.mp3"), 4);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(WizardCauldronGameTest, TheThoughtStandsClearOfTheFrameAndItsPictureSaysTheWordAgainHeardOut) {
    QuizGuideCenter::getGuideCenter()->setShowGuide(false);
    TWGameBase* game = showActivity("wizard-shape-words");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 60));
    // The game has no speaker: the thought's picture is its one way to hear the word again.
    EXPECT_THAT(app.findAll<SpeakerButton>(), testing::IsEmpty());
    const Node* thought = app.find("thought");
    ASSERT_TRUE(thought);
    const Rect box = thought->getWorldBox();
    // The thought must not cover the frame, or the child could not read the word while looking at
    // its picture.
    EXPECT_FALSE(box.intersects(app.find<WordFrame>()->need("frame")->getWorldBox()));
    EXPECT_LE(box.maxX(), visibleSize().width);
    EXPECT_LE(box.maxY(), visibleSize().height);

    const Node* picture = app.find("thought_picture");
    ASSERT_TRUE(picture);
    // The list is emptied so that the first sound in it after the tap is the word itself, whose
    // file name is then used to count its repeats.
    sounds.clear();
    app.tap(picture->getWorldBox().center());
    app.step(2);
    ASSERT_EQ(sounds.size(), 1u);
    const std::string word = sounds.front();
    // A second tap while the word and its parts are said neither cuts them short nor starts them again.
    app.wait(0.3f);
    app.tap(picture->getWorldBox().center());
    app.step(2);
    // Still one: the second tap came 0.3 seconds after the first had been taken, while the word
    // and its parts were being said.
    EXPECT_EQ(heard(word), 1);
    // A second sound shows that the parts follow the word even though the picture was tapped in
    // between.
    ASSERT_TRUE(app.waitUntil([&] { return sounds.size() > 1; }, 5));
    // Once they have been heard to the end, a tap says them again.
    app.wait(5);
    // The list was not emptied again, so the word must now be counted twice, and the list must be
    // longer than it was before this tap.
    const std::size_t said = sounds.size();
    app.tap(picture->getWorldBox().center());
    app.step(2);
    EXPECT_EQ(heard(word), 2);
    EXPECT_GT(sounds.size(), said);
    game->onClosedGame(false);
}

TEST_F(WizardCauldronGameTest, TheFrameIs420By94AndWiderOnlyForALongWord) {
    // Its picture is the game's own.
    TWGameBase* game = showActivity("wizard-shape-words");
    ASSERT_TRUE(game);
    auto frame = make<WordFrame>(WizardCauldron::spell({"c", "a", "t"}));
    const Size drawn = frame->need("frame")->getContentSize();
    EXPECT_EQ(drawn.width, 420);
    // The width is exact, but the height may be more than 94.
    EXPECT_GE(drawn.height, 94);
    auto wide = make<WordFrame>(WizardCauldron::spell({"r", "e", "c", "t", "a", "n", "g", "l", "e", "s"}));
    EXPECT_GT(wide->need("frame")->getContentSize().width, 420);
    // Ten letters make the frame wider than 420 and leave its height as it was, so a long word
    // does not push into what stands above or below.
    EXPECT_EQ(wide->need("frame")->getContentSize().height, drawn.height);
    game->onClosedGame(false);
}

}  // namespace
