// The moles of the whack-a-mole game: how fast they come, and a game played by taps to its end.
#include <gmock/gmock.h>

#include "games/words/whackamole/WhackAMoleGame.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

// A hit changes the interval by a quarter of a second. At 1.5, a mole hit after 1.5 seconds still
// counts as quick and gives 1.25, while one hit after 1.6 gives 1.75.
TEST(WhackAMole, AQuickHitSpeedsTheMolesUpAndASlowHitOrAMissSlowsThemDownWithinBounds) {
    struct Case {
        float interval;
        float timeUp;
        float afterHit;
    };
    for (const auto& [interval, timeUp, afterHit] : std::vector<Case>{{1.5f, 0.4f, 1.25f},
                                                                      {1.5f, 1.5f, 1.25f},
                                                                      {1.5f, 1.6f, 1.75f},
                                                                      {0.5f, 0.1f, 0.5f},
                                                                      {0.6f, 0.1f, 0.5f},
                                                                      {2.5f, 3, 2.5f},
                                                                      {2.4f, 3, 2.5f}}) {
        // The result stays between 0.5 and 2.5: from 0.6 a quick hit would lead to 0.35 and is
        // held at 0.5, and from 2.4 a slow one would lead to 2.65 and is held at 2.5.
        EXPECT_FLOAT_EQ(WhackAMole::paceAfterHit(interval, timeUp), afterHit) << interval << " " << timeUp;
    }
    // A mole that goes down without a hit slows the pace by the same quarter second, with the same
    // upper bound.
    EXPECT_FLOAT_EQ(WhackAMole::paceAfterHide(1.5f), 1.75f);
    EXPECT_FLOAT_EQ(WhackAMole::paceAfterHide(2.4f), 2.5f);
}

// The fixture is itself the game session, so the tests use app, sounds and reports directly.
// GoogleTest makes a new fixture for each test, so no sounds or reports carry over.
class WhackAMoleGameTest : public testing::Test, protected gametest::GameSession {
protected:
    /// Its items "a" and "b" have a picture and no voice.
    TWGameBase* show(const std::string& config) { return showGame(227, config, {"a", "b"}); }

    int hitsHeard() const { return static_cast<int>(heard("sounds/whackamole2/hit.mp3")); }
};

TEST_F(WhackAMoleGameTest, EachWordTakesItsHitsOnRisenMolesOnlyAndTheGameEndsAfterTheLast) {
    // Two words with two hits each make a game of four hits.
    TWGameBase* game = show(R"({"games": ["a", "b"], "hitTimes": 2})");
    ASSERT_TRUE(game);
    const auto moles = [this] { return app.findAll<WhackAMole::Mole>(); };
    int mostUp = 0;
    app.setStepObserver([&] {
        const auto all = moles();
        // The largest number of risen moles is kept over all steps, since a look at the moment of
        // each tap could miss a crowd in between.
        mostUp = std::max<int>(mostUp, std::ranges::count_if(all, &WhackAMole::Mole::isUp));
    });

    std::vector<std::string> hitWords;
    bool triedADownMole = false;
    // The bound of six ends the loop if the game does not stop by itself. The count of four below
    // then fails, and the test does not run on.
    while (!game->isClosed() && hitWords.size() < 6) {
        ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 30)) << hitWords.size();
        if (game->isClosed()) break;
        if (!triedADownMole) {
            triedADownMole = true;
            for (WhackAMole::Mole* mole : moles()) {
                // The hit area is given in the mole's own coordinates and is turned into a world
                // point for the tap.
                if (!mole->isUp()) app.tap(mole->toWorld(mole->hitRect().center()));
            }
            app.step(2);
            EXPECT_EQ(hitsHeard(), 0);
        }
        // The move is read after the taps on the hidden moles, because moles may have risen or
        // gone down in the steps between.
        const Vec2 point = game->nextMove()->from;
        const auto all = moles();
        const auto hit = std::ranges::find_if(
            all, [&](const WhackAMole::Mole* mole) { return mole->isUp() && mole->getWorldBox().contains(point); });
        ASSERT_NE(hit, all.end());
        // The word is noted before the tap, as the mole may go on to another item once it has been
        // hit.
        const std::string word = (*hit)->getItem().text;
        app.tap(point);
        app.step(2);
        ASSERT_EQ(hitsHeard(), std::ssize(hitWords) + 1);
        hitWords.push_back(word);
    }
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 2));
    ASSERT_EQ(hitWords.size(), 4u);
    // Hits one and two must share a word, and so must three and four, and the two words must
    // differ. A word therefore takes all its hits before the next begins.
    EXPECT_EQ(hitWords[0], hitWords[1]);
    EXPECT_EQ(hitWords[2], hitWords[3]);
    EXPECT_NE(hitWords[0], hitWords[2]);
    EXPECT_LE(mostUp, 4);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(WhackAMoleGameTest, TheFirstMoleRisesOneAndAHalfSecondsAfterTheWordStarts) {
    TWGameBase* game = showActivity("whackamole-shape-words");
    ASSERT_TRUE(game);
    const std::string instruction = "sounds/whackamole2/instruction_word.mp3";
    ASSERT_TRUE(app.waitUntil([&] { return heard(instruction) > 0; }, 30));
    // This is the place in the list that the next sound will take. The first sound after the
    // instruction is taken to be the word.
    const std::size_t after = sounds.size();
    double word = 0;
    double risen = 0;
    // Both times are kept from the first step at which they are seen, with zero meaning not yet.
    // Measuring inside the observer makes them exact to one step.
    app.setStepObserver([&] {
        if (word == 0 && sounds.size() > after) word = stage::time();
        const auto moles = app.findAll<WhackAMole::Mole>();
        if (risen == 0 && std::ranges::any_of(moles, &WhackAMole::Mole::isUp)) risen = stage::time();
    });
    ASSERT_TRUE(app.waitUntil([&] { return risen > 0; }, 30));
    app.setStepObserver({});
    // A time above zero also proves that there is a sound at this place in the list, which the
    // next line reads.
    ASSERT_GT(word, 0);
    // A very short sound would be an effect and not a spoken word, and the time measured from it
    // would mean nothing.
    EXPECT_GT(audio::lengthOf(sounds[after]), 0.2f) << sounds[after];
    EXPECT_NEAR(risen - word, 1.5, 0.05);
    game->onClosedGame(false);
}

TEST_F(WhackAMoleGameTest, AMoleRisingOrLaughingCutsTheSoundOfTheOneBefore) {
    // Two moles of the game's own animation beside it, before its title.
    TWGameBase* game = show(R"({"games": ["a"], "hitTimes": 1})");
    ASSERT_TRUE(game);
    // A mole needs someone to tell of its hits. This listener does nothing, so the two extra moles
    // have no effect on the game's score.
    struct Deaf final : WhackAMole::HitMoleListener {
        void onMoleHit(float, WhackAMole::Mole&) override {}
    } deaf;
    auto* first = game->add<WhackAMole::Mole>(WhackAMole::assets.animation("mole"), false, deaf);
    auto* second = game->add<WhackAMole::Mole>(WhackAMole::assets.animation("mole"), false, deaf);
    // Other sounds may already be playing, so the checks compare with this number and do not
    // expect a fixed total.
    const int before = audio::activeCount();
    first->rise();
    second->rise();
    EXPECT_EQ(heard("sounds/whackamole2/up.mp3"), 2);
    // Both rising sounds were started, but just one more is active than before: the second mole
    // cut off the first. The same must hold after both have hidden.
    EXPECT_EQ(audio::activeCount(), before + 1);
    first->hide();
    second->hide();
    EXPECT_EQ(audio::activeCount(), before + 1);
}

}  // namespace
