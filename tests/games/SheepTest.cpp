// The sheep and the wolves: a word's line of sheep with parts missing, and the animals that carry them.
#include <gmock/gmock.h>

#include <map>

#include <fmt/format.h>
#include "core/kqhelper/Language.h"
#include "data/DataPaths.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/media/AnimationObject.h"
#include "games/factory/GameFactory.h"
#include "games/framework/Sounds.h"
#include "games/phonics/sheep/SheepVsWolves.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ResHelper.h"
#include "tools/play/Player.h"

using namespace engine;
using namespace commongames;
using namespace sheepvswolves;
using testing::ElementsAre;

namespace {

// Gives every part the same correct flag and derives its audio from its text, so "a_e" gets
// "a_e.mp3". A test that needs one right answer among wrong ones sets that flag itself afterwards.
std::vector<PHONIC_INFO> partsOf(const std::vector<std::string>& texts, bool correct = false) {
    std::vector<PHONIC_INFO> parts;
    for (const std::string& text : texts) parts.push_back({text, text + ".mp3", correct});
    return parts;
}

// Keeps the texts in order and drops audio and flags, so an expectation can name the parts alone.
std::vector<std::string> textsOf(const std::vector<PHONIC_INFO>& parts) {
    std::vector<std::string> texts;
    for (const PHONIC_INFO& part : parts) texts.push_back(part.text);
    return texts;
}

TEST(SheepVsWolves, ARightAnswerThatIsOneOfTheWordsPartsMarksItMissingAndEachPartFillsItsLetters) {
    std::vector<PHONIC_INFO> answers = partsOf({"a", "e", "o"});
    // With "a" right and also one of the parts c, a, t, the word has a place to fill. "e" and "o"
    // stay wrong.
    answers[0].is_correct = true;
    const GAME_INFO cat = SheepVsWolves::makeWord({"cat", "cat.mp3", ""}, partsOf({"c", "a", "t"}), answers);
    EXPECT_EQ(cat.text, "cat");
    // The right answer has moved into the word as its missing part, so what remains here is the
    // wrong answers.
    EXPECT_THAT(textsOf(cat.answers), ElementsAre("e", "o"));
    EXPECT_FALSE(cat.phonics[0].is_correct);
    // Among a word's phonics, is_correct marks the place that is missing, not an answer to be
    // judged.
    EXPECT_TRUE(cat.phonics[1].is_correct);
    // Positions are letter indexes in the word, counted from 0: c fills 0, a fills 1 and t fills
    // 2.
    EXPECT_THAT(cat.sync_texts, ElementsAre(testing::Field(&SYNC_TEXT_INFO::positions, ElementsAre(0)),
                                            testing::Field(&SYNC_TEXT_INFO::positions, ElementsAre(1)),
                                            testing::Field(&SYNC_TEXT_INFO::positions, ElementsAre(2))));

    // A right answer that is none of the parts stays on offer; a split part fills the letters round the next one.
    const GAME_INFO cake =
        SheepVsWolves::makeWord({"cake", "cake.mp3", ""}, partsOf({"c", "a_e", "k"}), partsOf({"o"}, true));
    // The text is the parts joined as they are written, c + a_e + k, and not the word "cake" that
    // was passed in.
    EXPECT_EQ(cake.text, "ca_ek");
    EXPECT_THAT(textsOf(cake.answers), ElementsAre("o"));
    EXPECT_TRUE(std::ranges::none_of(cake.phonics, &PHONIC_INFO::is_correct));
    // "a_e" takes letter 1, leaves letter 2 for the part that follows, and takes letter 3. The
    // order of the parts therefore differs from the order of the letters.
    EXPECT_THAT(cake.sync_texts[1].positions, ElementsAre(1, 3));
    EXPECT_THAT(cake.sync_texts[2].positions, ElementsAre(2));

    // A part split round nothing, at the end of its word, leaves a letter unfilled: such a word still plays, and
    // the letter that the part would put beyond the word's end is left out.
    const GAME_INFO cae = SheepVsWolves::makeWord({"cae", "", ""}, partsOf({"c", "a_e"}), partsOf({"c"}, true));
    // "c" takes 0 and "a" takes 1. The "e" skips one letter for a following part and would land on
    // 3, but "cae" ends at 2, so just 1 is kept and letter 2 belongs to no part.
    EXPECT_THAT(cae.sync_texts, ElementsAre(testing::Field(&SYNC_TEXT_INFO::positions, ElementsAre(0)),
                                            testing::Field(&SYNC_TEXT_INFO::positions, ElementsAre(1))));
}

// lineParts turns the parts of a word into the sheep that stand in line, left to right by letter.
// The right answer "c" keeps "a_e" present here, so it is the split case that is tested.
TEST(SheepVsWolves, ASplitPartStandsAsTwoSheepRoundTheNextUnlessItIsMissing) {
    const GAME_INFO cake = SheepVsWolves::makeWord({"cake", "", ""}, partsOf({"c", "a_e", "k"}), partsOf({"c"}, true));
    std::vector<std::pair<std::string, std::vector<int>>> line;
    // Text and positions are paired up so that one expectation covers both the order of the sheep
    // and the letters they stand for.
    for (const LINE_PART& part : SheepVsWolves::lineParts(cake)) line.emplace_back(part.info.text, part.positions);
    EXPECT_THAT(line, ElementsAre(std::pair{"c", std::vector{0}}, std::pair{"a", std::vector{1}},
                                  std::pair{"k", std::vector{2}}, std::pair{"e", std::vector{3}}));
    // The second half of a split part, the "e" at index 3, has no voice of its own.
    EXPECT_TRUE(SheepVsWolves::lineParts(cake)[3].info.audio.empty());

    const GAME_INFO missing =
        SheepVsWolves::makeWord({"cake", "", ""}, partsOf({"c", "a_e", "k"}), partsOf({"a_e"}, true));
    // When "a_e" is itself the missing part it stays one place, to be filled by one animal: c, a_e
    // and k make 3 instead of 4.
    EXPECT_EQ(SheepVsWolves::lineParts(missing).size(), 3);
}

// The edge cases matter for split parts: a leading or doubled delimiter gives an empty piece, a
// trailing one gives none, an empty string gives no pieces, and a string without the delimiter
// comes back whole.
TEST(SheepVsWolves, AStringSplitsIntoThePiecesBetweenItsDelimiters) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a_e", {"a", "e"}}, {"_e", {"", "e"}}, {"a_", {"a"}}, {"a__e", {"a", "", "e"}}, {"", {}}, {"ae", {"ae"}}};
    for (const auto& [text, pieces] : cases) EXPECT_EQ(SheepVsWolves::splitString(text, '_'), pieces) << text;
}

// Fixture that runs the real game in a play session. It gathers the course's activities of this
// game, records the sounds started and the completion reports, and gives the tests two ways to
// show a game: from a course activity or from a setup built by hand.
class SheepGame : public testing::Test {
protected:
    // Serves both to pick the game's activities out of the course and to name its folder,
    // "game_315/".
    static constexpr int sheep = 315;

    SheepGame() {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.isGame() && entry.activity.getActivity().game_id == sheep) {
                play::installFiles(entry);
                activities.push_back(entry);
            }
        }
        // Creating the course's activity unpacks the archive.
        if (!activities.empty()) createGame(activities.front().activity)->onClosedGame(false);
        // Sounds are logged when they start, by file path. The log says nothing of how long a
        // sound lasts or whether it is still playing.
        events::on(ear, audio::startedEvent, [this](const Value& file) { sounds.push_back(file.asString()); });
    }

    // Takes a function that makes the game, not a finished game, so that the old stage is cleared
    // before the new game is created. On a refusal it records a failure and returns null, which
    // callers must check before they go on.
    TWGameBase* show(const std::function<TWGameBase*()>& make) {
        app.clearStage();
        const Ref<TWGameBase> game(make());
        if (!game) {
            ADD_FAILURE() << "the game was refused";
            return nullptr;
        }
        // Cleared after the game is made and before it is shown, so counts in a test begin with
        // this game even when several are shown in a row.
        sounds.clear();
        reports.clear();
        // Every call is appended, so an expectation of ElementsAre(true) also proves that the game
        // reported once and not twice.
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        return app.show(game.get());
    }

    /// A word or a part of one, with its phonic parts, each with a voice.
    static void addItem(GameSetup& setup, const std::string& name, const std::vector<std::string>& parts) {
        // The same speaker picture stands for every item. The tests tell items apart by name,
        // which goes into both the id and the "name_1" property.
        setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
        setup.images.back()->id = name;
        setup.images.back()->addProperty("name_1", name);
        // Each phonic part becomes one voice of the "name_p" property. With an empty list the
        // property is still added, but holds no voices, as for answers that are not split any
        // further.
        math::resource::Property phonics{math::resource::Property::Kind::Phonic, "name_p", {name, {}, {}}, 0};
        for (const std::string& part : parts) {
            phonics.text.voices.push_back({math::resource::builtInVoiceId, part, {}, {""}});
        }
        // The first property set must exist by now, since front() on an empty list is undefined.
        setup.images.back()->propertySets.front().properties.push_back(phonics);
    }

    /// "eleven", whose two "e" are both right answers, beside a wrong "o".
    static GameSetup elevenOfTwoEs() {
        // The answers name "e" twice while a single item "e" is added below, so both right answers
        // share that item. "o" has no is_correct and serves as the wrong one.
        GameSetup setup{
            Json::fromText(R"({"data": [{"text": "eleven", "answer": [{"item": {"text": "e", "is_correct": true}},
            {"item": {"text": "e", "is_correct": true}}, {"item": {"text": "o"}}]}]})"),
            {}};
        addItem(setup, "eleven", {"e", "l", "e", "v", "e", "n"});
        addItem(setup, "e", {});
        addItem(setup, "o", {});
        return setup;
    }

    // Builds the game from a hand-made setup but with the files of the extracted game folder,
    // which the fixture's constructor has had unpacked from the course.
    TWGameBase* show(const GameSetup& setup) {
        return show([&] { return createGame(sheep, fmt::format("{}game_{}/", kq::paths::extracted(), sheep), setup); });
    }

    /// Taps what the game asks for until it ends, and counts the taps.
    int playToEnd(TWGameBase* game) {
        // Counts just the taps made in this function. Taps that a test made beforehand are not
        // included.
        int taps = 0;
        while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 60)) {
            // The wait also ends when the game closes, and then there is no move to tap, so the
            // move is asked for again here.
            if (const auto move = game->nextMove()) {
                app.tap(move->from);
                ++taps;
            }
            // Lets the game take in the tap before it is asked for its next move.
            app.step(3);
        }
        return taps;
    }

    // Compares whole paths, so a sound counts only under its exact file name.
    long count(std::string_view file) const { return std::ranges::count(sounds, file); }

    // Declared first, so the session is built before the other members and destroyed after them.
    play::Session app;
    const Owner ear;
    std::vector<play::CourseEntry> activities;
    std::vector<std::string> sounds;
    std::vector<bool> reports;
};

TEST_F(SheepGame, EachActivityIsPlayedByTouchesToItsEndWithAWolfKickedBackOnTheWay) {
    ASSERT_EQ(activities.size(), 2);
    // Every missing part of the course's words: i, t, n, f, i_e; s, ar, qu, are, ir, le, o, a.
    const int missingParts[] = {5, 8};
    for (std::size_t i = 0; i < activities.size(); ++i) {
        TWGameBase* game = show([&] { return createGame(activities[i].activity); });
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
        const auto animals = app.findAll<SheepVsWolves_Item>();
        // The animals play only sequences that their animation holds, and a hop lasts as long as the label's bounce.
        for (const std::string_view name : SheepVsWolves_Item::characterSequences) {
            EXPECT_TRUE(animals.front()->getCharacter()->getAnimationObject()->hasSequence(name)) << name;
        }
        const AnimationObject& character = *animals.front()->getCharacter()->getAnimationObject();
        const AnimationSequence jump = character.getSequences().find("jump")->second;
        // Frames divided by frames per second give the length of the hop in seconds. It must agree
        // with jumpSeconds to within 0.05, or the label would land before or after its animal.
        EXPECT_NEAR(static_cast<float>(jump.end - jump.start) / static_cast<float>(character.getFps()),
                    SheepVsWolves_Item::jumpSeconds, 0.05f);

        // Looks for a tappable answer animal that is not the one the game asks for, so that
        // tapping it is a mistake.
        SheepVsWolves_Item* wolf = nullptr;
        for (SheepVsWolves_Item* animal : animals) {
            if (animal->getSheepType() == SheepVsWolvesType::ANSWER_SHEEP && animal->isClickEnabled() &&
                animal->getWorldPosition() != game->nextMove()->from) {
                wolf = animal;
            }
        }
        ASSERT_NE(wolf, nullptr);
        // Remembered before the tap, because the animal must end up exactly where it began.
        const Vec2 stood = wolf->getPosition();
        app.tap(wolf->getTouchArea());
        ASSERT_TRUE(app.waitUntil([wolf] { return wolf->isClickEnabled(); }, 10));
        // The position is read after the animal takes touches again and 30 more steps have run, so
        // a leftover movement would show as a difference.
        app.step(30);
        EXPECT_EQ(wolf->getPosition(), stood);
        EXPECT_EQ(count("sounds/sheepvswolves/sheep_wrong.mp3"), 1);

        // One tap fills one missing part. The mistaken tap above was made outside playToEnd and
        // does not add to the number.
        EXPECT_EQ(playToEnd(game), missingParts[i]);
        EXPECT_EQ(count("sounds/sheepvswolves/sheep_correct.mp3"), missingParts[i]);
        // The letters merge once a word, not once a part: the first activity has 5 missing parts,
        // yet 4 merges.
        EXPECT_EQ(count("sounds/sheepvswolves/sheep_text_merge.mp3"), 4);
        EXPECT_THAT(reports, ElementsAre(true));
    }
}

TEST_F(SheepGame, WolvesBarkInTheOneChannelOfEffectsWhereEachBarkCutsTheOneBefore) {
    ASSERT_FALSE(activities.empty());
    ASSERT_NE(show([this] { return createGame(activities.front().activity); }), nullptr);
    // Matches part of the path, so any file with "sheep_bark" in its name is counted.
    const auto barks = [this] {
        return std::ranges::count_if(
            sounds, [](std::string_view file) { return file.find("sheep_bark") != std::string_view::npos; });
    };
    const Ref<SheepVsWolves_Item> first =
        make<SheepVsWolves_Item>(PHONIC_INFO{"a", "", false}, SheepVsWolvesType::ANSWER_SHEEP);
    const Ref<SheepVsWolves_Item> second =
        make<SheepVsWolves_Item>(PHONIC_INFO{"b", "", false}, SheepVsWolvesType::ANSWER_SHEEP);
    first->playSheepSequence("bark");
    // Taken while the first bark sounds, so it includes that bark and whatever else the game is
    // playing.
    const int playing = audio::activeCount();
    second->playSheepSequence("bark");
    EXPECT_EQ(barks(), 2);
    // Two barks were started, yet the number of active sounds has not grown: the second replaced
    // the first. No step runs in between, so no other sound can blur the comparison.
    EXPECT_EQ(audio::activeCount(), playing);
}

TEST_F(SheepGame, TwoAnimalsWithOnePartRunToTwoPlacesThoughTheSecondSetsOffBeforeTheFirstArrives) {
    TWGameBase* game = show(elevenOfTwoEs());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    app.tap(game->nextMove()->from);
    app.step(3);
    // The first runner is on its way, and the place that it runs to is taken.
    ASSERT_TRUE(game->nextMove().has_value());
    // This tap comes 3 steps after the first, while that animal still runs. If the game took the
    // first "e" place as free until arrival, both runners would head for it.
    app.tap(game->nextMove()->from);
    ASSERT_TRUE(app.waitUntil([this] { return count("sounds/sheepvswolves/sheep_text_merge.mp3") > 0; }, 60));
    // Both places of the word were filled, each by its own runner, before its letters came together.
    int line = 0;
    for (const SheepVsWolves_Item* animal : app.findAll<SheepVsWolves_Item>()) {
        if (animal->getSheepType() != SheepVsWolvesType::WORD_SHEEP) continue;
        ++line;
        // A flag still set on a sheep in the line would mean a place that nobody filled.
        EXPECT_FALSE(animal->getInfo().is_correct) << animal->getInfo().text;
    }
    // All six parts of e, l, e, v, e, n stand in the line, the two found ones included.
    EXPECT_EQ(line, 6);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 60));
    EXPECT_THAT(reports, ElementsAre(true));
    EXPECT_EQ(count("sounds/sheepvswolves/sheep_correct.mp3"), 2);
}

TEST_F(SheepGame, TheFirstTapEndsTheGuideAndItsInstructionUntilTheNextWord) {
    TWGameBase* game = show(elevenOfTwoEs());
    ASSERT_NE(game, nullptr);
    // Said as the word starts, and again by the guide.
    ASSERT_TRUE(app.waitUntil([this] { return count("sounds/sheepvswolves/complete_the_word.mp3") == 2; }, 60));
    app.tap(game->nextMove()->from);
    app.step(3);
    // Drops the two instructions already heard, so the count below covers just the time after the
    // tap.
    sounds.clear();
    // One place is still missing, and the child waits.
    app.wait(40);
    // Makes sure the game is still waiting for the second "e". Without this, silence could simply
    // mean that the word was over.
    ASSERT_TRUE(game->nextMove().has_value());
    EXPECT_EQ(count("sounds/sheepvswolves/complete_the_word.mp3"), 0);
}

TEST_F(SheepGame, TheNextWordComesOnAsTheWholeWordStillPulsesAndItsLettersFlyAt100AndStandAt120) {
    // Two words with one missing part each: one tap completes "at", and then the change to "it"
    // can be timed.
    GameSetup setup{Json::fromText(R"({"data": [
        {"text": "at", "answer": [{"item": {"text": "a", "is_correct": true}}, {"item": {"text": "o"}}]},
        {"text": "it", "answer": [{"item": {"text": "i", "is_correct": true}}, {"item": {"text": "o"}}]}]})"),
                    {}};
    addItem(setup, "at", {"a", "t"});
    addItem(setup, "it", {"i", "t"});
    addItem(setup, "a", {});
    addItem(setup, "i", {});
    addItem(setup, "o", {});
    TWGameBase* game = show(setup);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    app.tap(game->nextMove()->from);
    // The letters fly together and stand as the word.
    ASSERT_TRUE(app.waitUntil([this] { return count("sounds/sheepvswolves/sheep_text_merge.mp3") > 0; }, 30));
    // The moment the merge was noticed, from which the delay to the next word is measured.
    const double merged = stage::time();
    std::vector<float> sizes;
    for (const Label* label : app.findAll<Label>()) {
        if (label->getZ() == 10001 && label->isVisibleInTree()) sizes.push_back(label->getFontSize());
    }
    // Letters in flight at 100 and letters of the standing word at 120 are both visible at this
    // moment.
    EXPECT_THAT(sizes, testing::Contains(100.f));
    EXPECT_THAT(sizes, testing::Contains(120.f));
    // The reading starts 0.25 s after the merge is heard; the whole word lights 0.25 + 0.65 s a part later, and the
    // next word comes 0.8 s after that.
    ASSERT_TRUE(app.waitUntil([this] { return count("sounds/sheepvswolves/sheep_board_out.mp3") > 0; }, 30));
    // "at" has two parts, so 0.25 + 0.25 + 1.3 + 0.8 gives 2.6 seconds from the merge to the board
    // going out, with 0.1 to spare either way.
    EXPECT_NEAR(stage::time() - merged, 0.25 + 0.25 + 0.65 * 2 + 0.8, 0.1);
}

TEST_F(SheepGame, TheLettersOfEachWordOfTheCourseStandSideBySideAsTheWordIsRead) {
    ASSERT_EQ(activities.size(), 2);
    // Both display languages are tried, and each plays every activity from start to end.
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        for (const play::CourseEntry& entry : activities) {
            SCOPED_TRACE(entry.name());
            TWGameBase* game = show([&] { return createGame(entry.activity); });
            ASSERT_NE(game, nullptr);
            // The letters of the row that have landed, by the word that they spell, looked at on every frame.
            std::map<std::string, std::vector<Rect>> rows;
            const auto look = [&] {
                std::vector<const Label*> row;
                for (const Label* label : app.findAll<Label>()) {
                    // Size 120 and full opacity leave out letters that are still flying or fading.
                    if (label->getZ() == 10001 && label->getFontSize() == 120 && label->getOpacity() == 255 &&
                        label->isVisibleInTree())
                        row.push_back(label);
                }
                // Labels are found in no promised order. Sorted by x, their texts spell the word
                // and neighbours in the list are neighbours on screen.
                std::ranges::sort(row, {}, [](const Label* label) { return label->getWorldPosition().x; });
                std::string word;
                std::vector<Rect> boxes;
                for (const Label* label : row) {
                    word += label->getText();
                    boxes.push_back(label->getWorldBox());
                }
                // A later frame overwrites the boxes of the same word, so the last look at it is
                // what gets checked. Frames without landed letters add nothing.
                if (!word.empty()) rows[word] = boxes;
            };
            while (!game->isClosed() && app.waitUntil(
                                            [&] {
                                                // Looking inside the wait's condition samples the
                                                // row while time passes, not just when a tap is due.
                                                look();
                                                return game->nextMove() || game->isClosed();
                                            },
                                            60)) {
                if (const auto move = game->nextMove()) app.tap(move->from);
                app.step();
            }
            EXPECT_THAT(reports, ElementsAre(true));
            // At least four, not exactly four, because a row caught before all its letters have
            // landed is stored under its own shorter spelling.
            EXPECT_GE(rows.size(), 4u);
            for (const auto& [word, boxes] : rows) {
                for (std::size_t k = 0; k < boxes.size(); ++k) {
                    EXPECT_GE(boxes[k].minX(), 0) << word;
                    EXPECT_LE(boxes[k].maxX(), visibleSize().width) << word;
                    // Each letter begins where the one before it ends.
                    if (k > 0) {
                        // Half a unit of overlap is allowed for rounding. Gaps are not limited by
                        // this check.
                        EXPECT_GE(boxes[k].minX() + 0.5f, boxes[k - 1].maxX()) << word << " at " << k;
                    }
                }
            }
        }
    }
    // The override is set through a free function and not on the fixture, so it is lifted here.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

TEST_F(SheepGame, TheWalkingIsHeardUntilTheFirstSheepStandsInItsPlace) {
    ASSERT_FALSE(activities.empty());
    ASSERT_NE(show([this] { return createGame(activities.front().activity); }), nullptr);
    // A loop reports its start but not its end in the sounds log, so the walking is followed
    // through its LoopedSound node: once that is gone, the walking has stopped.
    const auto walking = [this] {
        return std::ranges::any_of(app.findAll<LoopedSound>(), [](const LoopedSound* sound) {
            return sound->getFile() == "sounds/sheepvswolves/sheep_walk.mp3";
        });
    };
    ASSERT_TRUE(app.waitUntil(walking, 30));
    ASSERT_TRUE(app.waitUntil([&] { return !walking(); }, 10));
    // The walking has to stop before the door closes, not because of it.
    EXPECT_EQ(count("sounds/sheepvswolves/sheep_door_close.mp3"), 0);
    // A sheep of the word at z 50 counts as standing in its place.
    const auto standing = std::ranges::count_if(app.findAll<SheepVsWolves_Item>(), [](const SheepVsWolves_Item* sheep) {
        return sheep->getSheepType() == SheepVsWolvesType::WORD_SHEEP && sheep->getZ() == 50;
    });
    EXPECT_GE(standing, 1);
}

TEST_F(SheepGame, TheFarmFadesOutAndInAgainAndThenCallsBack) {
    ASSERT_FALSE(activities.empty());
    auto* game = static_cast<SheepVsWolves*>(show([this] { return createGame(activities.front().activity); }));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    // The fade covers four nodes that share the name "farm", and all of them must change together.
    const auto farm = app.findAll([](Node& node) { return node.getName() == "farm"; });
    ASSERT_EQ(farm.size(), 4u);
    for (const Node* part : farm) EXPECT_EQ(part->getOpacity(), 255);

    int called = 0;
    game->hideFarm(0.5f, [&called] { ++called; });
    // 0.4 of a 0.5 fade: the callback must not come early. The next 0.2 brings the total to 0.6,
    // just past the end.
    app.wait(0.4f);
    EXPECT_EQ(called, 0);
    app.wait(0.2f);
    EXPECT_EQ(called, 1);
    for (const Node* part : farm) EXPECT_EQ(part->getOpacity(), 0);
    // Uses the same counter, so 2 means that each fade called back once.
    game->showFarm(0.5f, [&called] { ++called; });
    app.wait(0.6f);
    EXPECT_EQ(called, 2);
    for (const Node* part : farm) EXPECT_EQ(part->getOpacity(), 255);
}

TEST_F(SheepGame, ARightPartOfTheOtherHalfTappedOnThisSideCountsForItsOwnHalf) {
    // The second right "c" is on offer on the left too, while the left half still misses its "b".
    GameSetup setup{Json::fromText(R"({"data": [{"text": "abcd", "answer": [{"item": {"text": "b", "is_correct": true}},
        {"item": {"text": "c", "is_correct": true}}, {"item": {"text": "c", "is_correct": true}}, {"item": {"text": "x"}}]}]})"),
                    {}};
    addItem(setup, "abcd", {"a", "b", "c", "d"});
    for (const char* part : {"b", "c", "x"}) addItem(setup, part, {});
    TWGameBase* game = show(setup);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    SheepVsWolves_Item* other = nullptr;
    for (SheepVsWolves_Item* animal : app.findAll<SheepVsWolves_Item>()) {
        // Picks a "c" that can be tapped now, although the game's next move is still the "b" of
        // the left half.
        if (animal->getInfo().text == "c" && animal->isClickEnabled()) other = animal;
    }
    ASSERT_NE(other, nullptr);
    app.tap(other->getTouchArea());
    app.step(3);
    playToEnd(game);
    // One place for "b" and one for "c" make two, although the answers list "c" twice. The spare
    // right answer has no place to fill.
    EXPECT_EQ(count("sounds/sheepvswolves/sheep_correct.mp3"), 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(SheepGame, ALineOfSixPartsStandsWholeInTheWindowWhicheverSideIsInPlay) {
    GameSetup setup{Json::fromText(R"({"data": [{"text": "sum", "answer": [{"item": {"text": "13", "is_correct": true}},
        {"item": {"text": "5", "is_correct": true}}, {"item": {"text": "12"}}, {"item": {"text": "4"}}]}]})"),
                    {}};
    // The missing parts are the first and the last of six, so the two halves of the line come into
    // play one after the other.
    addItem(setup, "sum", {"13", "+", "2", "=", "1", "5"});
    for (const char* answer : {"13", "5", "12", "4"}) addItem(setup, answer, {});
    TWGameBase* game = show(setup);
    ASSERT_NE(game, nullptr);
    const Rect window({}, visibleSize());
    int sides = 0;
    while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 60)) {
        const auto move = game->nextMove();
        // The wait may have ended because the game closed, and then there is nothing left to look
        // at.
        if (!move) break;
        // Once the farm has panned to the side in play.
        ASSERT_TRUE(app.waitUntil(
            [&] { return app.findAll<SheepVsWolves_Item>().front()->getParent()->getActionCount() == 0; }, 5));
        // Sheep of both halves are checked on each side, so the half that is not in play must stay
        // inside the window as well. Answer animals are passed over.
        for (const SheepVsWolves_Item* sheep : app.findAll<SheepVsWolves_Item>()) {
            if (sheep->getSheepType() != SheepVsWolvesType::WORD_SHEEP) continue;
            const Label* label = sheep->getLableInfo();
            EXPECT_TRUE(window.contains(sheep->getWorldBox())) << label->getText() << " on side " << sides;
            EXPECT_TRUE(window.contains(label->getWorldBox())) << label->getText() << " on side " << sides;
        }
        // Counted once for each move. With one missing part in each half, that makes 2 for the
        // whole game.
        ++sides;
        app.tap(move->from);
        app.step(3);
    }
    EXPECT_EQ(sides, 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(SheepGame, AWordWithNothingToFindIsPassedOverAndOnlyAListOfSuchWordsIsRefused) {
    // "ten" offers no right answer among its parts, "six" has no parts at all; only "one" has a part to find.
    const std::string none =
        R"({"text": "ten", "answer": [{"item": {"text": "x", "is_correct": true}}, {"item": {"text": "o"}}]},
        {"text": "six", "answer": [{"item": {"text": "o"}}]})";
    // The playable word comes last, so the game has to pass over two words before it finds one to
    // play. Braces are doubled because fmt reads single ones as placeholders.
    GameSetup setup{Json::fromText(fmt::format(R"({{"data": [{},
        {{"text": "one", "answer": [{{"item": {{"text": "o", "is_correct": true}}}}, {{"item": {{"text": "x"}}}}]}}]}})",
                                               none)),
                    {}};
    addItem(setup, "ten", {"t", "e", "n"});
    addItem(setup, "six", {});
    addItem(setup, "one", {"o", "n", "e"});
    for (const char* part : {"o", "x"}) addItem(setup, part, {});
    TWGameBase* game = show(setup);
    ASSERT_NE(game, nullptr);
    // One tap and one merge for three words: the other two neither ask for a part nor bring
    // letters together.
    EXPECT_EQ(playToEnd(game), 1);
    EXPECT_EQ(count("sounds/sheepvswolves/sheep_text_merge.mp3"), 1);
    EXPECT_THAT(reports, ElementsAre(true));

    // The items stay and just the list of words changes, so the refusal comes from the words
    // alone.
    setup.config = Json::fromText(fmt::format(R"({{"data": [{}]}})", none));
    // Calls createGame directly, because show would record a failure for the null that is expected
    // here.
    EXPECT_EQ(createGame(sheep, fmt::format("{}game_{}/", kq::paths::extracted(), sheep), setup), nullptr);
}

TEST_F(SheepGame, TheTitleCardSpellsTheNameLetterByLetterAndHandsOverToTheIntro) {
    ASSERT_FALSE(activities.empty());
    auto* game = static_cast<SheepVsWolves*>(show([&] { return createGame(activities.front().activity); }));
    ASSERT_NE(game, nullptr);
    game->showGameName();
    app.step(2);
    Label* title = dynamic_cast<Label*>(app.findText("SheepVsWolves"));
    ASSERT_NE(title, nullptr);
    // The first letter is coming in, the last is still to come.
    EXPECT_GT(title->getLetter(0)->getOpacity(), 0);
    // "SheepVsWolves" has 13 letters, so index 12 is the last one.
    EXPECT_EQ(title->getLetter(12)->getOpacity(), 0);
    // The two waits close in on the hand-over: no intro after 2.2, one intro after 2.4.
    app.wait(2.2f);
    EXPECT_EQ(count("sounds/sheepvswolves/sheep_intro.mp3"), 0);
    app.wait(0.2f);
    EXPECT_EQ(count("sounds/sheepvswolves/sheep_intro.mp3"), 1);
    app.wait(1);
    EXPECT_EQ(app.findText("SheepVsWolves"), nullptr);
    // The game is then played through, to show that the title card leaves it able to run and
    // report its end.
    playToEnd(game);
    EXPECT_THAT(reports, ElementsAre(true));
}

}  // namespace
