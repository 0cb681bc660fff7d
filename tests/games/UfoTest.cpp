// The UFO game: which letters a word hides and where its letters stand, and a game played by taps to its end.
#include <gmock/gmock.h>

#include "games/words/ufo/Ufo.h"
#include "games/words/ufo/Ufo_Sheep.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Each case gives the word, a search text that finds the spot, the answer, and the character
// positions that must be hidden. With "banana", "na" and "a", the search is found at 2, so the "a"
// at 3 is hidden and so is the later one at 5, while the earlier "a" at 1 stays in view.
TEST(Ufo, TheAnswerHidesEveryLaterCharacterOfItsOwnUnlessAWholeWordWouldVanish) {
    struct Case {
        std::string word;
        std::string search;
        std::string answer;
        std::vector<int> hidden;
    };
    // Some cases mark the edges. An empty search still finds the answer itself ("at" in "cat"
    // gives 1 and 2). A search or answer that the word lacks hides nothing. In "ten ee" the later
    // matches would blank out "ee", so just position 1 is hidden.
    for (const auto& [word, search, answer, hidden] : std::vector<Case>{
             {"banana", "an", "an", {1, 2, 3, 4, 5}},
             {"banana", "na", "a", {3, 5}},
             {"sheep", "ee", "ee", {2, 3}},
             {"cat", "a", "a", {1}},
             {"nine", "n", "n", {0, 2}},
             {"bébé", "é", "é", {1, 3}},
             {"cat", "o", "o", {}},
             {"cat", "", "at", {1, 2}},
             {"at", "t", "tea", {}},
             // A later match that would hide a whole word leaves only the first span hidden.
             {"aa", "a", "a", {0}},
             {"cat a", "a", "a", {1}},
             {"ten ee", "e", "e", {1}},
             // A word that the first span hides whole may lose its later matches too.
             {"a cat", "a", "a", {0, 3}},
         }) {
        // Positions count characters, not bytes: in "bébé" the second "é" is at 3, though in UTF-8
        // it starts at byte 4.
        EXPECT_EQ(ufo::hiddenPositions(word, search, answer), hidden) << word << " " << answer;
    }
    EXPECT_THAT(ufo::splitCharacters("bé!"), ElementsAre("b", "é", "!"));
}

TEST(Ufo, ARowOfLettersStaysCentredWithNarrowLettersCloserAndWideOnesFurtherApart) {
    EXPECT_THAT(ufo::letterOffsets({"a", "b"}, 90), ElementsAre(-45, 45));
    // Beside the "l" the step shrinks from 100 to 85, and beside the "M" it grows to 115. The
    // outer offsets must still add up to zero, or the row would drift off centre.
    const std::vector<float> narrow = ufo::letterOffsets({"a", "l", "b"}, 100);
    EXPECT_FLOAT_EQ(narrow[1] - narrow[0], 85);
    EXPECT_FLOAT_EQ(narrow[0] + narrow[2], 0);
    const std::vector<float> wide = ufo::letterOffsets({"a", "M", "b"}, 100);
    EXPECT_FLOAT_EQ(wide[1] - wide[0], 115);
    EXPECT_FLOAT_EQ(wide[0] + wide[2], 0);
}

TEST(Ufo, AWrongSheepFallsBackAndTheRightOneFillsTheWordUntilTheLastWord) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = session.showActivity("ufo-number-words");
    ASSERT_TRUE(game);
    const auto heard = [&session](std::string_view file) { return session.heard(file); };

    int words = 0;
    bool triedWrong = false;
    while (!game->isClosed()) {
        // The wait also ends when the game closes, since after the last word no further move comes
        // and the loop has to stop there.
        ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 30)) << words;
        if (game->isClosed()) break;
        const Vec2 right = game->nextMove()->from;
        if (!triedWrong) {
            triedWrong = true;
            for (Ufo_Sheep* sheep : app.findAll<Ufo_Sheep>()) {
                // The sheep under the right point is skipped, so the tap lands on a wrong one. One
                // wrong try in the whole game is enough.
                if (sheep->getLayout()->getWorldBox().contains(right)) continue;
                app.tap(sheep->getLayout()->getWorldBox().center());
                ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
                EXPECT_EQ(heard("sounds/ufo/sfx/ufo_wrong.mp3"), 1);
                EXPECT_EQ(heard("sounds/ufo/sfx/ufo_correct.mp3"), 0);
                break;
            }
        }
        // The move is asked for again, so that the tap does not rest on a point read before the
        // wrong sheep was tried.
        app.tap(game->nextMove()->from);
        // The sounds of the whole session are counted, so the expected number grows by one with
        // each finished word.
        ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/ufo/sfx/ufo_correct.mp3") == words + 1; }, 5)) << words;
        // Every letter of the word now shows.
        for (Node* letter : app.findAll([](Node& node) { return node.getZ() == 1000; })) {
            EXPECT_TRUE(letter->isVisible()) << letter->getShownText();
        }
        ++words;
    }
    EXPECT_EQ(words, 3);
    EXPECT_THAT(app.findAll<Ufo_Sheep>(), IsEmpty());
    // The UFO's music has stopped, and the lesson's is back, as the celebration begins.
    const auto music = std::ranges::find(session.sounds, "sounds/ufo/sfx/ufo_bgm.mp3");
    const auto lessonMusic = std::find_if(music, session.sounds.end(), [](const std::string& file) {
        return file.find("bgmusic/") != std::string::npos;
    });
    // If either the UFO's music or the lesson's had not been played in this order, lessonMusic
    // would be the end of the list, which is not less than anything, and the check would fail.
    EXPECT_LT(lessonMusic, std::find(music, session.sounds.end(), "common/cheer.mp3"));
    EXPECT_THAT(session.reports, ElementsAre(true));
}

}  // namespace
