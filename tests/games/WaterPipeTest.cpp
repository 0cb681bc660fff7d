// The water-pipe game played by drags: a piece is taken only by an open gap of its word, and a sentence whose gaps
// are all filled moves on.
#include <gmock/gmock.h>

#include <ranges>

#include "core/kqhelper/Language.h"
#include "engine/draw/Label.h"
#include "games/framework/Overlays.h"
#include "games/sentence/waterpipe/WaterPipe.h"
#include "games/sentence/waterpipe/WaterPipeNodes.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using waterpipe::Blank;
using waterpipe::Choice;

namespace {

constexpr std::string_view pipeWrongSound = "sounds/waterpipe/wrong.mp3";
constexpr std::string_view pipeRightSound = "sounds/waterpipe/drop_correct.mp3";

/// The pieces that the child could take now.
std::vector<Choice*> freePieces(play::Session& app) {
    std::vector<Choice*> pieces;
    for (Choice* piece : app.findAll<Choice>()) {
        // All three conditions are needed: a piece may be on its way home, switched off for the
        // moment, or already used up, and in none of these cases could a drag take it.
        if (piece->isResting() && piece->isTouchEnabled() && piece->canStillBeTouched()) pieces.push_back(piece);
    }
    return pieces;
}

/// The open gaps, in the order of the sentence.
std::vector<Blank*> gaps(play::Session& app) {
    std::vector<Blank*> gaps = app.findAll<Blank>();
    // The tree need not hold the gaps in reading order, so they are sorted by where they stand.
    // This works because the sentence runs from left to right on one line.
    std::ranges::sort(gaps, {}, [](const Blank* gap) { return gap->getWorldPosition().x; });
    return gaps;
}

// Every sentence goes through the same three tries on its first gap: a tap, a wrong piece and the
// right piece. Each sentence here has one gap, so one right drag finishes it.
TEST(WaterPipe, EachSentenceIsFilledByDragsAndATapOrAWrongPieceFillsNothing) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showActivity("waterpipe-shape-sentences");
    ASSERT_TRUE(game);
    // The speaker stands only while the pieces wait for the child: not while a sentence opens, is judged or runs.
    const Node* speaker = game->need(std::string(speakerButtonName));
    int shownWhileBusy = 0;
    int shownWhileWaiting = 0;
    // The observer runs at each step of the session, so a speaker that showed for a single step at
    // the wrong time is counted too.
    app.setStepObserver([&] {
        if (!speaker->isVisibleInTree()) return;
        // The conditional picks which of the two counters is raised, so each step with a visible
        // speaker goes into exactly one of them.
        ++(game->isWaitingForChild() ? shownWhileWaiting : shownWhileBusy);
    });

    for (int sentence = 0; sentence < 3; ++sentence) {
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30)) << sentence;
        const std::vector<Choice*> pieces = freePieces(app);
        const auto wrong = std::ranges::find_if(pieces, [](Choice* piece) { return !piece->getIsAnswer(); });
        ASSERT_NE(wrong, pieces.end());
        Choice* piece = *wrong;
        // The place is noted while the piece rests, before anything touches it, and is compared
        // again after the refused drag.
        const Vec2 home = piece->getWorldPosition();
        // The pointer is kept because the same gap is asked twice whether it is sealed: after the
        // wrong piece and after the right one.
        Blank* open = gaps(app).front();
        const Vec2 gap = open->getWorldCenter();

        // A tap picks the piece up and puts it back: it is no answer.
        const long wrongBefore = session.heard(pipeWrongSound);
        app.tap(home);
        // The tap lifts the piece for a moment, so the test waits until it lies still and the game
        // listens again before it drags the same piece.
        ASSERT_TRUE(app.waitUntil([&] { return piece->isResting() && game->isWaitingForChild(); }, 5));
        EXPECT_EQ(session.heard(pipeWrongSound), wrongBefore) << sentence;

        // A wrong piece in the gap is refused, and goes home.
        app.drag(home, gap, 0.5f);
        EXPECT_EQ(session.heard(pipeWrongSound), wrongBefore + 1) << sentence;
        ASSERT_TRUE(app.waitUntil([&] { return piece->isResting(); }, 5));
        EXPECT_EQ(piece->getWorldPosition(), home);
        EXPECT_FALSE(open->isSealed());

        // The move is copied out and read only now, after the refusal, when the piece is home and
        // the game again has a move to offer.
        const Move move = *game->nextMove();
        app.drag(move.from, move.to, 0.5f);
        EXPECT_EQ(session.heard(pipeRightSound), sentence + 1);
        // The gap is sealed as soon as the drag ends, with no wait in between.
        EXPECT_TRUE(open->isSealed());
    }
    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 30));
    // The observer is taken off once the game has closed, so the counts below cover the game and
    // nothing after it.
    app.setStepObserver({});
    EXPECT_EQ(shownWhileBusy, 0);
    // Without this check, a speaker that did not show at all would pass the one above.
    EXPECT_GT(shownWhileWaiting, 0);
    EXPECT_EQ(session.heard("sounds/waterpipe/pipe_run.mp3"), 3);
    EXPECT_TRUE(session.heard("common/cheer.mp3"));
    EXPECT_THAT(session.reports, ElementsAre(true));
}

TEST(WaterPipe, AFilledGapTakesNoSecondPieceAndOnlyAPieceOverAnOpenGapCounts) {
    gametest::GameSession session;
    play::Session& app = session.app;
    // Two pieces carry "a": the gap of "a" takes one of them, and then neither.
    TWGameBase* game = session.showGame(316, R"({"data": [{
        "word": [{"item": "a", "is_text": true}, {"item": "b"}, {"item": "c", "is_text": true}],
        "wrong_answer": [{"item": "a"}]}]})",
                                        {"a", "b", "c"});
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 30));
    const std::vector<Blank*> slots = gaps(app);
    ASSERT_EQ(slots.size(), 2u);
    // The free pieces are searched anew on every call. Once the first "a" has been taken, the same
    // call therefore finds the other one, and it gives null when no free piece has that text.
    const auto pieceOf = [&](std::string_view text) {
        const auto pieces = freePieces(app);
        const auto found = std::ranges::find_if(pieces, [&](Choice* piece) { return piece->getText() == text; });
        return found == pieces.end() ? nullptr : *found;
    };
    const Vec2 first = slots[0]->getWorldCenter();
    const float height = slots[0]->getWorldBox().size.height;

    // Beyond the gap's reach, the right piece is refused too.
    app.drag(pieceOf("a")->getWorldPosition(), first + Vec2{0, 2.5f * height}, 0.5f);
    EXPECT_EQ(session.heard(pipeWrongSound), 1);
    // All three pieces must be free again: the refusal used up neither the piece nor the gap.
    ASSERT_TRUE(app.waitUntil([&] { return freePieces(app).size() == 3; }, 5));
    app.drag(pieceOf("a")->getWorldPosition(), first, 0.5f);
    EXPECT_EQ(session.heard(pipeRightSound), 1);
    EXPECT_TRUE(slots[0]->isSealed());

    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild() && freePieces(app).size() == 2; }, 10));
    // The text is right for this place, but the gap is filled, so the drop counts as wrong: two
    // wrong sounds by now and still one right.
    app.drag(pieceOf("a")->getWorldPosition(), first, 0.5f);
    EXPECT_EQ(session.heard(pipeWrongSound), 2);
    EXPECT_EQ(session.heard(pipeRightSound), 1);
    app.wait(3);
    // The three seconds give the pipe time to run if it were going to. It must not, since the gap
    // of "c" is still open and a filled first gap does not finish the sentence.
    EXPECT_EQ(session.heard("sounds/waterpipe/pipe_run.mp3"), 0);

    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild() && freePieces(app).size() == 2; }, 10));
    // The last open gap is filled, which finishes this one sentence and with it the game.
    app.drag(pieceOf("c")->getWorldPosition(), slots[1]->getWorldCenter(), 0.5f);
    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 30));
    EXPECT_THAT(session.reports, ElementsAre(true));
}

TEST(WaterPipe, ASentenceTooLongForThePipeIsLetteredSmallerButNotBelowAFloorAndStaysInThePipe) {
    gametest::GameSession session;
    play::Session& app = session.app;
    std::string words;
    // Thirty long words are far more than the pipe holds at any readable size. The comma after
    // each is valid because the gap "a" always follows as the last item.
    for (int i = 0; i < 30; ++i) words += R"({"item": "longword"}, )";
    TWGameBase* game = session.showGame(
        316, R"({"data": [{"word": [)" + words + R"({"item": "a", "is_text": true}]}]})", {"a", "longword"});
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 30));
    Node* pipe = game->find("long1");
    const Rect inside = pipe->getWorldBox();
    // A node counts if it is a label and the pipe is among its parents. The walk upwards keeps out
    // the labels on the pieces, which are not in the pipe.
    const auto inPipe = [pipe](Node& each) {
        for (const Node* node = &each; node; node = node->getParent()) {
            if (node == pipe) return dynamic_cast<Label*>(&each) != nullptr;
        }
        return false;
    };
    const std::vector<Node*> labels = app.findAll(inPipe);
    // With no labels found, the loop below would check nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(labels.empty());
    for (Node* node : labels) {
        const auto* label = dynamic_cast<Label*>(node);
        // The letters shrink to fit but stop at 24. Both limits are checked on every label,
        // because stopping at the floor must not let the text run out of the pipe.
        EXPECT_GE(label->getFontSize(), 24);
        EXPECT_LE(label->getWorldBox().maxX(), inside.maxX() + 1);
    }
    // The gap is the last item of the sentence, so it is the first to be pushed out if the words
    // before it take too much room.
    EXPECT_LE(gaps(app).front()->getWorldBox().maxX(), inside.maxX() + 1);
}

TEST(WaterPipe, EveryRunOfTheSentenceHasItsPieceOfPipeAndTheLastRunsOnToThePipesEnd) {
    gametest::GameSession session;
    play::Session& app = session.app;
    // Gaps at the start, side by side and at the end: empty pieces of pipe before, between and after them.
    TWGameBase* game = session.showGame(316, R"({"data": [{"word": [
        {"item": "a", "is_text": true}, {"item": "a", "is_text": true}, {"item": "b"}, {"item": "a", "is_text": true}]}]})",
                                        {"a", "b"});
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 30));
    Node* sentence = game->find("sentence");
    ASSERT_TRUE(sentence);
    std::vector<std::string> pieces;
    float end = 0;
    // The tree is walked in order, and the texts inside each node named "pipe" are joined, so a
    // piece of pipe with no words gives an empty string and is still counted.
    sentence->forEachInTree([&](Node& node) {
        if (node.getName() != "pipe") return;
        std::string text;
        node.forEachInTree([&](Node& inside) {
            if (const auto* label = dynamic_cast<const Label*>(&inside)) text += label->getText();
        });
        pieces.push_back(text);
        end = std::max(end, node.getWorldBox().maxX());
    });
    // Three gaps cut the sentence into four runs: one before the first gap, one between the first
    // two, "b " and one after the last. The empty ones need their pipe as well, or there would be
    // holes in the drawing.
    EXPECT_THAT(pieces, ElementsAre("", "", "b ", ""));
    const float pipeEnd = game->find("long1")->getWorldBox().maxX();
    // The last piece of pipe may stop up to 15 short of the long pipe's end, and may pass it by no
    // more than 1.
    EXPECT_GT(end, pipeEnd - 15);
    EXPECT_LE(end, pipeEnd + 1);
    EXPECT_EQ(gaps(app).size(), 3u);
}

TEST(WaterPipe, TheSentenceIsLaidOutAsRunsOfPlainWordsBetweenItsGapsAndPictures) {
    const auto part = [](std::string text, bool isImage, bool isText) {
        waterpipe::PartInfo info;
        info.item.text = std::move(text);
        // The sound's name is built from the stored text, because the parameter has just been
        // moved from and can no longer be relied on.
        info.item.audio = info.item.text + ".mp3";
        info.isImage = isImage;
        info.isText = isText;
        return info;
    };
    const auto texts = [](const waterpipe::QuestionInfo& question) {
        std::vector<std::string> texts;
        for (const waterpipe::PartInfo& word : question.getWords()) texts.push_back(word.item.text);
        return texts;
    };
    waterpipe::QuestionInfo question;
    question.parts = {part("The", false, false), part("cat", false, true), part("sat", false, false),
                      part("on", false, false), part("mat", true, false)};
    // Runs of plain words and single parts take turns, beginning and ending with a run. "sat" and
    // "on" are joined into "sat on ", each word with a space after it, and since the picture "mat"
    // comes last, an empty run closes the list.
    EXPECT_THAT(texts(question), ElementsAre("The ", "cat", "sat on ", "mat", ""));
    // Gaps side by side, and at the start, have empty runs between them.
    question.parts = {part("two", false, true), part("two", false, true), part("make", false, false)};
    EXPECT_THAT(texts(question), ElementsAre("", "two", "", "two", "make "));
    // Of two gaps with one word, the voice of the last is heard.
    question.parts[1].item.audio = "second two.mp3";
    EXPECT_EQ(question.answerSoundFor("two"), "second two.mp3");
    // "make" has a sound of its own, but it is a plain word and not a gap, so no answer sound is
    // found for it.
    EXPECT_EQ(question.answerSoundFor("make"), "");
}

TEST(WaterPipe, InVietnameseTheShapesSentencesReadAsATeacherReadsThemWithNoEnglishArticle) {
    gametest::GameSession session;
    // The language is set before the game is shown and released right after, ahead of the check
    // that may end the test. A failure here thus cannot leave Vietnamese on for the tests that
    // follow.
    kqhelper::language::overrideDisplayLangId(kqhelper::language::Vietnamese);
    TWGameBase* game = session.showActivity("waterpipe-shape-sentences");
    kqhelper::language::overrideDisplayLangId(std::nullopt);
    ASSERT_TRUE(game);
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const Label* label : session.app.findAll<Label>()) {
            // Labels that are hidden, or that show nothing, are left out, so the list holds what a
            // child could read at this moment.
            if (label->isVisibleInTree() && !label->getShownText().empty()) texts.push_back(label->getShownText());
        }
        return texts;
    };
    ASSERT_TRUE(session.app.waitUntil([&] { return game->isWaitingForChild(); }, 30));
    // "Hình [tam giác] có ba cạnh.", its pieces "tròn" and "vuông"
    EXPECT_THAT(shown(), testing::IsSupersetOf({"Hình ", "có ba cạnh. ", "tam giác", "tròn", "vuông"}));
    // The comparison minds capitals, so it looks for the English article "A " at the start of a
    // text and is not upset by a small "a" within a word.
    EXPECT_THAT(shown(), testing::Not(testing::Contains(testing::HasSubstr("A "))));
    // The sentences are not played through, so the test closes the game itself.
    game->onClosedGame(false);
}

}  // namespace
