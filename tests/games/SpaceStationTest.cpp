// The space station: which pipe fits which slot, where floating pipes go, and a game played by drags to its end.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/kqhelper/Language.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/Overlays.h"
#include "games/framework/SentenceGroup.h"
#include "games/words/spacestation/SpacePipe.h"
#include "games/words/spacestation/StationSentences.h"
#include "tests/games/CourseGame.h"

using namespace engine;
using namespace commongames;
using station::Word;
using testing::ElementsAre;

namespace {

TEST(SpaceStation, APipeFitsASlotOfItsPairValueOrOfTheSameWordOnly) {
    const Word one{"one", "", "one.mp3", 1};
    const struct {
        Word slot;
        Word pipe;
        bool fits;
    } cases[]{
        {one, one, true},
        // Another word of the same pair value.
        {one, {"1", "", "", 1}, true},
        // The pipe is home, but carries another word: the value went with it.
        {one, {"two", "", "two.mp3", 2}, false},
        {{"two", "", "", -1}, {"two", "", "", -1}, true},
        {{"two", "", "", -1}, {"two", "two.png", "", -1}, false},
        {{"two", "", "", -1}, {"three", "", "", -1}, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(station::fitsSlot(each.slot, each.pipe), each.fits) << each.slot.text << " " << each.pipe.text;
    }
}

TEST(SpaceStation, APipesPictureStands100High) {
    gametest::GameSession session;
    const Ref<SpacePipe> pipe = make<SpacePipe>();
    pipe->setWord({.text = "a", .picture = "games/common/speaker.png", .audio = {}});
    const ImageView* picture = nullptr;
    pipe->forEachInTree([&](Node& node) {
        if (auto* image = dynamic_cast<ImageView*>(&node); image && image->isVisible()) picture = image;
    });
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPicture(), "games/common/speaker.png");
    EXPECT_NEAR(picture->getScaledSize().height, 100, 0.5f);
}

TEST(SpaceStation, OnlyASentenceOfSixWordsOrMorePansAWindowNarrowerThanTheStation) {
    EXPECT_FALSE(station::pansScreen(5, 800));
    EXPECT_TRUE(station::pansScreen(6, 1309));
    EXPECT_FALSE(station::pansScreen(6, 1310));
    EXPECT_TRUE(station::pansScreen(8, 1366));
    // Such a sentence is drawn smaller to stand whole in the window, down to a floor below which it pans.
    EXPECT_FLOAT_EQ(station::fitScale(5, 800), 1);
    EXPECT_FLOAT_EQ(station::fitScale(6, 1310), 1);
    EXPECT_FLOAT_EQ(station::fitScale(6, 1024), 1024.f / 1310);
    EXPECT_FALSE(station::pansWhenFitted(6, 1024));
    EXPECT_FLOAT_EQ(station::fitScale(10, 1024), station::smallestScale);
    EXPECT_TRUE(station::pansWhenFitted(10, 1024));
}

TEST(SpaceStation, EachFloatingPipeGetsAPointNearItOrElseTheNearestAndNoneWhenNoneIsLeft) {
    const std::vector<Vec2> pipes{{190, 0}, {380, 0}, {570, 0}};
    const std::vector<std::optional<Vec2>> targets = station::pickTargets(pipes, {{2000, 200}, {300, -200}});
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], (Vec2{300, -200}));
    EXPECT_EQ(targets[1], (Vec2{2000, 200}));
    EXPECT_EQ(targets[2], std::nullopt);
    // A one-pipe sentence has nowhere to float along the station.
    EXPECT_TRUE(station::floatPoints(1).empty());
    for (const Vec2 point : station::floatPoints(5)) EXPECT_GE(std::abs(point.y), 170);
}

/// Plays the game to its end by its own next moves, calling `afterMove` after each.
void playByItsMoves(
    play::Session& app, TWGameBase& game, const std::function<void()>& afterMove = [] {}) {
    while (!game.isClosed()) {
        ASSERT_TRUE(app.waitUntil([&] { return game.isClosed() || game.nextMove(); }, 60));
        if (game.isClosed()) break;
        const Move move = *game.nextMove();
        app.drag(move.from, move.to);
        app.step(2);
        afterMove();
    }
}

TEST(SpaceStation, InVietnameseTheShapeSentencesReadAsATeacherReadsThem) {
    gametest::GameSession session;
    play::Session& app = session.app;
    kqhelper::language::overrideDisplayLangId(kqhelper::language::Vietnamese);
    TWGameBase* game = session.showActivity("station-shape-sentences");
    kqhelper::language::overrideDisplayLangId(std::nullopt);
    ASSERT_TRUE(game);
    // The words of the pipes in the station, left to right, once every pipe of a sentence is in; a picture is "_".
    std::set<std::string> sentences;
    const auto readStation = [&] {
        std::vector<SpacePipe*> pipes = app.findAll<SpacePipe>();
        if (pipes.empty() || !std::ranges::all_of(pipes, &SpacePipe::isAttached)) return;
        std::ranges::sort(pipes, {}, [](const SpacePipe* pipe) { return pipe->getWorldPosition().x; });
        std::string sentence;
        for (const SpacePipe* pipe : pipes) {
            const Word& word = pipe->getWord();
            sentence += (sentence.empty() ? "" : " ") + (word.picture.empty() ? word.text : "_");
        }
        sentences.insert(sentence);
    };
    playByItsMoves(app, *game, readStation);
    EXPECT_THAT(sentences, testing::IsSupersetOf({"hình _ có ba cạnh", "hình _ có bốn góc", "hình _ không có góc"}));
}

TEST(SpaceStation, AFinishedSentenceIsWrittenWholeAsTheWordMachineWritesIt) {
    namespace language = kqhelper::language;
    const struct {
        language::LangId shown;
        std::set<std::string> sentences;
    } cases[]{
        {language::English, {"A triangle has three sides.", "A square has four corners.", "A circle has no corners."}},
        {language::Vietnamese, {"Hình tam giác có ba cạnh.", "Hình vuông có bốn góc.", "Hình tròn không có góc."}},
    };
    for (const auto& [shown, sentences] : cases) {
        gametest::GameSession session;
        play::Session& app = session.app;
        language::overrideDisplayLangId(shown);
        TWGameBase* game = session.showActivity("station-shape-sentences");
        language::overrideDisplayLangId(std::nullopt);
        ASSERT_TRUE(game);
        // What the bar at the top writes, its words joined.
        std::set<std::string> written;
        app.setStepObserver([&] {
            for (SentenceGroup* bar : app.findAll<SentenceGroup>()) {
                std::string text;
                bar->forEachInTree([&](Node& node) {
                    if (auto* label = dynamic_cast<Label*>(&node)) text += (text.empty() ? "" : " ") + label->getText();
                });
                if (!text.empty()) written.insert(text);
            }
        });
        playByItsMoves(app, *game);
        app.setStepObserver({});
        EXPECT_EQ(written, sentences);
    }
}

// A pipe at the far end of a sentence of five, which does not pan, floats off and drifts from where it is let go.
TEST(SpaceStation, EveryFloatingPipeStandsWholeInAWindowOf4To3) {
    for (const char* activity : {"station-shape-sentences", "station-sums-in-words"}) {
        for (std::uint32_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(fmt::format("{} {}", activity, seed));
            gametest::GameSession session;
            engine::seedRandom(seed);
            TWGameBase* game = session.showActivity(activity);
            ASSERT_TRUE(game);
            const Rect window({}, visibleSize());
            ASSERT_EQ(window.size, (Size{1024, 768}));
            std::size_t cut = 0;
            playByItsMoves(session.app, *game, [&] {
                for (const SpacePipe* pipe : session.app.findAll<SpacePipe>()) {
                    if (!pipe->isAttached() && !window.contains(pipe->getWorldBox())) ++cut;
                }
            });
            EXPECT_EQ(cut, 0u);
        }
    }
}

/// Shows the course's station and waits until the child may take a pipe; none when that does not come.
TWGameBase* showUntilAPipeMayBeTaken(gametest::GameSession& session, const char* activity) {
    TWGameBase* game = session.showActivity(activity);
    if (!game || !session.app.waitUntil([&] { return game->nextMove().has_value(); }, 60)) return nullptr;
    return game;
}

// A pipe taken and let go up in a corner drifts down out from under the speaker, so that its word is seen.
TEST(SpaceStation, APipeLetGoUnderTheSpeakerComesToRestBelowIt) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = showUntilAPipeMayBeTaken(session, "station-sums-in-words");
    ASSERT_TRUE(game);
    const Node* speaker = app.findAll<SpeakerButton>().front();
    const auto floating = app.findAll<SpacePipe>();
    const auto pipe = std::ranges::find_if(floating, [](const SpacePipe* each) { return each->isDraggable(); });
    ASSERT_NE(pipe, floating.end());
    const Rect corner = speaker->getWorldBox();
    app.drag((*pipe)->getWorldPosition(), corner.center());
    app.wait(1.5f);
    EXPECT_FALSE((*pipe)->getWorldBox().intersects(corner))
        << "the pipe rests at " << (*pipe)->getWorldPosition().y << " under a speaker from " << corner.minY();
}

// Two pipes float 250 apart below the line, where a pipe sent off below it lands, or 100 higher, where tilted pipes
// still meet; a third is sent off from between them: below the line it would lie on one of them, so it floats above,
// where its word is seen.
TEST(SpaceStation, APipeSentOffLandsClearOfTheOtherFloatingPipes) {
    gametest::GameSession session;
    play::Session& app = session.app;
    TWGameBase* game = showUntilAPipeMayBeTaken(session, "station-shape-sentences");
    ASSERT_TRUE(game);
    Node* station = app.findAll<SpacePipe>().front()->getParent();
    const auto newPipe = [&] {
        Ref<SpacePipe> pipe = make<SpacePipe>();
        pipe->setWord({.text = "word", .picture = {}, .audio = {}});
        station->addChild(pipe, 2);
        return pipe;
    };
    // The lowest that a pipe floats, where one sent off below the line lands.
    const Ref<SpacePipe> lowest = newPipe();
    lowest->detach({0, -1000});
    app.wait(1.5f);
    const float low = lowest->getPosition().y;
    lowest->removeFromParent();
    for (const float higher : {0.f, 100.f}) {
        int met = 0;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(fmt::format("{} higher, seed {}", higher, seed));
            engine::seedRandom(seed);
            // Far along the station from its own pipes.
            const float x = 5000.f * static_cast<float>(seed);
            const std::vector<Ref<SpacePipe>> pipes{newPipe(), newPipe(), newPipe()};
            pipes[0]->detach({x, low + higher});
            pipes[1]->detach({x + 250, low + higher});
            pipes[2]->setPosition({x + 125, 0});
            pipes[2]->detach();
            app.wait(1.5f);
            const Rect sent = pipes[2]->getWorldBox();
            for (int i = 0; i < 2; ++i) {
                const Rect shared = sent.intersectedWith(pipes[i]->getWorldBox());
                if (!shared.size.isEmpty()) ++met;
            }
            for (const Ref<SpacePipe>& pipe : pipes) pipe->removeFromParent();
        }
        EXPECT_EQ(met, 0) << "of 20 sent off, with the others " << higher << " higher";
    }
    game->onClosedGame(false);
}

class SpaceStationGameTest : public testing::Test, protected gametest::GameSession {
protected:
    TWGameBase* show(const std::string& config) { return showGame(305, config, {"s", "a", "b", "c", "d"}); }

    std::vector<SpacePipeSlot*> slots() { return app.findAll<SpacePipeSlot>(); }
};

TEST_F(SpaceStationGameTest, EachSentenceIsMendedByDragsAndReadOnTheScreenAndAWrongSlotSendsThePipeAway) {
    TWGameBase* game = show(R"({"games": [
        {"sentence": "s", "words": [{"word": "a", "isDetach": true}, {"word": "b"}, {"word": "c", "isDetach": true}]},
        {"sentence": "s", "words": [{"word": "d"}, {"word": "b", "isDetach": true}, {"word": "a", "isDetach": true},
                                    {"word": "c", "isDetach": true}]}]})");
    ASSERT_TRUE(game);
    const Rect window({}, visibleSize());
    std::size_t mostBars = 0;
    bool barOnScreen = false;
    app.setStepObserver([&] {
        const auto bars = app.findAll<SentenceGroup>();
        mostBars = std::max(mostBars, bars.size());
        for (const SentenceGroup* bar : bars) barOnScreen = barOnScreen || window.contains(bar->getWorldPosition());
    });

    bool triedWrong = false;
    int drops = 0;
    while (!game->isClosed()) {
        ASSERT_TRUE(app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60)) << drops;
        if (game->isClosed()) break;
        if (!triedWrong) {
            // A pipe dropped on a slot that it does not fit floats off again, and the slot stays open.
            triedWrong = true;
            for (SpacePipe* pipe : app.findAll<SpacePipe>()) {
                if (!pipe->isDraggable()) continue;
                for (SpacePipeSlot* slot : slots()) {
                    if (station::fitsSlot(slot->getWord(), pipe->getWord())) continue;
                    const std::size_t open = slots().size();
                    app.drag(pipe->getWorldPosition(), slot->getWorldPosition());
                    app.step(2);
                    EXPECT_EQ(heard("sounds/spacestation/wrong.mp3"), 1);
                    EXPECT_EQ(slots().size(), open);
                    EXPECT_FALSE(pipe->isAttached());
                    break;
                }
                break;
            }
            continue;
        }
        const Move move = *game->nextMove();
        app.drag(move.from, move.to);
        app.step(2);
        ++drops;
    }
    EXPECT_TRUE(triedWrong);
    EXPECT_EQ(drops, 5);
    EXPECT_EQ(heard("sounds/spacestation/correct.mp3"), 5);
    EXPECT_TRUE(barOnScreen);
    EXPECT_EQ(mostBars, 1u);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(SpaceStationGameTest, AFixedPipeSpeaksButStaysAndAPipeLetGoAwayFromTheSlotsStaysOrFloatsOff) {
    TWGameBase* game = show(R"({"games": [{"sentence": "s", "words": [{"word": "a"}, {"word": "b", "isDetach": true},
        {"word": "c", "isDetach": true}]}]})");
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    SpacePipe* fixed = nullptr;
    SpacePipe* floating = nullptr;
    for (SpacePipe* pipe : app.findAll<SpacePipe>()) (pipe->isAttached() ? fixed : floating) = pipe;
    ASSERT_TRUE(fixed && floating);

    const Vec2 home = fixed->getWorldPosition();
    app.drag(home, home + Vec2{0, 250});
    app.step(2);
    EXPECT_EQ(fixed->getWorldPosition(), home);
    EXPECT_GE(heard("sounds/spacestation/interact.mp3"), 1);

    // Far from the line it stays where it was let go, but near the line and away from the slots it floats off.
    const Size window = visibleSize();
    app.drag(floating->getWorldPosition(), {window.width / 2, window.height / 2 + 250});
    app.step(2);
    EXPECT_NEAR(floating->getWorldPosition().y, window.height / 2 + 250, 30);
    const long detaches = heard("sounds/spacestation/disconnect.mp3");
    app.drag(floating->getWorldPosition(), {window.width - 160, window.height / 2 + 40});
    app.step(2);
    EXPECT_EQ(heard("sounds/spacestation/disconnect.mp3"), detaches + 1);
    game->onClosedGame(false);
}

}  // namespace
