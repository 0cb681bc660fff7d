// The level and sentence games: their plans, read from the configuration, and a play of each by touches to its end.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "core/Palette.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/media/GAFWrapper.h"
#include "data/DataPaths.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/factory/GameFactory.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Overlays.h"
#include "games/framework/Sounds.h"
#include "games/level/bulldozer/GameBulldozer.h"
#include "games/level/bulldozer/GameBulldozer_Item.h"
#include "games/level/diamond/GameDiamondDig.h"
#include "games/level/diamond/GameDiamondDig_Item.h"
#include "games/level/loadtrain/GameLoadTheTrain.h"
#include "games/level/loadtrain/GameLoadTheTrain_Item.h"
#include "games/level/loadtrain/GameLoadTheTrain_Wagon.h"
#include "games/level/plugs/GamePlugInBulb2.h"
#include "games/level/plugs/GamePlugInBulb2_Item.h"
#include "games/level/rabbit/GameRabbitClassify.h"
#include "games/level/rabbit/RabbitLevels.h"
#include "games/level/train/TWGameWordTrain.h"
#include "games/level/train/TrainWords.h"
#include "games/level/typing/TWGameTyping.h"
#include "games/level/typing/TWGameTyping_ItemAnswer.h"
#include "games/level/typing/TypingWords.h"
#include "games/level/wall/TWGameBuildWall.h"
#include "games/level/wall/TWGameBuildWall_Item.h"
#include "games/level/wall/WallRows.h"
#include "games/sentence/chickens/CoopQuestions.h"
#include "games/sentence/chickens/TWChicken.h"
#include "games/sentence/chickens/TWCoop.h"
#include "games/sentence/chickens/TWGameChickensToCoop.h"
#include "games/sentence/machine/MachineQuestions.h"
#include "games/sentence/machine/TWGameWordMachine.h"
#include "games/sentence/machine/TWGameWordMachinePipe.h"
#include "games/sentence/owls/OwlSentences.h"
#include "games/sentence/owls/TWGameBuildSentence.h"
#include "games/sentence/owls/TWOwl.h"
#include "quiz/content/model/ResHelper.h"
#include "tests/games/CourseGame.h"
#include "tools/play/Course.h"
#include "tools/play/Session.h"
#include "tools/play/Solvers.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;

namespace {

/// Its items are "a" to "f".
GameSetup setupOf(const std::string& config) {
    // The config is JSON text whose ids are looked up among the six letters. An id outside them,
    // such as the "unknown" that a word train test below writes, names no item, so a test that
    // needs longer names has to add images to the setup itself.
    return gametest::setupOf(config, "abcdef");
}

// The plan is read once and dealt afresh 30 times for each word, since a single deal could miss a
// repeat by luck. For the word a, the distractors a, c, c, b leave b and c beside it, so each hand
// has to be a, b and c in some order; a second a or a second c would fail.
TEST(TypingWords, EverySetOfCardsHoldsTheWordOnceBesideTwoOthersThatDiffer) {
    // The distractors repeat the word, and one another.
    const typing::Plan plan =
        typing::readPlan(setupOf(R"({"list_item": ["a", "b"], "list_distracting": ["a", "c", "c", "b"]})"));
    for (const typing::Word& word : plan.words.all()) {
        for (int deal = 0; deal < 30; ++deal) {
            std::vector<std::string> cards = typing::dealCards(word);
            EXPECT_EQ(std::ranges::count(cards, word.item.text), 1);
            // Sorting brings equal cards side by side, which is what adjacent_find needs to notice
            // a pair that was dealt apart. The count of the word above does not depend on the
            // order, so it can come first.
            std::ranges::sort(cards);
            EXPECT_EQ(std::ranges::adjacent_find(cards), cards.end()) << testing::PrintToString(cards);
            EXPECT_EQ(cards.size(), 3u);
        }
    }
}

TEST(TypingWords, FewerWordsAreMatchedMoreOftenAndTheTapsOnAWordAreAsWrittenOrThree) {
    // Each expected pair holds the turns at the cards and then the taps on the word. One word
    // gives 5 turns, two or three words give 2, and four or five give 3. The taps follow
    // number_read_word where it is positive, so 1 and 4 stand as written, while a missing member,
    // 0 and -2 all give 3.
    const std::pair<std::string, std::pair<int, int>> cases[] = {
        {R"("list_item": ["a"])", {5, 3}},
        {R"("list_item": ["a", "b"], "number_read_word": 1)", {2, 1}},
        {R"("list_item": ["a", "b", "c"], "number_read_word": 0)", {2, 3}},
        {R"("list_item": ["a", "b", "c", "d"], "number_read_word": -2)", {3, 3}},
        {R"("list_item": ["a", "b", "c", "d", "e"], "number_read_word": 4)", {3, 4}},
    };
    for (const auto& [members, expected] : cases) {
        // The members of a case carry no braces of their own: they are spliced in after the
        // distractors, whose trailing comma makes the whole one JSON object.
        const typing::Plan plan = typing::readPlan(setupOf(R"({"list_distracting": ["x", "y"], )" + members + "}"));
        EXPECT_EQ(std::make_pair(plan.cardTurns, plan.tapsNeeded), expected) << members;
    }
}

TEST(MachineQuestions, ASentenceIsCutAtItsHashesAndItsGapIsTheFirstEmptyPieceAfterTheFirst) {
    // The cut falls at each single hash, so a pair of them leaves an empty piece between the two:
    // "A square has##corners." gives three pieces with the gap at index 1. An empty piece after
    // the last hash is dropped, which is why "2 + 3 =##" has two pieces and not three. The gap is
    // sought from index 1 on, so the empty piece that opens "##is five." is passed over, and a
    // sentence without a hash has no gap.
    const std::tuple<std::string, std::vector<std::string>, std::optional<std::size_t>> cases[] = {
        {"A square has##corners.", {"A square has", "", "corners."}, 1},
        {"2 + 3 =##", {"2 + 3 =", ""}, 1},
        {"##is five.", {"", "", "is five."}, 1},
        {"####a", {"", "", "", "", "a"}, 1},
        {"no gap", {"no gap"}, std::nullopt},
    };
    for (const auto& [text, pieces, gap] : cases) {
        EXPECT_EQ(machine::splitPieces(text), pieces) << text;
        // The gap is worked out from the expected pieces and not from the result of the split, so
        // a wrong split does not also show up as a wrong gap.
        EXPECT_EQ(machine::gapOf(pieces), gap) << text;
    }
}

TEST(MachineQuestions, TheRightWordAndAtMostTwoOthersLieOut) {
    // The right word stands last of the five on offer. A choice that simply took the first three
    // would leave it out, and the count of one below would fail.
    const machine::Question question{{"a", ""}, "", "", {"b", "c", "d", "e", "a"}, "a"};
    for (int deal = 0; deal < 20; ++deal) {
        std::vector<std::string> options = machine::chooseOptions(question);
        EXPECT_EQ(std::ranges::count(options, "a"), 1);
        std::ranges::sort(options);
        EXPECT_EQ(std::ranges::adjacent_find(options), options.end());
        EXPECT_EQ(options.size(), 3u);
    }
    // With one other word on offer, two options lie out: the choice is not padded to three.
    EXPECT_EQ(machine::chooseOptions({{"a", ""}, "", "", {"a", "b"}, "a"}).size(), 2u);
}

TEST(CoopQuestions, TheWordsAreCutIntoQuestionsOfAtMostFourAndFewerWordsHaveMoreChickens) {
    // An expected pair is the number of words in a question and the chickens for each of its
    // words. Questions are filled four words at a time, so five ids make questions of 4 and 1, and
    // six make 4 and 2. A question of two or three words has 5 chickens a word, one of four words
    // or of a single word has 3.
    const std::pair<std::string, std::vector<std::pair<std::size_t, int>>> cases[] = {
        {R"(["a", "b"])", {{2, 5}}},
        {R"(["a", "b", "c"])", {{3, 5}}},
        {R"(["a", "b", "c", "d", "e"])", {{4, 3}, {1, 3}}},
        {R"(["a", "b", "c", "d", "e", "f"])", {{4, 3}, {2, 5}}},
    };
    for (const auto& [ids, expected] : cases) {
        // The shapes keep the order of the questions, while the words of all questions are run
        // together into one string, so that the check at the end of the turn can see whether the
        // cut lost or repeated a word.
        std::vector<std::pair<std::size_t, int>> shapes;
        std::string words;
        const Rounds<chickens::Question> questions = chickens::readQuestions(setupOf(R"({"text_info": )" + ids + "}"));
        for (const chickens::Question& question : questions.all()) {
            shapes.emplace_back(question.words.size(), question.words.front().chickens);
            for (const chickens::Word& word : question.words) {
                EXPECT_EQ(word.chickens, question.words.front().chickens) << ids;
                words += word.word.text;
            }
        }
        EXPECT_EQ(shapes, expected) << ids;
        std::ranges::sort(words);
        // The words may have been shuffled between questions, hence the sort before this. The
        // expected text is cut to the length found, so six ids must give "abcdef"; a word missing
        // from the end would shorten both sides and is caught by the shapes instead.
        EXPECT_EQ(words, std::string("abcdef").substr(0, words.size())) << ids;
    }
}

TEST(CoopQuestions, AWordThatNamesANumberIsCarriedByThatManyChickens) {
    // A single digit counts, and so does a number's name in English or Vietnamese, with "Three"
    // showing that a capital does no harm. Zero is a number of its own and not the lack of one.
    // "ten", "12", "-1", "7a" and the empty text give no number, so such a word falls back on the
    // count that its question's size sets.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"seven", 7},
        {"Three", 3},
        {"bảy", 7},
        {"7", 7},
        {"0", 0},
        {"zero", 0},
        {"không", 0},
        {"nine", 9},
        {"ten", std::nullopt},
        {"12", std::nullopt},
        {"-1", std::nullopt},
        {"7a", std::nullopt},
        {"cube", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [word, number] : cases) EXPECT_EQ(chickens::numberOf(word), number) << word;

    // Items named by their ids, "text_info" listing them all.
    const auto setupOfWords = [](const std::vector<std::string>& names) {
        // The braces are doubled because fmt reads single ones as fields. The separator closes one
        // id's quotes and opens the next one's, so the names two and 7 become the list "two", "7"
        // inside the brackets.
        GameSetup setup{Json::fromText(fmt::format(R"({{"text_info": ["{}"]}})", fmt::join(names, R"(", ")"))), {}};
        for (const std::string& name : names) {
            // Any picture does here, since nothing looks at it. What matters are the two lines
            // that follow: the id, by which text_info finds the item, and name_1, which becomes
            // the word's text.
            setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
            setup.images.back()->id = name;
            setup.images.back()->addProperty("name_1", name);
        }
        return setup;
    };
    std::map<std::string, int> carried;
    const Rounds<chickens::Question> questions = chickens::readQuestions(setupOfWords({"two", "cube", "7"}));
    for (const chickens::Word& word : questions.current().words) carried[word.word.text] = word.chickens;
    // Three words would have 5 chickens each by the size of their question. That count stays for
    // cube, which names no number, while two and 7 are carried by 2 and 7. The map makes the check
    // independent of the order in which the words were dealt.
    EXPECT_EQ(carried, (std::map<std::string, int>{{"two", 2}, {"cube", 5}, {"7", 7}}));
    // A yard whose words all name zero would have no chicken to end it.
    EXPECT_THROW(chickens::readQuestions(setupOfWords({"0", "zero"})), math::SetupError);
}

TEST(OwlSentences, TheSlotsAreAnyOrderButTheSentencesOwnAndALoneOwlKeepsItsPlace) {
    // Every count from one to six owls is dealt 60 times. A deal is a permutation of the places 0
    // to count - 1, which the comparison after the sort proves: a slot used twice or left out
    // would not sort into the plain sequence.
    for (std::size_t count = 1; count <= 6; ++count) {
        bool someAtHome = false;
        for (int deal = 0; deal < 60; ++deal) {
            std::vector<std::size_t> slots = owls::dealSlots(count);
            std::vector<std::size_t> own(count);
            std::iota(own.begin(), own.end(), 0);
            // One owl has no other order to take, so the rule that the deal differs from the
            // sentence's own holds from two owls on.
            if (count > 1) {
                EXPECT_NE(slots, own) << count;
            }
            // This has to be read before the sort below, which puts every index into its own place
            // and would make the answer true for any deal.
            for (std::size_t i = 0; i < count; ++i) someAtHome |= slots[i] == i;
            std::ranges::sort(slots);
            EXPECT_EQ(slots, own);
        }
        // Not always one cycle through all the places: an owl may land under its own place.
        if (count != 2) {
            // Two owls are left out because the one order that differs from their own swaps them,
            // and then neither is at home. A single owl is at home in each deal, and from three on
            // a single owl at home in 60 deals is enough.
            EXPECT_TRUE(someAtHome) << count;
        }
    }
}

TEST(OwlSentences, AWordThatJumpsDownSendsEveryOwlOfItDownOnce) {
    const owls::Plan plan =
        owls::readPlan(setupOf(R"({"sentence": [{"text": [{"item": "a"}, {"item": "b"}, {"item": "a"},
        {"item": "c"}], "jump_down": [{"item": "c"}, {"item": "a"}, {"item": "a"}], "audio_nature": "b"}]})"));
    // In the sentence a b a c the jump list c, a, a is followed in its own order: c gives place 3,
    // the first a gives both its owls, 0 and 2, and the second a adds nothing, as those two are
    // already down.
    EXPECT_THAT(plan.sentences.current().jumpers, ElementsAre(3u, 0u, 2u));
}

TEST(OwlSentences, OnlyTheCategoryOfTheNightPlaysAtNightAndAnyOtherByDay) {
    // The category goes into the config as raw JSON text. The fourth case is therefore the string
    // "1" and not the number, and the last is a JSON null; both are played by day, as are the
    // numbers 0 and 2.
    for (const auto& [category, night] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"2", false},
                                          std::pair{"\"1\"", false}, std::pair{"null", false}}) {
        const owls::Plan plan = owls::readPlan(setupOf(
            fmt::format(R"({{"sentence": [{{"category": {}, "text": [{{"item": "a"}}], "jump_down": [{{"item": "a"}}],
                "audio_nature": "b"}}]}})",
                        category)));
        EXPECT_EQ(plan.sentences.current().isNight, night) << category;
    }
}

TEST(WallRows, ASentenceIsLetteredAt65OrElse40OrElse35AndDownAPointAtATime) {
    // Widths that grow with the size by so many points a point, in a room of 984.
    const std::tuple<float, float> cases[] = {{15, 65}, {20, 40}, {26, 35}, {30, 32}, {100, 24}};
    for (const auto& [perPoint, size] : cases) {
        // The sizes 65, 40 and 35 are tried in turn, and after them one point less at a time down
        // to the floor of 24. At 20 wide a point, 65 needs 1300 and 40 needs 800, so 40 is taken.
        // At 30, even 35 needs 1050, 33 needs 990, and 32 with 960 is the first to fit. At 100
        // nothing fits, and the floor is returned although the sentence is then 2400 wide.
        EXPECT_EQ(wall::sentenceFontSize([&](float font) { return font * perPoint; }, 984, 24), size) << perPoint;
    }
}

TEST(WallRows, AGapJustInTheMiddleCountsAsOnTheLeftOfTheFirstRowAndOnTheRightOfTheOthers) {
    // The arguments are the row, the gap's place and the window's width, so 512 of 1024 is exactly
    // the middle. Row 0 takes 512 as left and 513 as right. The later rows ask for a place short
    // of the middle: 511 is left, 512 is not.
    EXPECT_TRUE(wall::gapOnLeft(0, 512, 1024));
    EXPECT_FALSE(wall::gapOnLeft(1, 512, 1024));
    EXPECT_FALSE(wall::gapOnLeft(3, 512, 1024));
    EXPECT_FALSE(wall::gapOnLeft(0, 513, 1024));
    EXPECT_TRUE(wall::gapOnLeft(2, 511, 1024));
}

TEST(WallRows, TheGapIsWhereTheRightWordFirstStandsAsAWordOfItsOwn) {
    // In the first case the letters "at" also stand in "cat" from index 3 and in "sat" from index
    // 7, but the first that are a word of their own start at 10. The second case shows that a
    // capital does not matter, the third that a comma after another word does no harm. In the last
    // the letters occur only inside words, so there is no gap.
    const std::tuple<std::string, std::string, std::optional<int>> cases[] = {
        {"a cat sat at the mat", "at", 10},
        {"At last, a cat", "at", 0},
        {"the cat, the hat", "hat", 13},
        {"a cat sat", "at", std::nullopt},
    };
    for (const auto& [sentence, word, from] : cases) {
        // The ids s and w lie outside the six letters that setupOf knows, so the loop below adds
        // an item for each, named by the sentence and by its right word. The wrong word a is one
        // of the ready items.
        GameSetup setup = setupOf(R"({"data": [{"text_full": "s", "text_true": "w", "text_false": "a"}]})");
        for (const auto& [id, name] : {std::pair{"s", sentence}, std::pair{"w", word}}) {
            setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
            setup.images.back()->id = id;
            setup.images.back()->addProperty("name_1", name);
        }
        // A sentence without a place for its right word cannot be built, and reading it throws
        // instead of yielding a row with no gap. Such a case has nothing more to look at.
        if (!from) {
            EXPECT_THROW(wall::readRows(setup), math::SetupError) << sentence;
            continue;
        }
        const std::vector<wall::Row> rows = wall::readRows(setup).all();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].from, *from) << sentence;
        // The end is one past the word's last letter, so "at" found at 10 gives the range 10 to
        // 12.
        EXPECT_EQ(rows[0].to, *from + static_cast<int>(word.size())) << sentence;
    }
}

TEST(RabbitLevels, ThingsOfOneNameAreKeptApartOnTheBeltWhereThatCanBeDone) {
    // Two equal things at the end of the belt have nothing behind them to change places with, so
    // one moves forward: abcc becomes acbc. Where too few others exist, a pair stays together: the
    // one b of aaab can part only one a from the rest, and aa is left as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"aabc", "abac"}, {"aabb", "abab"}, {"abcc", "acbc"}, {"aaab", "abaa"}, {"aa", "aa"},
    };
    for (const auto& [before, after] : cases) {
        std::vector<rabbit::Item> items;
        for (const char name : before) items.push_back({{}, {}}), items.back().item.text = std::string(1, name);
        rabbit::keepNamesApart(items);
        std::string order;
        for (const rabbit::Item& item : items) order += item.item.text;
        EXPECT_EQ(order, after) << before;
    }
}

TEST(RabbitLevels, ABoxNamedByAnItemShowsThatItemsNameInTheLanguageOfTheScreen) {
    for (const auto& [language, names] :
         {std::pair{kqhelper::language::English, std::vector<std::string>{"two", "three", "four"}},
          std::pair{kqhelper::language::Vietnamese, std::vector<std::string>{"hai", "ba", "bốn"}}}) {
        gametest::GameSession session;
        // The language is set before the game is made, so that the boxes are named in it from the
        // start. Each language has a session of its own, with nothing on the stage from the turn
        // before.
        kqhelper::language::overrideDisplayLangId(language);
        TWGameBase* game = session.showActivity("rabbit-how-many");
        ASSERT_TRUE(game);
        std::vector<std::string> shown;
        game->forEachInTree([&](Node& node) {
            // The cast is unchecked and relies on each node of this name being a label. A node of
            // another class that took the name boxName would have to be filtered out here first.
            if (node.getName() == "boxName") shown.push_back(static_cast<const Label&>(node).getText());
        });
        EXPECT_THAT(shown, testing::UnorderedElementsAreArray(names));
        // The override is set through a free function and does not belong to the session, so it is
        // lifted here before the next language, or the next test, meets it.
        kqhelper::language::overrideDisplayLangId(std::nullopt);
    }
}

/// The app with the course's games installed.
class LevelGames : public testing::Test {
protected:
    // Besides opening the app, this installs files for one activity of each game and starts to
    // record every sound. A fixture for another window size passes that size in; without one the
    // window is 1024 by 768.
    explicit LevelGames(Size window = {1024, 768}) : app(play::Options{.window = window}) {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            // emplace leaves an id that is already there alone and reports whether it added one.
            // So the first entry of each game id in the course is kept, and its files alone are
            // installed; a test that wants another activity of the same game installs it itself,
            // by installedEntry or as showInVietnamese does.
            if (entry.isGame() && entries.emplace(entry.activity.getActivity().game_id, entry).second) {
                play::installFiles(entry);
            }
        }
        events::on(ear, audio::startedEvent, [this](const Value& file) { sounds.push_back(file.asString()); });
    }

    // Puts a game on an empty stage and hands it back as the class asked for, or null when it is
    // of another class. The sounds of earlier games are dropped, but the reports are kept, so a
    // test that plays several games and checks each report clears them itself.
    template <class Game>
    Game* show(const Ref<TWGameBase>& game) {
        app.clearStage();
        sounds.clear();
        // The report is pushed when the game says that it is over: true when it was played to its
        // end. The tests compare the whole list with a single true, which also shows that a game
        // does not report twice.
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        return dynamic_cast<Game*>(app.show(game.get()));
    }

    /// A game of the course with a configuration of the test's own.
    TWGameBase* create(int id, const std::string& config) {
        // The course's own game of this id is made and closed first, and then the same id again
        // with the test's config and the game's extracted folder. An id that the course does not
        // have makes entries.at throw, so a test cannot run on the wrong game unnoticed.
        createGame(entries.at(id).activity)->onClosedGame(false);
        return createGame(id, fmt::format("{}game_{}/", kq::paths::extracted(), id), setupOf(config));
    }

    /// The plug game with two bulbs, of "a" and "b", once it waits for its first move, and the bulb whose plug that
    /// move drags, with the plug and its rope's knot; the bulb is null when the game never waits or no plug lies where
    /// the move starts.
    struct TwoPlugs {
        TWGameBase* game;
        Move move;
        GamePlugInBulb2_Item* bulb = nullptr;
        DraggablePiece* plug = nullptr;
        Vec2 knot;
    };
    // Sets the plug game up for the tests that follow one plug. A caller has to check the bulb for
    // null before it uses the plug, as both early returns leave the two pointers empty.
    TwoPlugs showTwoPlugs() {
        TWGameBase* game = show<GamePlugInBulb2>(create(314, R"({"number_level": 1, "data": [
            {"type": 11, "items": [{"id_answer": 1, "data1": "a"}, {"id_answer": 2, "data1": "b"}]}]})"));
        if (!app.waitUntil([&] { return game->nextMove().has_value(); }, 60)) return {game, {}};
        const Move move = *game->nextMove();
        // Bulbs and plugs share one item class, and an item without a plug is a bulb, so those are
        // passed over. The knot is read in the item's own coordinates, the same in which the
        // plug's position is given, so the two can be compared without conversion.
        for (GamePlugInBulb2_Item* each : app.findAll<GamePlugInBulb2_Item>()) {
            if (each->getPlug() && each->getPlug()->getWorldBox().contains(move.from))
                return {game, move, each, each->getPlug(), each->need("dot_right")->getPosition()};
        }
        return {game, move};
    }

    /// The course's activity of this name with the screens in Vietnamese, which they stay in until the test sets them
    /// back. Null when the course has none.
    template <class Game>
    Game* showInVietnamese(std::string_view name) {
        // The override comes before the game is made, so that its words are read in Vietnamese.
        // The caller lifts it, most often right after this returns, once the words are in place.
        kqhelper::language::overrideDisplayLangId(kqhelper::language::Vietnamese);
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.name() != name) continue;
            // The constructor installed the first activity of each game only, and the one named
            // here may be another of the same game.
            play::installFiles(entry);
            return show<Game>(createGame(entry.activity));
        }
        return nullptr;
    }

    /// Waits for the game to ask for a tap, looks at the screen, and then makes it. False once the game has ended.
    bool makeNextMove(TWGameBase& game, const std::function<void(Vec2 point)>& look) {
        // The wait ends on either event, or after 60 seconds without one. A game that hangs
        // therefore also gives false, and the caller's loop ends; the checks after the loop, on
        // the moves made or on the reports, tell that from a proper end.
        if (!app.waitUntil([&] { return game.isClosed() || game.nextMove(); }, 60) || game.isClosed()) return false;
        // The point is fetched before the look, which may tap something wrong first. The right tap
        // is then still made where the game first asked for it.
        const Vec2 point = game.nextMove()->from;
        look(point);
        app.tap(point);
        app.step();
        return true;
    }

    // Looks at all sounds started since the list was last cleared. A test clears the list right
    // before the act whose sound it wants to hear, or an earlier sound would answer for it.
    bool heard(std::string_view file) const { return std::ranges::find(sounds, file) != sounds.end(); }

    play::Session app;
    // Owns the subscription to the started sounds, made in the constructor.
    const Owner ear;
    // The files of the sounds started, in the order in which they started. show clears the list,
    // and so do many tests before a single move.
    std::vector<std::string> sounds;
    // One entry for each game id: the first that the course has for it.
    std::map<int, play::CourseEntry> entries;
    // What each game reported as it ended. It grows over all games of a test, since show does not
    // clear it.
    std::vector<bool> reports;
};

TEST_F(LevelGames, TheTypedWordIsTappedAsOftenAsAskedAndThenFoundOnEachSetOfCards) {
    auto* game = show<TWGameTyping>(
        create(327, R"({"list_item": ["a", "b"], "list_distracting": ["c", "a"], "number_read_word": 2})"));
    // What was tapped: the word, or "cards" for a set in which a wrong card was tried first.
    std::vector<std::string> moves;
    // The look runs before each right tap. With no cards out, the word itself is asked for and its
    // text is noted; with cards out, a wrong one is tapped first, and after a second the game must
    // still ask for the same point. The bound of 20 moves stops a game that goes on asking without
    // an end.
    while (makeNextMove(*game,
                        [&](Vec2 point) {
                            const auto cards = app.findAll<TWGameTyping_ItemAnswer>();
                            if (cards.empty()) return moves.push_back(game->need("word")->need("text")->getShownText());
                            std::vector<std::string> words;
                            for (const auto* card : cards) words.push_back(card->getWord());
                            std::ranges::sort(words);
                            EXPECT_EQ(std::ranges::adjacent_find(words), words.end());
                            ASSERT_EQ(words.size(), 3u);
                            const auto wrong = std::ranges::find_if(
                                cards, [&](auto* card) { return !card->getWorldBox().contains(point); });
                            app.tap(*wrong);
                            app.wait(1);
                            ASSERT_TRUE(game->nextMove());
                            EXPECT_EQ(game->nextMove()->from, point);
                            moves.push_back("cards");
                        }) &&
           moves.size() < 20) {
    }
    // Two words of two taps and two turns at the cards each make eight moves. The size is asserted
    // before the indices are used, as moves[4] would not exist in a shorter list.
    ASSERT_EQ(moves.size(), 8u) << testing::PrintToString(moves);
    // The order in which the two words come is left open, so the list is compared with its own
    // entries: the first word twice, two sets of cards, the other word twice, two sets. The line
    // after makes sure that the two words differ.
    EXPECT_THAT(moves, ElementsAre(moves[0], moves[0], "cards", "cards", moves[4], moves[4], "cards", "cards"));
    EXPECT_NE(moves[0], moves[4]);
    EXPECT_THAT(reports, ElementsAre(true));
    EXPECT_TRUE(heard("sounds/typing/typing_wrong.mp3"));
}

TEST_F(LevelGames, TheTypingReminderHandTapsForOneAndAHalfSecondsEverySevenWithoutATap) {
    auto* game = show<TWGameTyping>(
        create(327, R"({"list_item": ["a", "b"], "list_distracting": ["c", "a"], "number_read_word": 2})"));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    // The hand counts as shown while the guide's layer is there and holds something. An absent
    // layer and an empty one both mean no hand.
    const auto hand = [&] {
        const Node* layer = game->getChildByName("guide_layout");
        return layer && !layer->getChildren().empty();
    };
    for (int reminder = 0; reminder < 2; ++reminder) {
        // The wait of 7.5 seconds leaves half a second beyond the seven, so a reminder that came
        // late or not at all fails. The second turn measures from the end of the first hand and
        // shows that the reminder repeats.
        ASSERT_TRUE(app.waitUntil(hand, 7.5f)) << reminder;
        const double shown = stage::time();
        ASSERT_TRUE(app.waitUntil([&] { return !hand(); }, 3)) << reminder;
        // Looped, where a hand that tapped once would go after 0.6 s.
        EXPECT_NEAR(stage::time() - shown, 1.5, 0.05) << reminder;
    }
    game->onClosedGame(false);
}

TEST_F(LevelGames, AWordTappedAsItFliesOutIsNotTypedAgain) {
    // Such a tap once typed the word twice, and two sets of cards lay over each other, the right one under a wrong one.
    auto* game = show<TWGameTyping>(
        create(327, R"({"list_item": ["a", "b"], "list_distracting": ["c", "a"], "number_read_word": 2})"));
    // The pointer is kept through the whole test, and the taps below read its box afresh each
    // time, so they follow the word as it moves.
    const Node* word = game->need("word");
    ASSERT_TRUE(app.waitUntil([&] { return word->isVisible(); }, 30));
    // Five taps a tenth of a second apart cover half a second, in which the word has had its two
    // taps and is flying out. The later taps fall into that flight.
    for (int tap = 0; tap < 5; ++tap) {
        app.tap(word->getWorldBox().center());
        app.wait(0.1f);
    }
    const auto cards = [&] { return app.findAll<TWGameTyping_ItemAnswer>(); };
    // Brings the game on to its cards whatever the five taps have achieved: if the word still
    // wants taps they are made, and if the cards are out the loop does not run.
    while (cards().empty()) {
        ASSERT_TRUE(app.waitUntil([&] { return !cards().empty() || game->nextMove(); }, 60));
        if (cards().empty()) app.tap(game->nextMove()->from);
        app.step();
    }
    app.wait(1);
    // A second after the first card came, one set of three has to be there. A word typed twice
    // would have brought six.
    EXPECT_EQ(cards().size(), 3u);
}

TEST_F(LevelGames, TheHillsPassUnderTheStandingTrainAsItComesInAndStandWhileItLeavesAndComesRound) {
    TWGameBase* game = show<TWGameWordTrain>(
        create(240, R"({"character": "a", "list_items": ["a", "a"], "list_distracting": ["c"]})"));
    // The strip of hills is found by its name, and the assertion makes sure that there is just
    // one, as the checks below look at the first.
    const auto scenery = app.findAll([](Node& node) { return node.getName() == "layout_bg"; });
    ASSERT_EQ(scenery.size(), 1u);
    const Node* train = game->need("train");
    // Where the strip stands, by its leftmost tile; every moment its tiles cover the window without a gap.
    const auto place = [&] {
        // The tiles are sorted by their left edges before they are compared, because their order
        // among the children changes nothing about where they stand. The first must reach the
        // window's left edge, each must begin no later than the one before it ends, and the last
        // must reach the right edge.
        std::vector<Rect> tiles;
        for (const Ref<Node>& tile : scenery.front()->getChildren()) tiles.push_back(tile->getWorldBox());
        std::ranges::sort(tiles, {}, &Rect::minX);
        EXPECT_LE(tiles.front().minX(), 0);
        for (std::size_t i = 1; i < tiles.size(); ++i) EXPECT_LE(tiles[i].minX(), tiles[i - 1].maxX());
        EXPECT_GE(tiles.back().maxX(), visibleSize().width);
        return tiles.front().minX();
    };
    int hillSteps = 0;
    int trainSteps = 0;
    float hills = place();
    float trainAt = train->getX();
    // The train stands at its place from the first step, and its arrival is shown by the hills
    // alone. This is the place at which it has to be whenever the child is asked.
    const float home = trainAt;
    // At 60 steps a second this is at most 40 seconds, not counting the time that the drags take.
    for (int moment = 0; moment < 2400 && !game->isClosed(); ++moment) {
        app.step();
        const float hillsNow = place();
        const float trainNow = train->getX();
        if (game->nextMove()) {
            EXPECT_EQ(hillsNow, hills) << "the hills run while the child answers";
            EXPECT_EQ(trainNow, home);
            app.drag(game->nextMove()->from, game->nextMove()->to, 0.5f);
        } else {
            // The places are compared exactly and not within a tolerance: a strip or a train that
            // stands does not change its value at all, and the smallest change counts as running.
            const bool hillsRan = hillsNow != hills;
            const bool trainRan = trainNow != trainAt;
            EXPECT_FALSE(hillsRan && trainRan) << "at step " << moment;
            hillSteps += hillsRan;
            trainSteps += trainRan;
        }
        // The place is read again and not copied from hillsNow, because the drag above takes steps
        // of its own. Without this, whatever moved meanwhile would be counted as the movement of
        // one later step.
        hills = place();
        trainAt = train->getX();
    }
    // Only as the train first comes in, for as long as the strip takes to come round at the train's speed.
    EXPECT_NEAR(hillSteps / 60.f, train::arrivalSeconds(visibleSize().width), 0.1f);
    EXPECT_GT(trainSteps, 0);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST(WordTrain, AWordsPictureIsNarrowedToItsBoxAndThenLoweredToItsHeightButNeverEnlarged) {
    // The box is 450 by 250, which the last case fills at full size. 900 by 300 is halved for its
    // width, 300 by 500 for its height. 600 by 400 shows the two steps: 0.75 would bring the width
    // to 450 but leave the height at 300, so the scale goes down to 250 / 400 = 0.625. 200 by 100
    // stays as it is.
    const std::tuple<Size, float> cases[] = {
        {{900, 300}, 0.5f}, {{300, 500}, 0.5f}, {{600, 400}, 0.625f}, {{200, 100}, 1}, {{450, 250}, 1}};
    for (const auto& [picture, scale] : cases)
        EXPECT_FLOAT_EQ(train::pictureScale(picture), scale) << picture.width << " x " << picture.height;
}

TEST_F(LevelGames, TheTrainLeavesAndComesBackAtAnEvenSpeedAndEachPictureStandsOnTheBoard) {
    TWGameBase* game = show<TWGameWordTrain>(
        create(240, R"({"character": "a", "list_items": ["a", "a"], "list_distracting": ["c"]})"));
    const Node* train = game->need("train");
    const Rect board = game->need("board")->getWorldBox();
    // The runs of steps to the left, each broken where the train stands or is put back to the right.
    std::vector<std::vector<float>> runs(1);
    float trainAt = train->getX();
    // Steps before the first answer are not recorded, so the runs start with the first departure.
    bool answered = false;
    for (int moment = 0; moment < 2400 && !game->isClosed(); ++moment) {
        if (game->nextMove()) {
            const Node* picture = game->need("item_img");
            EXPECT_FLOAT_EQ(picture->getScale(), train::pictureScale(picture->getContentSize()));
            EXPECT_TRUE(board.contains(picture->getWorldBox()));
            app.drag(game->nextMove()->from, game->nextMove()->to, 0.5f);
            answered = true;
        }
        app.step();
        const float trainNow = train->getX();
        // Off to the left, at the train's speed from its first step to its last but one.
        if (answered && trainNow < trainAt) runs.back().push_back(trainAt - trainNow);
        // A train that stands has the same place as before, and one put back on the right has a
        // greater one. Either ends the run, so that the leap to the right is not taken for a step
        // and the next run begins clean.
        if (trainNow >= trainAt && !runs.back().empty()) runs.emplace_back();
        trainAt = trainNow;
    }
    // Away at the train's speed, 2 W in W / 512 s, and back from the right, W in 0.75 W / 512 s.
    ASSERT_GE(runs.size(), 2u);
    // The first run is the departure, the second the return. W in 0.75 W / 512 seconds is 512 /
    // 0.75, about 683 a second or 11.4 a step, whatever the window's width W is.
    const float speeds[] = {train::speed, 512 / 0.75f};
    for (int run = 0; run < 2; ++run) {
        const std::vector<float>& steps = runs[run];
        ASSERT_GT(steps.size(), 10u);
        // The last step of a run is left out, because it covers only what remains of the way and
        // may be shorter. The assertion above keeps the run from being too short to say anything.
        for (std::size_t i = 0; i + 1 < steps.size(); ++i)
            EXPECT_NEAR(steps[i], speeds[run] / 60, 0.5f) << "run " << run << ", step " << i;
    }
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, TheBoxWithThePieceDraggedIntoTheGapCompletesEachWordAndAnotherBoxGoesBack) {
    TWGameBase* game = show<TWGameWordTrain>(
        create(240, R"({"character": "a", "list_items": ["a", "unknown", "a"], "list_distracting": ["c"]})"));
    int words = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        const auto boxes = app.findAll<DraggablePiece>();
        // The distractor's box is found by its name, option_c. It is wrong for both words, as each
        // is "a".
        const auto found = std::ranges::find(boxes, "option_c", &Node::getName);
        ASSERT_NE(found, boxes.end());
        DraggablePiece* wrong = *found;
        const Vec2 home = wrong->getWorldBox().center();
        // Cleared for each word, so that the wrong sound and, further down, the right sound belong
        // to this word and not to the one before.
        sounds.clear();
        app.drag(home, move.to, 0.5f);
        EXPECT_TRUE(app.waitUntil([&] { return wrong->isResting(); }, 5));
        EXPECT_LT(wrong->getWorldBox().center().distanceTo(home), 1);
        EXPECT_TRUE(heard("sounds/word_train/wordtrain_wrong.mp3"));
        EXPECT_TRUE(game->nextMove());
        // Let go with only its edge on the word, the box is taken all the same.
        const Rect word = game->need("layout_text")->getWorldBox();
        // The middle of the box is let go this much less 10 above the top of the word, so the
        // lowest 10 of the box overlap the word while the finger itself is off it.
        const float half = game->need("option_a")->getWorldBox().size.height / 2;
        // A second after the right sound, as the underline has faded, the word turns red and is read.
        auto* label = game->need<Label>("text");
        double right = 0;
        double red = 0;
        // Zero means that the moment has not come yet, and each time is written once. The observer
        // runs during the drag as well, so the sound is timed even when it starts before the drag
        // returns.
        app.setStepObserver([&] {
            if (right == 0 && heard("sounds/word_train/wordtrain_correct.mp3")) right = stage::time();
            if (red == 0 && label->getColor() == palette::coral) red = stage::time();
        });
        app.drag(move.from, {word.center().x, word.maxY() + half - 10}, 0.5f);
        EXPECT_TRUE(app.waitUntil([&] { return red > 0; }, 5));
        // The observer holds references to variables of this turn of the loop, so it has to go
        // before they do.
        app.setStepObserver({});
        EXPECT_NEAR(red - right, 1, 0.35);
        // The box stays in the gap as the piece of the word, whose own letters stay hidden, and rises with it.
        const Node* piece = game->need("option_a");
        EXPECT_EQ(piece->getDisplayedTint().a, 255);
        // The word is the single letter "a", so letter 0 is the one that the box replaces. It has
        // to stay invisible, or the letter would be seen twice, once on the box and once beneath
        // it.
        EXPECT_EQ(label->getLetter(0)->getOpacity(), 0);
        app.wait(0.3f);
        EXPECT_LT(piece->getWorldBox().center().distanceTo(label->getWorldBox().center()), 3);
        ++words;
    }
    // The unknown id is left out.
    EXPECT_EQ(words, 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, APlayIsCountedForTheGuideOnlyOnceTheGameHasBeenOnTheScreenSoLong) {
    const std::tuple<int, std::string, float> games[] = {
        {240, "key_count_guide_word_train", 15},
        {322, "key_count_guide_diamond_dig", 30},
    };
    for (const auto& [id, key, seconds] : games) {
        // The count starts at 2, so a play that counts shows as 3. The first showing is skipped a
        // second before the time is up and leaves the 2; the second stays a second beyond it and
        // makes 3.
        TWDefault::getInstance()->setIntegerForKey(key, 2);
        show<TWGameBase>(createGame(entries.at(id).activity));
        app.wait(seconds - 1);
        app.tap("button_skip_game");
        // The skipped game is taken off the stage before the count is read, and the next game
        // starts on an empty one.
        app.clearStage();
        EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey(key), 2) << key;
        show<TWGameBase>(createGame(entries.at(id).activity));
        app.wait(seconds + 1);
        EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey(key), 3) << key;
        // Staying for the same time again must not count the play a second time.
        app.wait(seconds + 1);
        EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey(key), 3) << key;
        app.clearStage();
    }
}

TEST_F(LevelGames, AStoneIsDugWhenItIsRightAndOnlyStruckWhenItIsWrongForAsManyLevelsAsAsked) {
    // The config holds two questions. A number_level of 0 still gives one level, and 1 and 2 are
    // taken as written.
    const std::pair<std::string, int> cases[] = {
        {R"("number_level": 0)", 1},
        {R"("number_level": 2)", 2},
        {R"("number_level": 1)", 1},
    };
    for (const auto& [members, levels] : cases) {
        TWGameBase* game = show<GameDiamondDig>(create(322, fmt::format(R"({{{}, "data": [
            {{"question": "a", "true_answer": "b", "false_answer": "c"}},
            {{"question": "d", "show_text": true, "true_answer": "e", "false_answer": "f"}}]}})",
                                                                        members)));
        int played = 0;
        while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
            // Kept so that, after the wrong stone, the game can be seen to ask for the same stone
            // as before.
            const Vec2 right = game->nextMove()->from;
            // A picture fills the question's box of 500 by 400 as far as its own shape lets it; a word is lettered at
            // 80.
            Node* question = game->need("objectLayout");
            // The child named img tells the two kinds of question apart. With one, the picture is
            // checked against its box; without one, the question is a word and its label is
            // checked instead.
            if (const auto* picture = dynamic_cast<const ImageView*>(question->getChildByName("img"))) {
                const Size drawn = picture->getBoundingBox().size;
                const Size own = picture->getNaturalSize();
                // Fitting with the shape kept means that one side meets its limit and the other
                // stays within its own: it is either 500 wide or 400 high, and the two lines below
                // see that neither is passed. The half is there for rounding.
                EXPECT_TRUE(std::abs(drawn.width - 500) < 0.5f || std::abs(drawn.height - 400) < 0.5f);
                EXPECT_LE(drawn.width, 500.5f);
                EXPECT_LE(drawn.height, 400.5f);
                EXPECT_NEAR(drawn.width / drawn.height, own.width / own.height, 0.01f) << "it keeps its shape";
            } else {
                EXPECT_EQ(question->need<Label>("lbl_question")->getFontSize(), 80);
            }
            const auto stones = app.findAll<GameDiamondDig_Item>();
            const auto wrong = std::ranges::find_if(stones, [&](auto* stone) { return !stone->getStone().isTrue; });
            ASSERT_NE(wrong, stones.end());
            sounds.clear();
            app.tap(*wrong);
            EXPECT_TRUE(heard("sounds/diamond_dig/smash_wrong.mp3"));
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
            EXPECT_EQ(game->nextMove()->from, right);
            app.tap(right);
            app.step();
            // Once the right stone is struck the game offers no move, so a quick second tap cannot
            // dig the same stone again. The next move comes with the next level.
            EXPECT_FALSE(game->nextMove());
            ++played;
        }
        EXPECT_EQ(played, levels) << members;
        EXPECT_THAT(reports, ElementsAre(true)) << members;
        // The list outlives show, and the next case expects to find a single report again.
        reports.clear();
    }
}

TEST_F(LevelGames, EachWordOnAStoneIsFittedToItAndAShortOneAfterALongOneIsShownFull) {
    // The game is made but not put on the stage, and it is held for as long as the stone is tested
    // by itself. It is closed by hand at the end.
    const Ref<TWGameBase> game =
        create(322, R"({"data": [{"question": "a", "true_answer": "b", "false_answer": "c"}]})");
    auto* stone = make<GameDiamondDig_Item>();
    const auto* label = stone->need<Label>("text");
    stone->setNewData({true, "a"});
    const float full = label->getFontSize();
    EXPECT_EQ(full, 37);
    // The long text forces a smaller size, and the short one after it must get the full size back.
    // A stone is given new words again and again, so a size left over from the word before would
    // show here.
    stone->setNewData({true, "seventeen and eighteen and nineteen and twenty and twenty-one"});
    EXPECT_LT(label->getFontSize(), full);
    EXPECT_LE(label->getContentSize().width * label->getScale(), stone->getWidth());
    stone->setNewData({true, "b"});
    EXPECT_EQ(label->getFontSize(), full);
    // A word keeps the full size up to 700 wide: the longest row of letters that does stands nearly so wide.
    float widestFull = 0;
    // Words of 1 to 59 letters w are tried, and the widest that keeps the full size is remembered.
    // The limit is then shown from both sides: it may not pass 700, and it has to pass 660, since
    // a row that stayed well short of it would mean that the shrinking begins too early.
    for (std::string word = "w"; word.size() < 60; word += 'w') {
        stone->setNewData({true, word});
        if (label->getFontSize() == full) widestFull = label->getContentSize().width * label->getScale();
    }
    EXPECT_GT(widestFull, 660);
    EXPECT_LE(widestFull, 700);
    game->onClosedGame(false);
}

TEST_F(LevelGames, TheBulldozerScrollsInEvenlyWithItsEngineRunningAndTicksOverOnceItStands) {
    TWGameBase* game = show<GameBulldozer>(create(325, R"({"type_play": 6, "random": {"image": true, "text": true},
        "data": [{"text_info": "a"}, {"text_info": "b"}, {"text_info": "c"}, {"text_info": "d"}]})"));
    // Lists the sounds that loop at this moment, leaving out the music, so that what remains is
    // the engine alone.
    const auto loops = [&] {
        std::vector<std::string> files;
        for (const LoopedSound* sound : app.findAll<LoopedSound>()) {
            if (sound->getFile() != "sounds/bulldozer/music.mp3") files.push_back(sound->getFile());
        }
        return files;
    };
    const Node* scene = game->need("objectLayout");
    std::vector<float> steps;
    std::vector<std::vector<std::string>> heard;
    float at = scene->getX();
    // The bound of 3000 steps is 50 seconds, after which a game that never asks fails at the
    // checks below. A step is recorded only if the scene moved in it, with the engine's sounds as
    // they were at that step, so the two lists have equal length.
    while (!game->nextMove() && steps.size() < 3000) {
        app.step();
        if (scene->getX() != at) {
            steps.push_back(scene->getX() - at);
            heard.push_back(loops());
        }
        at = scene->getX();
    }
    ASSERT_GT(steps.size(), 100u);
    // 5.5 s at one speed, to its last step, and the engine running until it stands.
    EXPECT_NEAR(static_cast<float>(steps.size()) / 60, 5.5f, 0.05f);
    // The last step is left out, as it covers the rest of the way and the engine may change its
    // sound with it.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        EXPECT_NEAR(steps[i], steps.front(), 0.01f) << "step " << i;
        EXPECT_THAT(heard[i], ElementsAre("sounds/bulldozer/run.mp3")) << "step " << i;
    }
    EXPECT_THAT(loops(), ElementsAre("sounds/bulldozer/idle.mp3"));
    game->onClosedGame(false);
}

TEST_F(LevelGames, TheBlocksExplosionGoesOffAsItIsBuiltAndAHouseKnockedDownLeavesRubbleAtItsOwnSize) {
    // The block needs its game's pictures and layout.
    const Ref<TWGameBase> game = create(325, R"({"type_play": 4, "data": [{"text_info": "a"}]})");
    // Four houses of the same word are enough, because the block is tested apart from any call of
    // a word.
    const std::vector<bulldozer::House> houses(4, {"a", "", ""});
    auto* block = make<GameBulldozer_Item>(houses);
    std::vector<GAFWrapper*> booms;
    for (const Ref<Node>& child : block->need("boomPanel")->getChildren()) {
        if (auto* boom = dynamic_cast<GAFWrapper*>(child.get())) booms.push_back(boom);
    }
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_TRUE(booms.front()->getAnimationObject()->isAnimationRunning());
    EXPECT_EQ(booms.front()->getZ(), 100);

    // The index counts from 0, so this is the third house. Its cell has a rubble picture once it
    // is down, which is what the next lines read.
    block->knockDown(2);
    const ImageView* rubble = block->getCells()[2].rubble;
    ASSERT_NE(rubble, nullptr);
    EXPECT_EQ(rubble->getScale(), 1);
    EXPECT_EQ(rubble->getContentSize(), Size(280, 210));
    game->onClosedGame(false);
}

TEST_F(LevelGames, TheHousesFillTheBlockInTheirOrderAndEachCallIsAnsweredByAHouseWithItsWordThatStillStands) {
    TWGameBase* game = show<GameBulldozer>(create(325, R"({"type_play": 6, "random": {"image": true, "text": true},
        "data": [{"text_info": "a"}, {"text_info": "b"}, {"text_info": "c"}, {"text_info": "d"}]})"));
    auto* block = app.findAll<GameBulldozer_Item>().front();
    std::vector<std::string> words;
    for (const auto& cell : block->getCells()) words.push_back(cell.house.text);
    // Six houses are filled from four words, and the list starts again from its beginning: the
    // fifth house is a and the sixth b.
    EXPECT_THAT(words, ElementsAre("a", "b", "c", "d", "a", "b"));

    std::vector<std::size_t> knocked;
    bool reminded = false;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        auto& cells = block->getCells();
        const Vec2 right = game->nextMove()->from;
        // The house that is called is found as the cell in which the game's own move lies, so the
        // test does not need to know how the game chooses it.
        const auto called =
            std::ranges::find_if(cells, [&](auto& cell) { return cell.cell->getWorldBox().contains(right); });
        if (!reminded) {
            // Left alone, the word is called again, and from the second call on its houses blink.
            reminded = true;
            app.wait(6);
            // After six seconds the word has been left alone, but its house is still: the blinking
            // starts with a later call. A running action on the cell is what shows as blinking.
            EXPECT_EQ(called->cell->getActionCount(), 0);
            EXPECT_TRUE(app.waitUntil([&] { return called->cell->getActionCount() > 0; }, 10));
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 10));
        }
        // A wrong house, or one that is down, is no answer.
        for (auto& cell : cells) {
            // The first house with another word is tried. While a is called that is b, which still
            // stands at the first call and gives the wrong sound. When later words are called it
            // is the first house, a, which is down by then, and the tap must stay silent.
            if (cell.house.text == called->house.text) continue;
            sounds.clear();
            app.tap(cell.cell->getWorldBox().center());
            EXPECT_EQ(heard("sounds/bulldozer/bulldozer_wrong.mp3"), !cell.crashed);
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 20));
            break;
        }
        // The position in the row of cells is noted, and not the word, as a and b have two houses
        // each.
        knocked.push_back(called - cells.begin());
        app.tap(right);
        app.step();
        EXPECT_FALSE(game->nextMove());
    }
    // The calls come in the written order, and the first house of a repeated word answers its first call.
    EXPECT_THAT(knocked, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, TheSpeakerSaysTheQuestionAgainOnlyWhileItsAnswerIsAwaited) {
    for (const int id : {327}) {
        TWGameBase* game = show<TWGameBase>(createGame(entries.at(id).activity));
        auto* speaker = dynamic_cast<SpeakerButton*>(game->find("button_speaker"));
        ASSERT_NE(speaker, nullptr) << id;
        EXPECT_FALSE(speaker->isVisible()) << id;
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60)) << id;
        ASSERT_TRUE(speaker->isVisible()) << id;
        // What it says was heard as the question was asked.
        const std::vector<std::string> asked = sounds;
        sounds.clear();
        app.tap(speaker);
        app.wait(3);
        EXPECT_FALSE(sounds.empty()) << id;
        for (const std::string& file : sounds) EXPECT_THAT(asked, testing::Contains(file)) << id;
        // Shown exactly while the game waits, as the answers go on to the end.
        while (game->nextMove() && !game->isClosed()) {
            app.tap(game->nextMove()->from);
            app.step();
            // Compared after each answer with the game's own word on whether it waits, so a
            // speaker that stayed on or went too soon by a step is noticed.
            EXPECT_EQ(speaker->isVisible(), game->isWaitingForChild()) << id;
            app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60);
        }
        EXPECT_FALSE(speaker->isVisible()) << id;
        game->onClosedGame(false);
    }
}

TEST_F(LevelGames, AWrongWordSpringsBackAndTheRightOneFillsTheGapWhileNoOtherCanBeDragged) {
    TWGameBase* game = show<TWGameWordMachine>(create(324, R"({"audio_intro": ["a"], "question": [
        {"question_data": "a", "question_text": "a##.", "right_ans": 2, "answer": [{"id_ans": 1, "text": "b"}, {"id_ans": 2, "text": "c"}]},
        {"question_data": "b", "question_text": "##is d.", "right_ans": 1, "answer": [{"id_ans": 1, "text": "f"}, {"id_ans": 3, "text": "d"}]}]})"));
    int sentences = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed() &&
           sentences < 3) {
        const Move move = *game->nextMove();
        const auto options = app.findAll<DraggablePiece>();
        ASSERT_EQ(options.size(), 2u);
        // With just two options, the one that does not lie where the move starts is the wrong one.
        DraggablePiece* wrong = options[0]->getWorldBox().contains(move.from) ? options[1] : options[0];
        const Vec2 home = wrong->getWorldBox().center();
        sounds.clear();
        app.drag(home, move.to, 0.5f);
        EXPECT_TRUE(heard("sounds/word_machine/wrong.mp3"));
        ASSERT_TRUE(app.waitUntil([&] { return wrong->isResting(); }, 5));
        EXPECT_LT(wrong->getWorldBox().center().distanceTo(home), 1);
        // A hand shows the way, in the game, until an option is touched.
        EXPECT_TRUE(app.waitUntil([&] { return game->getChildByName("guide_layout") != nullptr; }, 6));
        auto* speaker = app.find<SpeakerButton>();
        ASSERT_NE(speaker, nullptr);
        // The speaker is tapped while the hand is on, and the right word is dragged after it. The
        // hand has to be gone one step after that drag.
        app.tap(speaker);
        app.drag(move.from, move.to, 0.5f);
        app.step();
        EXPECT_EQ(game->getChildByName("guide_layout"), nullptr);
        // Once the right word has been taken, the other one no longer accepts a touch, so it
        // cannot fall into a gap that is being filled. The speaker stays usable.
        EXPECT_FALSE(wrong->isTouchEnabled());
        EXPECT_TRUE(speaker->isTouchEnabled());
        ++sentences;
    }
    EXPECT_EQ(sentences, 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, TheWordMachinesGapIsOneLineWhicheverWordIsRightAndTheSentenceOpensToTheWordAsItLands) {
    TWGameBase* game = show<TWGameWordMachine>(create(324, R"({"question": [
        {"question_data": "a", "question_text": "a##.", "right_ans": 1, "answer": [{"id_ans": 1, "text": "four"}, {"id_ans": 2, "text": "seventeen"}]},
        {"question_data": "b", "question_text": "a##.", "right_ans": 2, "answer": [{"id_ans": 1, "text": "four"}, {"id_ans": 2, "text": "seventeen"}]}]})"));
    // Finds a piece of the sentence by its text. The parent is checked as well, because a label
    // elsewhere, on an option for instance, could carry the same text. No match gives an empty
    // box.
    const auto pieceOf = [&](const std::string& text) {
        const auto pieces = app.findAll<Label>();
        const auto piece = std::ranges::find_if(pieces, [&](const Label* label) {
            return label->getText() == text && label->getParent()->getName() == "sentence_holder";
        });
        return piece == pieces.end() ? Rect{} : (*piece)->getWorldBox();
    };
    // The room that the child sees between the words on either side of the gap, and the line in it.
    std::vector<float> rooms, lines;
    // The two questions offer the same two words in the same sentence and differ in which one is
    // right: "four" first, "seventeen" second. A gap cut to the right word would be of two widths
    // and give the answer away.
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Node* underline = game->find("underline");
        const Node* answer = game->find("answer");
        ASSERT_TRUE(underline && answer);
        const Rect line = underline->getWorldBox();
        lines.push_back(line.size.width);
        rooms.push_back(pieceOf(".").minX() - pieceOf("a").maxX());
        // The line lies between them, and the sentence inside the window.
        EXPECT_LE(pieceOf("a").maxX(), line.minX());
        // Before the move the full stop is compared with the start of the line only; that it
        // stands beyond the gap is measured by the room between the pieces above.
        EXPECT_GE(pieceOf(".").minX(), line.minX());
        EXPECT_LE(pieceOf(".").maxX(), visibleSize().width);
        // The words on offer lie on plates 60 high.
        for (const DraggablePiece* option : app.findAll<DraggablePiece>()) EXPECT_EQ(option->getHeight(), 60);
        // The word lands in the middle of the line.
        EXPECT_NEAR(answer->getWorldBox().center().x, line.center().x, 1);
        const Move move = *game->nextMove();
        sounds.clear();
        app.drag(move.from, move.to, 0.5f);
        // The word comes out of the spout's mouth, which stands over the gap.
        const Rect spout = game->find("sprout")->getWorldBox();
        EXPECT_NEAR(spout.center().x, line.center().x, 1);
        ASSERT_TRUE(app.waitUntil([&] { return game->find("final_answer") != nullptr; }, 10));
        const Vec2 out = game->find("final_answer")->getWorldPosition();
        EXPECT_NEAR(out.x, spout.center().x, 1);
        EXPECT_NEAR(out.y, spout.minY(), 10);
        // As it lands, the sentence opens out round it: a space before it, and the stop right after it.
        ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/word_machine/correct.mp3"); }, 10));
        app.wait(0.4f);
        // The same node is looked at again once the sentence has opened, so the word's box is now
        // the one that the child reads between the other pieces.
        const Rect word = answer->getWorldBox();
        EXPECT_GT(word.minX() - pieceOf("a").maxX(), 0);
        EXPECT_LT(word.minX() - pieceOf("a").maxX(), 40);
        // The stop follows the word without a space, so its left edge meets the word's right edge,
        // while the space before the word is some width above 0 and below 40.
        EXPECT_NEAR(pieceOf(".").minX(), word.maxX(), 1);
        app.step();
    }
    ASSERT_EQ(lines.size(), 2u);
    // Whichever word is right, "four" or "seventeen", the gap looks the same.
    EXPECT_FLOAT_EQ(lines[0], lines[1]);
    EXPECT_NEAR(rooms[0], rooms[1], 1);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, TheWordMachinesPictureKeepsItsOwnProportionsInItsWiderFrame) {
    const auto entry = play::installedEntry(app, "word-machine-sides-and-corners");
    ASSERT_TRUE(entry);
    TWGameBase* game = show<TWGameWordMachine>(createGame(entry->activity));
    // The circle, the square and the triangle, each as it is drawn.
    std::set<std::string> pictures;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const auto* image = game->find<ImageView>("image");
        ASSERT_NE(image, nullptr);
        // A picture is measured the first time that it comes up, since insert reports whether it
        // was new. The set also shows at the end that three different pictures were met.
        if (pictures.insert(image->getPicture()).second) {
            const Size natural = image->getNaturalSize();
            const Size drawn = image->getContentSize();
            EXPECT_NEAR(drawn.width / drawn.height, natural.width / natural.height, 0.01f) << image->getPicture();
        }
        const Move move = *game->nextMove();
        app.drag(move.from, move.to, 0.5f);
    }
    EXPECT_EQ(pictures.size(), 3u);
}

TEST_F(LevelGames, TheWordMachineCountsAPlayForItsGuideOnlyWhenItsHandWasShownAtMostTwice) {
    const auto entry = play::installedEntry(app, "word-machine-sides-and-corners");
    ASSERT_TRUE(entry);
    // The count is set to 0 before each play, so that it reads 1 if the play counted and 0 if it
    // did not.
    const std::string key = "key_count_guide_word_machine";
    // After one wrong word, the hand is shown every 5 s until the right one is dragged.
    for (const auto& [seconds, counted] : {std::pair{1.f, 1}, std::pair{16.f, 0}}) {
        TWDefault::getInstance()->setIntegerForKey(key, 0);
        TWGameBase* game = show<TWGameWordMachine>(createGame(entry->activity));
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
        const Move move = *game->nextMove();
        const auto options = app.findAll<DraggablePiece>();
        const auto wrong = std::ranges::find_if(
            options, [&](auto* option) { return option->isVisible() && !option->getWorldBox().contains(move.from); });
        ASSERT_NE(wrong, options.end());
        app.drag((*wrong)->getWorldBox().center(), move.to, 0.5f);
        // With the hand due every 5 seconds, one second is too short for it to appear, so the play
        // counts. Within 16 seconds it comes at about 5, 10 and 15, which is three times and one
        // too many.
        app.wait(seconds);
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 10));
        // The move read before the wrong word still holds: the wrong word has gone back, and the
        // right one has not left its place.
        app.drag(move.from, move.to, 0.5f);
        app.wait(1);
        EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey(key), counted) << seconds;
        app.clearStage();
    }
}

TEST_F(LevelGames, ASentenceIsLetteredAsLargeAsTheScreenAllowsWhateverCameBefore) {
    const Ref<TWGameBase> game = create(324, R"({"question": [
        {"question_data": "a", "question_text": "a##", "right_ans": 1, "answer": [{"id_ans": 1, "text": "b"}]}]})");
    auto* pipe = make<TWGameWordMachinePipe>();
    // The pipe is given sentences directly, without a game running them. The one word on offer is
    // also the right one, so between two calls nothing but the sentence changes.
    const auto sizeOf = [&](std::string text) {
        pipe->loadSentence({machine::splitPieces(text), "", "", {"gap"}, "gap"});
        return pipe->need<Label>("answer")->getFontSize();
    };
    const float full = sizeOf("Two##.");
    EXPECT_LT(sizeOf("Three and four and five and six make## and that is a very long sentence."), full);
    // The short sentence is loaded a second time after the long one. A size that had only been
    // lowered and not worked out anew would stay small here.
    EXPECT_EQ(sizeOf("Two##."), full);
    game->onClosedGame(false);
}

TEST_F(LevelGames, EveryChickenGoesIntoTheCoopOfItsWordAndEveryYardOfWordsIsPlayed) {
    // With the count at 3 the guide's demonstration no longer comes and the child plays from the
    // start. The tests that want to see the guide set 0 instead.
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    TWGameBase* game = show<TWGameChickensToCoop>(create(312, R"({"text_info": ["a", "b", "c", "d", "e", "f"]})"));
    // Six chickens set off in lanes 75 apart, and their running is heard a second later, with the music.
    std::vector<float> lanes;
    // The height at which a chicken runs is its lane, so six different values 75 apart show that
    // no two set off on the same one.
    for (const TWChicken* chicken : app.findAll<TWChicken>()) lanes.push_back(chicken->getY());
    std::ranges::sort(lanes);
    EXPECT_THAT(lanes, ElementsAre(0, 75, 150, 225, 300, 375));
    // Looks just before and just after the first second: at 0.9 seconds the running must not have
    // been heard, at 1.1 it must.
    app.wait(0.9f);
    EXPECT_FALSE(heard("sounds/chickens_to_coop/chicken_run.mp3"));
    app.wait(0.2f);
    EXPECT_TRUE(heard("sounds/chickens_to_coop/chicken_run.mp3"));
    EXPECT_TRUE(heard("sounds/chickens_to_coop/chicken_background.mp3"));
    int placed = 0;
    bool triedWrong = false;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        if (!triedWrong) {
            // Let go over another coop, a chicken drops back to its lane, and once there it is drawn behind the
            // chickens in front of it again. One far back is taken, so that some are in front of it.
            triedWrong = true;
            const auto chickens = app.findAll<TWChicken>();
            // The lanes farther back lie higher, so the chicken with the greatest height is the
            // one farthest back.
            TWChicken* back = *std::ranges::max_element(chickens, {}, &TWChicken::getY);
            const auto coops = app.findAll<TWCoop>();
            const auto other =
                std::ranges::find_if(coops, [&](auto* coop) { return coop->getWord().text != back->getWord().text; });
            ASSERT_NE(other, coops.end());
            sounds.clear();
            app.drag(back->getWorldPosition(), (*other)->getWorldBox().center(), 0.3f);
            EXPECT_TRUE(heard("sounds/chickens_to_coop/chicken_wrong.mp3"));
            app.wait(1);
            const auto landed = app.findAll<TWChicken>();
            for (const TWChicken* chicken : landed) {
                for (const TWChicken* behind : landed) {
                    // A chicken lower on the screen is nearer and has to be drawn later, so it
                    // needs the greater z. Every pair is compared once the thrown chicken has
                    // landed.
                    if (chicken->getY() < behind->getY()) {
                        EXPECT_GT(chicken->getZ(), behind->getZ());
                    }
                }
            }
            continue;
        }
        sounds.clear();
        app.drag(move.from, move.to, 0.3f);
        // A drop counts only when the right sound was heard since the list was cleared, so a drag
        // that missed its chicken adds nothing.
        if (heard("sounds/chickens_to_coop/chicken_right.mp3")) ++placed;
    }
    // Four words of three chickens, and then two of five.
    EXPECT_EQ(placed, 4 * 3 + 2 * 5);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST(Chickens, TheChickensInTheYardLetterTheirWordsAtOneSizeThatOfTheLongest) {
    gametest::GameSession session;
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    const std::vector<std::string> words{"khối cầu", "khối lập phương"};
    TWGameBase* game = session.showGame(312, R"({"text_info": ["khối cầu", "khối lập phương"]})", words);
    ASSERT_TRUE(game);
    // Until both words run in the yard at once.
    std::map<std::string, float> sizes;
    // The sizes are cleared at each step, so the loop ends only when both words run in the yard in
    // the same step. Until then chickens are brought home, which makes room for others. The time
    // limit and a closed game end the search too, and the size check below then fails.
    for (const double end = stage::time() + 60; sizes.size() < 2 && stage::time() < end && !game->isClosed();) {
        sizes.clear();
        for (const TWChicken* chicken : session.app.findAll<TWChicken>()) {
            const Label* word = chicken->getWordLabel();
            sizes[word->getShownText()] = word->getFontSize();
        }
        if (sizes.size() < 2 && game->nextMove()) session.app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        session.app.step();
    }
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes.at(words[0]), sizes.at(words[1]));
}

TEST_F(LevelGames, AtTheEndEveryCoopLabelledWithANumberHoldsThatManyChickens) {
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    const auto entry = play::installedEntry(app, "chickens-number-words-7");
    ASSERT_TRUE(entry);
    TWGameBase* game = show<TWGameChickensToCoop>(createGame(entry->activity));
    // What each coop held last, by its word: a yard's coops stay until the next yard comes.
    std::map<std::string, int> held;
    // Each step writes over the last count of a coop, so what is left for a word is its count at
    // the last moment its coop stood on the stage.
    app.setStepObserver([&] {
        for (const TWCoop* coop : app.findAll<TWCoop>()) held[coop->getWord().text] = coop->getChickens();
    });
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        app.drag(move.from, move.to, 0.3f);
    }
    app.setStepObserver({});
    EXPECT_EQ(held, (std::map<std::string, int>{
                        {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6}, {"seven", 7}}));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, NoChickenIsDrawnOverAnotherChickensWordAllThroughAPlay) {
    // The guide's drag is played too.
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 0);
    TWGameBase* game = show<TWGameChickensToCoop>(createGame(entries.at(312).activity));
    // Of the chickens whose bodies lie on a word not their own, how often, and how often one is drawn after it.
    int passes = 0;
    // The findings are gathered as texts in sets and checked at the end. One fault that lasts many
    // steps is then reported once and not at every step.
    std::set<std::string> hidden, strays, overlaps;
    app.setStepObserver([&] {
        const Node* coops = app.find("coops");
        if (!coops) return;
        std::vector<Node*> drawn;
        // The order of this walk is taken as the order of drawing: a node that comes later is
        // drawn over one that came earlier. The indices into the list are compared on that ground.
        app.scene()->forEachInTree([&](Node& node) { drawn.push_back(&node); });
        std::vector<TWChicken*> chickens;
        for (Node* node : drawn) {
            if (auto* chicken = dynamic_cast<TWChicken*>(node)) chickens.push_back(chicken);
        }
        std::vector<std::size_t> words;
        // The words on the coops' signs have the same node name, so those below the coops are left
        // out. What remains are the words of the chickens, and there must be as many of them as
        // chickens.
        for (std::size_t at = 0; at < drawn.size(); ++at) {
            if (drawn[at]->getName() == "word" && !drawn[at]->isDescendantOf(coops)) words.push_back(at);
        }
        // A word leaves with its chicken.
        if (words.size() != chickens.size()) {
            strays.insert(fmt::format("{} words of {} chickens", words.size(), chickens.size()));
            return;
        }
        for (const std::size_t at : words) {
            const Node& word = *drawn[at];
            const Rect box = word.getWorldBox();
            for (const std::size_t other : words) {
                const Rect otherBox = drawn[other]->getWorldBox();
                const bool held = std::ranges::any_of(chickens, [](TWChicken* chicken) { return chicken->isHeld(); });
                // Asking for a greater index makes each pair count once and leaves a word out of
                // comparison with itself. While a chicken is held, overlaps are allowed, since the
                // child may carry it anywhere.
                if (other > at && !held && otherBox.intersects(box)) {
                    overlaps.insert(fmt::format("{} on {}", word.getShownText(), drawn[other]->getShownText()));
                }
            }
            // A chicken's word lies in the text box of its layout.
            const auto distance = [&](TWChicken* chicken) {
                return chicken->find("text")->getWorldBox().center().distanceTo(box.center());
            };
            // The words are not children of their chickens, so the owner is taken to be the
            // chicken whose text box has its middle nearest to the word's.
            const TWChicken* owner = *std::ranges::min_element(chickens, {}, distance);
            for (TWChicken* chicken : chickens) {
                if (chicken == owner || !chicken->find("image")->getWorldBox().intersects(box)) continue;
                ++passes;
                // The search starts at the word's own index. To find the chicken from there on
                // means that it is drawn after the word and so over it.
                if (std::ranges::find(drawn.begin() + static_cast<std::ptrdiff_t>(at), drawn.end(), chicken) !=
                    drawn.end()) {
                    hidden.insert(fmt::format("{} at {:.0f} s", word.getShownText(), stage::time()));
                }
            }
        }
    });
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        // The chickens run a while between drags, and pass one another.
        app.wait(1.5f);
        if (const auto move = game->nextMove()) app.drag(move->from, move->to, 0.5f);
    }
    app.setStepObserver({});
    // Without this, a play in which the chickens never came near each other would pass and prove
    // nothing.
    EXPECT_GT(passes, 0);
    EXPECT_THAT(hidden, testing::IsEmpty());
    EXPECT_THAT(strays, testing::IsEmpty());
    // Nor does a word walk over another, but for the one in the child's hand.
    EXPECT_THAT(overlaps, testing::IsEmpty());
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, ACoopsWordLiesOnItsSignWhichWidensForALongWordAndKeepsClearOfTheNext) {
    // "khối lập phương" is the longest of the solid shapes' names.
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    TWGameBase* game = showInVietnamese<TWGameChickensToCoop>("chickens-solid-shape-words");
    // The game has its words by now, so the override can go at once, before any assertion that
    // could leave the test early.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([&] { return app.findAll<TWCoop>().size() == 4; }, 15));
    const auto coops = app.findAll<TWCoop>();
    // Makes sure that the long word is among the four coops; otherwise the checks of the signs
    // would not meet the case they are meant for.
    EXPECT_EQ(std::ranges::count(coops, "khối lập phương", [](TWCoop* coop) { return coop->getWord().text; }), 1);
    std::vector<Rect> signs;
    for (TWCoop* coop : coops) {
        const Rect sign = coop->need("sign")->getWorldBox();
        const Rect word = coop->need("word")->getWorldBox();
        EXPECT_TRUE(sign.contains(word)) << coop->getWord().text;
        signs.push_back(sign);
    }
    // The signs are sorted by their left edges, so comparing each with the next is enough to show
    // that no two touch.
    std::ranges::sort(signs, {}, &Rect::minX);
    for (std::size_t i = 0; i + 1 < signs.size(); ++i) EXPECT_LT(signs[i].maxX(), signs[i + 1].minX()) << i;
    game->onClosedGame(false);
}

TEST_F(LevelGames, TheChickensGuideHoldsOffTouchesOnlyInTheGameAndOnlyWhileItPlays) {
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 0);
    TWGameBase* game = show<TWGameChickensToCoop>(create(312, R"({"text_info": ["a", "b"]})"));
    auto* shield = app.find<TouchShield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getParent(), game);
    // The play is counted for the guide as soon as it starts, while the shield is still up, and
    // not when it ends.
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("key_count_guide_chicken_coops"), 1);
    // The hand takes a chicken to 100 above the middle of its coop's foot.
    std::optional<Vec2> handAt;
    EXPECT_TRUE(app.waitUntil(
        [&] {
            // The place is written over at each step for as long as the shield exists, so the last
            // one that stays is where the hand let the chicken go. It has to be gathered this way
            // because the hand goes away together with the shield.
            if (auto* guide = app.find<TouchShield>()) {
                guide->forEachInTree([&](Node& node) {
                    if (dynamic_cast<ImageView*>(&node)) handAt = node.getWorldPosition();
                });
            }
            return game->isWaitingForChild();
        },
        15));
    EXPECT_EQ(app.find<TouchShield>(), nullptr);
    ASSERT_TRUE(handAt.has_value());
    // The hand's picture stands 75 below the point that it shows, so 75 is added to get the point
    // of the drop. That point must lie 100 above the foot of one of the coops, in the middle of
    // its width.
    const Vec2 dropped = *handAt + Vec2{0, 75};
    EXPECT_THAT(app.findAll<TWCoop>(), testing::Contains(testing::Truly([dropped](const TWCoop* coop) {
                    const Rect box = coop->getWorldBox();
                    return dropped.distanceTo({box.center().x, box.minY() + 100}) < 1;
                })));
}

TEST_F(LevelGames, TheSentenceGamesBringTheirPicturesAndTitlesInAndTakeThemAwayByTheirLayoutsTimelines) {
    const Rect screen{Vec2{0, 0}, visibleSize()};
    struct Case {
        int id;
        std::string config;
        std::string node;
        /// Gone from sight, or standing where the child sees it whole.
        std::function<bool(const Node&)> away;
        std::function<bool(const Node&)> atRest;
        float seconds;
        std::string seen;
    };
    const auto offScreen = [&](const Node& node) { return !node.getWorldBox().intersects(screen); };
    const auto onScreen = [&](const Node& node) { return screen.contains(node.getWorldBox()); };
    // The last text of each case is the order of states that must be seen, with A for away and R
    // for at rest. The owls' board and the title end away, so they read ARARA for two sentences
    // and ARA for one showing. The machine's frame ends with R, because the picture of its last
    // sentence is still there when the game closes.
    const Case cases[] = {
        // Each sentence's picture comes on its board, which came down with the nest, and goes with the owls.
        {326,
         R"({"sentence": [{"text": [{"item": "a"}, {"item": "b"}], "jump_down": [{"item": "a"}], "audio_nature": "c"},
                               {"text": [{"item": "b"}, {"item": "c"}], "jump_down": [{"item": "c"}], "audio_nature": "d"}]})",
         "board", [&](const Node& board) { return offScreen(board) || board.find("image")->getOpacity() == 0; },
         [&](const Node& board) {
             return onScreen(board) && board.getScaleX() == 1 && board.find("image")->getOpacity() == 255;
         },
         120, "ARARA"},
        // Each sentence's picture slides in on its frame, and out before the next.
        {324,
         R"({"question": [{"question_data": "a", "question_text": "a##", "right_ans": 1, "answer": [{"id_ans": 1, "text": "b"}]},
                               {"question_data": "b", "question_text": "b##", "right_ans": 1, "answer": [{"id_ans": 1, "text": "c"}]}]})",
         "frame", offScreen, onScreen, 120, "ARAR"},
        // The title grows and goes again.
        {312, R"({"text_info": ["a", "b"]})", "logo", [](const Node& logo) { return logo.getScaleX() == 0; },
         [](const Node& logo) { return logo.getScaleX() == 1; }, 6, "ARA"},
    };
    for (const Case& each : cases) {
        TWGameBase* game = show<TWGameBase>(create(each.id, each.config));
        const Node* node = game->need(each.node);
        std::string seen;
        const auto look = [&] {
            // A node on its way is neither away nor at rest and gives 0, which is not noted. A
            // state is added only when it differs from the last one, so a stand of many steps
            // leaves one letter.
            const char now = each.away(*node) ? 'A' : each.atRest(*node) ? 'R' : 0;
            if (now && (seen.empty() || seen.back() != now)) seen += now;
        };
        for (int step = 0; step < each.seconds * 60 && !game->isClosed(); ++step) {
            look();
            if (const std::optional<Move> move = game->nextMove()) {
                // A move may be offered only while the picture stands at rest, so the latest
                // letter has to be R at that moment.
                EXPECT_EQ(seen.back(), 'R') << each.id;
                app.drag(move->from, move->to, 0.3f);
            }
            app.step();
        }
        // The loop may end with the game closing in its last step, so the state is looked at once
        // more before the orders are compared.
        look();
        EXPECT_EQ(seen, each.seen) << each.id;
        app.clearStage();
    }
}

TEST(BuildSentence, NoOwlIsDrawnOverAnotherInAnyFrameAsItFliesInDownAndBack) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        play::Session app(play::Options{.seed = seed});
        app.skipFirstRun();
        std::set<std::string> covered;
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            // Every activity of the course that uses the owls' game is played, and not just the
            // first one.
            if (!entry.isGame() || entry.activity.getActivity().game_id != 326) continue;
            play::installFiles(entry);
            app.clearStage();
            TWGameBase* game = app.show(createGame(entry.activity));
            app.setStepObserver([&] {
                // An owl as drawn: its box less the sky above its head and the branch below its feet.
                const auto drawn = [](const TWOwl& owl) {
                    // In a box of 140 by 160 this leaves 130 by 130: 5 off each side, 20 off the
                    // foot and 10 off the top. Two boxes may therefore touch at their empty
                    // borders without counting as covered.
                    const Rect box = owl.find("text")->getParent()->getWorldBox();
                    return Rect(box.at(5.f / 140, 20.f / 160),
                                {box.size.width * 130 / 140, box.size.height * 130 / 160});
                };
                // Each pair is looked at once, by the order of the two pointers, and hidden owls
                // are passed over. A different z marks the owl that is being carried.
                const auto owls = app.findAll<TWOwl>();
                for (const TWOwl* owl : owls) {
                    for (const TWOwl* other : owls) {
                        // The one that the child holds is carried over the others.
                        if (owl >= other || !owl->isVisible() || !other->isVisible() || owl->getZ() != other->getZ())
                            continue;
                        if (drawn(*owl).intersects(drawn(*other))) {
                            covered.insert(fmt::format("{} and {} at {:.1f} s", owl->getWord().text,
                                                       other->getWord().text, stage::time()));
                        }
                    }
                }
            });
            while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
                const Move move = *game->nextMove();
                app.drag(move.from, move.to, 0.3f);
            }
            app.setStepObserver({});
            EXPECT_TRUE(game->isClosed()) << entry.name();
        }
        EXPECT_THAT(covered, testing::IsEmpty()) << "seed " << seed;
    }
}

TEST(BuildSentence, TheOwlsOfASentenceLetterTheirWordsAtOneSizeThatOfTheLongest) {
    gametest::GameSession session;
    const std::vector<std::string> words{"a", "hippopotamuses", "c"};
    TWGameBase* game = session.showGame(326, R"({"sentence": [{"text": [{"item": "a"}, {"item": "hippopotamuses"},
        {"item": "c"}], "jump_down": [{"item": "a"}], "audio_nature": "c"}]})",
                                        words);
    ASSERT_TRUE(game);
    ASSERT_TRUE(session.app.waitUntil([game] { return game->nextMove().has_value(); }, 60));
    std::map<std::string, float> sizes;
    // The words differ, so the map has one size for each owl, and its length of three shows that
    // all of them are on the stage before the sizes are compared.
    for (const TWOwl* owl : session.app.findAll<TWOwl>()) {
        sizes[owl->getWord().text] = owl->find<Label>("text")->getFontSize();
    }
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes.at("a"), sizes.at("hippopotamuses"));
    EXPECT_EQ(sizes.at("c"), sizes.at("hippopotamuses"));
}

TEST_F(LevelGames, AnOwlsWordIsWhiteAndLightsUpYellowByDayAndOrangeByNight) {
    const Ref<TWGameBase> game = create(326, R"({"sentence": [{"text": [{"item": "a"}], "jump_down": [{"item": "a"}],
        "audio_nature": "b"}]})");
    DataAdapter word;
    word.text = "a";
    for (const auto& [night, light] : {std::pair{false, Color::hex(0xFFFF00)}, std::pair{true, Color::hex(0xFF7F00)}}) {
        // An owl is made by itself, with an empty delegate, as nothing here touches it. The second
        // argument tells night from day, and it changes the colour of the light while the word
        // stays white in both.
        const Ref<TWOwl> owl = make<TWOwl>(word, night, TWOwl::Delegate{});
        EXPECT_EQ(owl->getHighlightColor(), light) << night;
        EXPECT_EQ(owl->need<Label>("text")->getColor(), colors::white) << night;
    }
    game->onClosedGame(false);
}

TEST_F(LevelGames, TheOwlsPictureSaysItsSentenceAsSoonAsItIsTouchedAndTakesTouchesAgainWhenItHasBeenHeard) {
    TWGameBase* game = show<TWGameBuildSentence>(createGame(entries.at(326).activity));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    // Leaves the picture time to become touchable after the question, which the assertion below
    // then checks.
    app.wait(1);
    const auto* image = game->need<ImageView>("image");
    ASSERT_TRUE(image->isTouchEnabled());
    const Vec2 picture = image->getWorldBox().center();
    sounds.clear();
    // Held, and let go away from it.
    app.touchDown(picture);
    // One step after the finger is down the sound has to have started, so the touch itself sets it
    // off and not the release. The picture is closed to touches at the same time, which keeps a
    // second tap from starting the sentence over itself.
    app.step();
    EXPECT_FALSE(sounds.empty());
    EXPECT_FALSE(image->isTouchEnabled());
    app.touchUp(picture + Vec2{0, -300});
    EXPECT_TRUE(app.waitUntil([&] { return image->isTouchEnabled(); }, 10));
    game->onClosedGame(false);
}

TEST_F(LevelGames, OwlsBroughtBackByDayToTheirPlacesAndAtNightInOrderReadTheirSentence) {
    // A word may stand twice in a sentence, and then both its owls jump down; a one-word sentence has its owl to bring
    // back too.
    TWGameBase* game = show<TWGameBuildSentence>(create(326, R"({"sentence": [
        {"text": [{"item": "a"}, {"item": "b"}, {"item": "a"}], "jump_down": [{"item": "a"}, {"item": "b"}], "audio_nature": "c"},
        {"category": 1, "text": [{"item": "a"}, {"item": "b"}, {"item": "c"}], "jump_down": [{"item": "c"}, {"item": "a"}], "audio_nature": "d"},
        {"text": [{"item": "d"}], "jump_down": [{"item": "d"}], "audio_nature": "a"}]})"));
    std::vector<std::string> brought;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        const auto waiting = app.findAll<TWOwl>();
        // The owl asked for is the one that waits in a slot at the point where the move starts,
        // within 1 to allow for rounding.
        const auto owl = std::ranges::find_if(waiting, [&](TWOwl* each) {
            return each->isWaitingInSlot() && each->getOwlPosition().distanceTo(move.from) < 1;
        });
        ASSERT_NE(owl, waiting.end());
        // Let go on another owl's place, or anywhere else, it flies back down.
        sounds.clear();
        app.drag(move.from, move.from + Vec2{0, 120}, 0.3f);
        EXPECT_TRUE(heard("sounds/build_sentence/wrong.mp3"));
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 10));
        brought.push_back((*owl)->getWord().text);
        sounds.clear();
        // The move is fetched again, since the game has offered none while the owl flew back.
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        EXPECT_TRUE(heard("sounds/build_sentence/correct.mp3"));
    }
    // The first sentence brings three owls, as the word a has two of them, the second brings two
    // and the third one. By day any order is right, so the first three are compared without order.
    // At night the order of the jump list counts, c before a.
    ASSERT_EQ(brought.size(), 6u);
    EXPECT_THAT(std::vector(brought.begin(), brought.begin() + 3), testing::UnorderedElementsAre("a", "a", "b"));
    EXPECT_THAT(std::vector(brought.begin() + 3, brought.end()), ElementsAre("c", "a", "d"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, EachRowOfTheWallTakesItsWordInTheGapAndTheOtherWordBrickGoesBack) {
    // Six rows written: four are built.
    std::string data;
    for (const char* row : {"a", "b", "c", "d", "e", "f"}) {
        // Puts a comma before each row but the first. The wrong word is a, except in the row whose
        // right word is a, where it is b, so no row offers the same word twice.
        data += fmt::format(R"({}{{"text_full": "{}", "text_true": "{}", "text_false": "{}"}})",
                            data.empty() ? "" : ",", row, row, row[0] == 'a' ? "b" : "a");
    }
    TWGameBase* game = show<TWGameBuildWall>(create(320, R"({"data": [)" + data + "]}"));
    int rows = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        // The hand of every row starts on the right word's brick, where it has landed.
        const auto handShown = [&] {
            const Node* layer = game->getChildByName("guide_layout");
            return layer && !layer->getChildren().empty();
        };
        ASSERT_TRUE(app.waitUntil(handShown, 10));
        EXPECT_LT(game->need("guide_layout")->getChildren().front()->getWorldPosition().distanceTo(move.from), 1);
        const auto bricks = app.findAll<DraggablePiece>();
        // Bricks of finished rows are still on the stage but take no touches, so asking for one
        // that does picks out the other word of the present row.
        const auto other = std::ranges::find_if(
            bricks, [&](auto* brick) { return brick->isTouchEnabled() && !brick->getWorldBox().contains(move.from); });
        ASSERT_NE(other, bricks.end());
        const Vec2 home = (*other)->getWorldBox().center();
        sounds.clear();
        app.drag(home, move.to, 0.3f);
        // The wrong word is heard flying back, and its "oops" once it is back.
        EXPECT_TRUE(heard("sounds/build_wall/buildwall_wrong.mp3"));
        EXPECT_FALSE(heard("sounds/build_wall/buildwall_opps.mp3"));
        ASSERT_TRUE(app.waitUntil([&] { return (*other)->isResting(); }, 5));
        // The sound comes from the brick's arrival, and this step lets the game act on it before
        // the list is read.
        app.step();
        EXPECT_TRUE(heard("sounds/build_wall/buildwall_opps.mp3"));
        EXPECT_LT((*other)->getWorldBox().center().distanceTo(home), 1);
        // From the second row on it watches from one of its two places, away from the gap.
        const Node* crocodile = game->need("crocodile");
        if (rows > 0) {
            EXPECT_THAT(crocodile->getX(), testing::AnyOf(testing::FloatNear(150, 1), testing::FloatNear(850, 1)));
        }
        sounds.clear();
        app.drag(move.from, move.to, 0.3f);
        const auto* row = app.findAll<TWGameBuildWall_Item>().back();
        // The gap is given in the row's own coordinates. It goes through the world into the
        // game's, because the explosion is a child of the game and its place is read there.
        const Vec2 gap = game->toLocal(row->toWorld(row->getGap().center()));
        EXPECT_TRUE(heard("sounds/build_wall/buildwall_correct.mp3"));
        // The brick is smashed at the gap, 100 above the foot of its row.
        const Node* explosion = game->need("explosion");
        ASSERT_TRUE(app.waitUntil([&] { return explosion->isVisible(); }, 10));
        EXPECT_NEAR(explosion->getX(), gap.x, 2);
        // The rows counted so far stand below the present one, so its foot lies at rows times the
        // row height: 0 for the first, one height for the second.
        EXPECT_NEAR(explosion->getY(), static_cast<float>(rows) * TWGameBuildWall_Item::rowHeight + 100, 1);
        ++rows;
    }
    EXPECT_EQ(rows, 4);
    EXPECT_THAT(reports, ElementsAre(true));
    // The wall is done, said so and cheered twice, and then the sun has come down into the sky.
    EXPECT_TRUE(heard("sounds/build_wall/buildwall_mc2.mp3"));
    EXPECT_TRUE(heard("sounds/build_wall/buildwall_winner.mp3"));
    // The sounds were last cleared before the right brick of the last row, so both cheers belong
    // to the end of the wall.
    EXPECT_EQ(std::ranges::count(sounds, "sounds/build_wall/buildwall_yipee.mp3"), 2);
    const Rect sun = game->need("sun")->getWorldBox();
    EXPECT_TRUE(Rect({}, visibleSize()).contains(sun.center()));
}

TEST_F(LevelGames, TheWallsWordBricksFlyInFromTheSideTheCrocodileFacesAndLand350UpByTheGap) {
    struct Case {
        std::string sentence;
        bool flipped;
        /// Where the bricks land, given the gap's start and width and the window's width.
        std::function<std::set<float>(float g, float w, float width)> targets;
    };
    // The two bricks stand 30 to either side of the gap, one measured from its start and one from
    // its end. A gap from 400 with a width of 50 would give 370 and 480.
    const auto overTheGap = [](float g, float w, float) { return std::set<float>{g - 30, g + w + 30}; };
    const Case cases[] = {
        {"one two three b four five six", false, overTheGap},
        {"one two three b four five six", true, overTheGap},
        // Facing a gap by the far edge, the bricks stand back from it.
        {"here are so very many words in one row of the wall that it ends in b", true,
         [](float, float w, float width) {
             return std::set<float>{width - 60 - w / 2, width - 60 - 2 * w};
         }},
    };
    TWGameBase* game =
        show<TWGameBuildWall>(create(320, R"({"data": [{"text_full": "a", "text_true": "a", "text_false": "b"}]})"));
    const float width = visibleSize().width;
    Answers answers({}, {});
    for (const Case& row : cases) {
        SCOPED_TRACE(row.sentence);
        // Searching for the space together with the letter finds the word b and not a b inside
        // another word. The one that is added steps over the space, so the row's range is exactly
        // one letter.
        const int at = static_cast<int>(row.sentence.find(" b")) + 1;
        auto* item = make<TWGameBuildWall_Item>(wall::Row{row.sentence, "b", "c", {}, {}, {}, at, at + 1}, answers,
                                                TWGameBuildWall_Item::Delegate{});
        game->addChild(item);
        // A flipped row has its bricks coming from the right and an unflipped one from the left,
        // which the starting boxes below have to show: wholly beyond the right edge, or wholly
        // short of 0.
        item->onShow(row.flipped, {0, width}, {});
        const Rect gap = item->getGap();
        std::vector<DraggablePiece*> bricks;
        item->forEachInTree([&](Node& node) {
            if (auto* brick = dynamic_cast<DraggablePiece*>(&node)) bricks.push_back(brick);
        });
        ASSERT_EQ(bricks.size(), 2u);
        for (const DraggablePiece* brick : bricks) {
            const Rect box = brick->getBoundingBox();
            EXPECT_TRUE(row.flipped ? box.minX() > width : box.maxX() < 0) << box.minX();
            EXPECT_EQ(brick->getY(), 350);
        }
        app.wait(1.6f);
        // A set is used because it does not matter which of the two words lands on which side. The
        // values are rounded on both sides so that they can be compared exactly.
        std::set<float> landed;
        for (const DraggablePiece* brick : bricks) {
            landed.insert(std::round(brick->getX()));
            EXPECT_NEAR(brick->getY(), 350, 0.01);
        }
        std::set<float> expected;
        for (const float x : row.targets(gap.minX(), gap.size.width, width)) expected.insert(std::round(x));
        EXPECT_EQ(landed, expected);
        item->removeFromParent();
    }
    game->onClosedGame(false);
}

TEST_F(LevelGames, TheSkySlidesInForASecondAndOnlyThenTheCrocodileWalksInTo820) {
    TWGameBase* game =
        show<TWGameBuildWall>(create(320, R"({"data": [{"text_full": "a", "text_true": "a", "text_false": "b"}]})"));
    const Node* sky = game->need("bg");
    const Node* crocodile = game->need("crocodile");
    const float cameFrom = crocodile->getX();
    const float skyFrom = sky->getX();
    app.wait(0.9f);
    // The sky comes from the right and is still short of the middle after 0.9 seconds, while the
    // crocodile has not stirred. At 1.1 seconds the sky is in place and the crocodile is on its
    // way, so the one begins where the other ends.
    EXPECT_GT(sky->getX(), visibleSize().width / 2 + 1);
    EXPECT_LT(sky->getX(), skyFrom);
    EXPECT_EQ(crocodile->getX(), cameFrom);
    app.wait(0.2f);
    EXPECT_NEAR(sky->getX(), visibleSize().width / 2, 0.5f);
    EXPECT_LT(crocodile->getX(), cameFrom);
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/build_wall/buildwall_show_crocodile.mp3"); }, 5));
    EXPECT_NEAR(crocodile->getX(), 820, 0.5f);
}

TEST_F(LevelGames, TheCrocodileWatchesTheFirstRowFromWhereItCameInUnlessItsGapLiesOnTheRight) {
    struct Case {
        const char* sentence;
        float watchesFrom;
        bool facesRight;
    };
    // The word "b" at the start of the sentence and at its end.
    for (const Case& row :
         {Case{"b is the first of these many words", 820, false}, Case{"these many words end with b", 150, true}}) {
        SCOPED_TRACE(row.sentence);
        GameSetup setup = setupOf(R"({"data": [{"text_full": "s", "text_true": "b", "text_false": "c"}]})");
        // The sentence is longer than the names of the ready items, so it is added as an item with
        // the id s. Its right word is the ready item b.
        setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
        setup.images.back()->id = "s";
        setup.images.back()->addProperty("name_1", row.sentence);
        // The steps of create are written out here, since create builds its setup from the config
        // alone and has no way to take the added sentence.
        createGame(entries.at(320).activity)->onClosedGame(false);
        TWGameBase* game = show<TWGameBuildWall>(
            createGame(320, fmt::format("{}game_320/", kq::paths::extracted()), std::move(setup)));
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
        const Node* crocodile = game->need("crocodile");
        EXPECT_NEAR(crocodile->getX(), row.watchesFrom, 1);
        // From 820 it looks left, and from 150 it is turned round to look right, in both cases
        // towards the gap.
        EXPECT_EQ(crocodile->isFlippedX(), row.facesRight);
    }
}

TEST_F(LevelGames, APlugGoesIntoTheBulbOfItsAnswerAndAnyOtherDropSendsItBack) {
    // The bulbs of the second level are written apart, in another order, and one of them is short; the third stands
    // in columns, where a bulb beside another must not take the plug dropped on that other.
    TWGameBase* game = show<GamePlugInBulb2>(create(314, fmt::format(R"({{"number_level": 3, "data": [
        {{"type": 11, "items": [{{"id_answer": 1, "data1": "a"}}, {{"id_answer": 2, "data1": "b"}}]}},
        {{"type": 10, "items": [{{"id_answer": 3, "data1": "c"}}, {{"id_answer": 4, "data1": "d"}}], "item2": [{{"id_answer": 3, "data1": "e"}}]}},
        {}]}})",
                                                                     gametest::plugLevel(6, 11))));
    int connected = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        for (GamePlugInBulb2_Item* other : app.findAll<GamePlugInBulb2_Item>()) {
            // Leaves the bulbs that the plug can wrongly be dropped on: not an item with a plug,
            // not a bulb already lit, and not the one whose socket is the move's own goal.
            if (other->getPlug() || other->isConnected() || other->getSocket().distanceTo(move.to) < 1) continue;
            sounds.clear();
            app.drag(game->nextMove()->from, other->getSocket(), 0.3f);
            EXPECT_TRUE(heard("sounds/plug_in_bulb2/bulb_wrong.mp3"));
            // Until the same plug has sprung back, the next move is another's.
            ASSERT_TRUE(
                app.waitUntil([&] { return game->nextMove() && game->nextMove()->to.distanceTo(move.to) < 1; }, 5));
        }
        sounds.clear();
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        EXPECT_FALSE(heard("sounds/plug_in_bulb2/bulb_wrong.mp3"));
        ++connected;
    }
    // Two plugs of the first level, two of the second and six of the third.
    EXPECT_EQ(connected, 10);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, APlugSentBackRestsBesideItsKnotAndOneThatGoesInBendsItsRopeUntilItIsInAndThenSpringsItStraight) {
    const auto [game, move, item, plug, knot] = showTwoPlugs();
    ASSERT_NE(item, nullptr);

    app.drag(move.from, visibleSize().center() + Vec2{0, 300}, 0.3f);
    app.wait(1);
    EXPECT_EQ(plug->getPosition(), knot + Vec2(27, 0));

    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
    app.drag(game->nextMove()->from, move.to, 0.3f);
    // The nodes are held by references of the test's own. The bend is taken out of the item once
    // the rope is straight, and its last position can be read afterwards only because it is still
    // held here.
    const Ref<Node> start = item->find("rope_start");
    const Ref<Node> end = item->find("rope_end");
    const Ref<Node> bend = item->find("rope_bend");
    ASSERT_TRUE(start && end && bend);
    const Vec2 slack = bend->getPosition();
    EXPECT_EQ(start->getPosition(), knot);
    // While the plug flies in, the rope's end goes with it and its bend stays behind.
    app.wait(0.4f);
    EXPECT_EQ(bend->getPosition(), slack);
    // If the bend were still the middle of the rope, the end would stand at twice its place less
    // the knot. The end having left that point while the bend has not moved shows that the two
    // part during the flight.
    EXPECT_NE(end->getPosition(), slack * 2 - knot);
    // The plug comes to stand 30 left of the socket, and its tail another 30 left of that, where
    // the rope ends. The goal of the move is given in the window, so it is first taken into the
    // item's coordinates.
    const Vec2 plugged = item->toLocal(move.to) + Vec2{-30, 0};
    app.wait(0.2f);
    EXPECT_EQ(plug->getPosition(), plugged);
    EXPECT_NE(bend->getPosition(), slack);
    // Once the bend has sprung to the middle of the rope, the rope is straight from the knot to the plug's tail.
    app.wait(1);
    // A bend in the middle between knot and tail lies on the straight line from one to the other.
    // The bend is then no longer needed, and the line below sees that the item has let go of it.
    EXPECT_EQ(bend->getPosition(), (knot + plugged + Vec2{-30, 0}) / 2);
    EXPECT_FALSE(item->find("rope_bend"));
    game->onClosedGame(false);
}

TEST_F(LevelGames, APlugLetGoSpringsPastItsRestAndBackAlongAnElasticEaseOfThreeQuartersOfASecond) {
    const auto [game, move, item, plug, knot] = showTwoPlugs();
    ASSERT_NE(item, nullptr);
    const Vec2 rest = knot + Vec2{27, 0};

    // The plug is drawn 250 towards the middle of the window, up from the lower half and down from
    // the upper, so it stays in the window and has a long enough way back to be measured.
    const Vec2 away = move.from + Vec2{0, move.from.y > visibleSize().height / 2 ? -250.f : 250.f};
    app.touchDown(move.from);
    app.touchMove(move.from.lerp(away, 0.5f));
    app.touchMove(away);
    const Vec2 letGo = plug->getPosition();
    ASSERT_GT(letGo.distanceTo(rest), 100);
    app.touchUp(away);
    // Along the way from where it was let go, as the share of it covered: 1 at rest, more once past it.
    const Vec2 way = rest - letGo;
    // The way covered so far is projected on the straight line to the rest and divided by the
    // whole. Halfway gives 0.5, and 1.1 means a tenth of the way too far.
    const auto covered = [&] { return (plug->getPosition() - letGo).dot(way) / way.dot(way); };
    const Easing elastic{Curve::Elastic, Ends::Out, 0.6f};
    float farthest = 0;
    float farthestExpected = 0;
    float seconds = stepSeconds;
    // The limit lies half a step before the end, so small errors in the summed time cannot add a
    // turn in which the plug already rests.
    for (; seconds < 0.75f - stepSeconds / 2; seconds += stepSeconds) {
        // The cross product divided by the length of the way is the distance from the straight
        // line, which has to stay below half a unit.
        EXPECT_NEAR((plug->getPosition() - letGo).cross(way) / way.length(), 0, 0.5f) << "it keeps to the straight way";
        EXPECT_NEAR(covered(), elastic(seconds / 0.75f), 0.03f) << seconds;
        farthest = std::max(farthest, covered());
        farthestExpected = std::max(farthestExpected, elastic(seconds / 0.75f));
        EXPECT_FALSE(plug->isResting()) << seconds;
        app.step();
    }
    // It overshoots by about an eighth of the way, once.
    EXPECT_GT(farthest, 1.1f);
    EXPECT_NEAR(farthest, farthestExpected, 0.01f);
    app.step();
    // At the end the place is compared exactly: the spring must finish on the rest itself and not
    // merely near it.
    EXPECT_EQ(plug->getPosition(), rest);
    EXPECT_TRUE(plug->isResting());
    game->onClosedGame(false);
}

TEST_F(LevelGames, ThePlugsHandShowsTheWayOfAPlugTakenAtRandom) {
    std::set<int> shown;
    // Eight runs are made because one run may pick any plug. If each of four plugs is equally
    // likely, all eight runs agree once in 4 to the power of 7, or 16384, tries.
    for (int run = 0; run < 8; ++run) {
        // Set back before each run, so that the showing of an earlier run does not use up the
        // hand.
        TWDefault::getInstance()->setIntegerForKey("key_count_guide_plug_bulbs_2", 0);
        TWGameBase* game = show<GamePlugInBulb2>(
            create(314, fmt::format(R"({{"number_level": 1, "data": [{}]}})", gametest::plugLevel(4, 11))));
        const auto hand = [&]() -> const Node* {
            const Node* layer = game->getChildByName("guide_layout");
            return layer && !layer->getChildren().empty() ? layer->getChildren().front().get() : nullptr;
        };
        ASSERT_TRUE(app.waitUntil([&] { return hand() != nullptr; }, 60));
        const auto plugs = app.findAll<GamePlugInBulb2_Item>();
        const Vec2 from = hand()->getWorldPosition();
        // The plug is found as the one whose middle lies under the hand, and its index among the
        // items is kept. The order of the items is the same in each run, so different indices mean
        // different plugs.
        for (int i = 0; i < static_cast<int>(plugs.size()); ++i) {
            if (plugs[i]->getPlug() && plugs[i]->getPlug()->getWorldBox().center().distanceTo(from) < 1)
                shown.insert(i);
        }
        game->onClosedGame(false);
    }
    EXPECT_GT(shown.size(), 1u);
}

TEST_F(LevelGames, ThePlugsHandGoesOnShowingTheWayAfterAPlugWentBackAndGoesOnceOneIsInItsBulb) {
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_plug_bulbs_2", 0);
    TWGameBase* game = show<GamePlugInBulb2>(create(314, R"({"number_level": 1, "data": [
        {"type": 11, "items": [{"id_answer": 1, "data1": "a"}, {"id_answer": 2, "data1": "b"}]}]})"));
    const auto handShown = [&] {
        const Node* layer = game->getChildByName("guide_layout");
        return layer && !layer->getChildren().empty();
    };
    ASSERT_TRUE(app.waitUntil(handShown, 60));
    const Move move = *game->nextMove();
    // Let go in the middle of the screen, far from every bulb.
    app.drag(move.from, visibleSize().center() + Vec2{0, 300}, 0.3f);
    EXPECT_TRUE(heard("sounds/plug_in_bulb2/bulb_wrong.mp3"));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
    app.wait(1);
    // The plug that went back has not taught the way, so the hand has to return. After a plug has
    // gone in, six seconds without a move must not bring it again, and its layer is gone as well.
    EXPECT_TRUE(app.waitUntil(handShown, 6));
    app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
    app.wait(6);
    EXPECT_EQ(game->getChildByName("guide_layout"), nullptr);
}

class ChickenYard : public LevelGames, public testing::WithParamInterface<Size> {
protected:
    // The window's size is read before the parameter interface, the second base, has been
    // constructed. That works because GetParam is static and reads a value set before the fixture
    // is made.
    ChickenYard() : LevelGames(GetParam()) {}
};

TEST_P(ChickenYard, EveryChickenComesInAndRunsWithItsWordWholeOnTheScreenAndTurnsBackBeforeItWalksOverAnother) {
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    // "khối lập phương" is the longest of the words, and the yard is played to its end in either language.
    for (const bool vietnamese : {true, false}) {
        TWGameBase* game = vietnamese ? showInVietnamese<TWGameChickensToCoop>("chickens-solid-shape-words")
                                      : show<TWGameChickensToCoop>(createGame(entries.at(312).activity));
        kqhelper::language::overrideDisplayLangId(std::nullopt);
        ASSERT_TRUE(game);
        reports.clear();
        const float width = visibleSize().width;
        // Holds the chickens that have once been wholly in the window. From then on they may not
        // leave it unless the child holds them, while one that is still coming in is allowed to be
        // cut.
        std::set<const TWChicken*> inside;
        int cameIn = 0;
        std::map<std::pair<const TWChicken*, const TWChicken*>, float> overlaps;
        std::set<std::string> cut, walkedOver, cutWords;
        app.setStepObserver([&] {
            const auto chickens = app.findAll<TWChicken>();
            // A chicken gone into its coop leaves its place to a new one, which may come where it was.
            std::erase_if(inside, [&](const TWChicken* chicken) {
                // The set goes by address, and a new chicken may be given the address of one that
                // is gone. Without this it would count as already inside and be reported cut as it
                // comes in.
                return std::ranges::find(chickens, chicken) == chickens.end();
            });
            std::map<std::pair<const TWChicken*, const TWChicken*>, float> now;
            for (const TWChicken* chicken : chickens) {
                const Rect word = chicken->getWordBox();
                const Rect body = chicken->getBodyBox();
                const bool whole =
                    std::min(word.minX(), body.minX()) >= 0 && std::max(word.maxX(), body.maxX()) <= width;
                // insert reports a new member just once for each chicken, so the count goes up on
                // the first step at which body and word both lie between the edges.
                if (whole && inside.insert(chicken).second) ++cameIn;
                // Coming in, it shows its word only once the whole word is on the screen.
                if (chicken->getWordLabel()->isVisibleInTree() && (word.minX() < -0.5f || word.maxX() > width + 0.5f))
                    cutWords.insert(chicken->getWord().text);
                // Once in, it stays, however it runs and turns.
                if (!whole && inside.contains(chicken) && !chicken->isHeld())
                    cut.insert(fmt::format("{} at {:.0f}", chicken->getWord().text, chicken->getWorldPosition().x));
                for (const TWChicken* other : chickens) {
                    // The order of the addresses makes each pair count once, and both must be
                    // running on the screen, so a chicken held or still outside does not count.
                    if (other <= chicken || !chicken->isRunningOnScreen() || !other->isRunningOnScreen()) continue;
                    const Rect a = chicken->getBodyBox();
                    const Rect b = other->getBodyBox();
                    if (!a.intersects(b)) continue;
                    const float overlap = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
                    const auto pair = std::pair{chicken, other};
                    now[pair] = overlap;
                    // Meeting is allowed, and so is an overlap that shrinks as they part. A pair
                    // fails when its overlap has grown by more than half a unit since the step
                    // before and is beyond 8: from 10 to 11 fails, from 6 to 7 does not.
                    if (const auto before = overlaps.find(pair);
                        before != overlaps.end() && overlap > before->second + 0.5f && overlap > 8) {
                        walkedOver.insert(fmt::format("{} and {} at {:.0f}", chicken->getWord().text,
                                                      other->getWord().text, a.minX()));
                    }
                }
            }
            // Replaces the whole map, so a pair that no longer touches is forgotten and its next
            // meeting starts anew.
            overlaps = std::move(now);
        });
        while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
            // The chickens run a while between drags, and meet one another.
            app.wait(2.5f);
            if (const auto move = game->nextMove()) app.drag(move->from, move->to, 0.5f);
        }
        app.setStepObserver({});
        // Six chickens set off at first, so more than six shows that later ones, which take the
        // place of those brought home, were watched as well.
        EXPECT_GT(cameIn, 6) << vietnamese;
        EXPECT_THAT(cut, testing::IsEmpty()) << vietnamese;
        EXPECT_THAT(cutWords, testing::IsEmpty()) << vietnamese;
        EXPECT_THAT(walkedOver, testing::IsEmpty()) << vietnamese;
        EXPECT_THAT(reports, ElementsAre(true)) << vietnamese;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ChickenYard, testing::Values(Size{1024, 768}, Size{2560, 1080}));

class PlugLayout : public LevelGames, public testing::WithParamInterface<Size> {
protected:
    PlugLayout() : LevelGames(GetParam()) {}
};

TEST_P(PlugLayout, EveryItemOfALevelHasItsOwnPlaceOnTheScreenAndAllArePlayed) {
    // Up to four pairs stand one above another on each side, and more in columns side by side, down to the most that
    // fit the narrowest window. Each item spans its lamp, its knot, its rope and the plug at rest.
    TWGameBase* game = show<GamePlugInBulb2>(
        create(314, fmt::format(R"({{"number_level": 6, "data": [{}, {}, {}, {}, {}, {}]}})",
                                gametest::plugLevel(2, 11), gametest::plugLevel(3, 12), gametest::plugLevel(4, 14),
                                gametest::plugLevel(5, 11), gametest::plugLevel(6, 13), gametest::plugLevel(10, 11))));
    const Rect screen{Vec2{0, 0}, visibleSize()};
    std::vector<std::size_t> pairsSeen;
    int connected = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        std::vector<GamePlugInBulb2_Item*> items = app.findAll<GamePlugInBulb2_Item>();
        // No item is connected only before the first plug of a level, so the layout is measured
        // once for each level and its number of pairs is noted once.
        if (std::ranges::none_of(items, &GamePlugInBulb2_Item::isConnected)) {
            pairsSeen.push_back(items.size() / 2);
            std::vector<Rect> boxes;
            for (const GamePlugInBulb2_Item* item : items) {
                Rect box = item->getWorldBox();
                // The plug hangs outside its item's box, so the two are joined before the item is
                // compared with the window and with the others.
                if (item->getPlug()) box = box.unitedWith(item->getPlug()->getWorldBox());
                EXPECT_TRUE(screen.contains(box)) << items.size() / 2 << " pairs";
                boxes.push_back(box);
            }
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                        << items.size() / 2 << " pairs, items " << i << ", " << j;
            }
        }
        // A rope, tight or slack, runs under every card and crosses no card's face.
        std::vector<std::string> order;
        game->forEachInTree([&](Node& node) {
            if (node.getName() == "rope" || node.getName() == "panelItem") order.push_back(node.getName());
        });
        // The walk meets what is drawn first before what is drawn over it. All ropes have to come
        // before the first card, which a list split cleanly into ropes and then cards shows.
        EXPECT_TRUE(std::ranges::is_partitioned(order, [](const std::string& name) { return name == "rope"; }));
        EXPECT_EQ(std::ranges::count(order, "rope"), std::ssize(items) / 2);
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        ++connected;
    }
    // The levels may come in any order, so the sizes are sorted before they are compared with
    // those written.
    std::ranges::sort(pairsSeen);
    EXPECT_THAT(pairsSeen, ElementsAre(2, 3, 4, 5, 6, 10));
    // The sum of the pairs of all six levels: 2 + 3 + 4 + 5 + 6 + 10.
    EXPECT_EQ(connected, 30);
    EXPECT_THAT(reports, ElementsAre(true));
}

INSTANTIATE_TEST_SUITE_P(Windows, PlugLayout, testing::Values(Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}));

class WallLayout : public LevelGames, public testing::WithParamInterface<Size> {
protected:
    WallLayout() : LevelGames(GetParam()) {}
};

TEST_P(WallLayout, InVietnameseTheWordBricksLandInsideTheWindowClearOfTheCrocodileAndNumbersAreComparedAsNumbers) {
    TWGameBase* game = showInVietnamese<TWGameBuildWall>("wall-number-sentences");
    ASSERT_TRUE(game);
    const Rect window{{}, visibleSize()};
    std::set<std::string> sentences;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        // The crocodile changes its place from row to row, so its box is taken anew each time the
        // game asks for a word.
        const Rect crocodile = game->find("crocodile")->getWorldBox();
        for (auto* brick : app.findAll<DraggablePiece>()) {
            const Rect box = brick->getWorldBox();
            // A box lies in the window when its lower left and its upper right corner both do, so
            // two points are enough.
            EXPECT_TRUE(window.contains(box.origin) && window.contains({box.maxX(), box.maxY()})) << brick->getName();
            EXPECT_FALSE(box.intersects(crocodile)) << brick->getName();
        }
        for (auto* row : app.findAll<TWGameBuildWall_Item>()) {
            std::string sentence = row->need("sentence")->getShownText();
            while (sentence.ends_with(' ')) sentence.pop_back();
            sentences.insert(sentence);
        }
        const Move move = *game->nextMove();
        app.drag(move.from, move.to, 0.3f);
    }
    // Lifted after the play and not at its start, so the words are in Vietnamese for as long as
    // rows are still being built.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
    EXPECT_THAT(sentences, testing::Contains("Năm lớn hơn ba."));
    EXPECT_THAT(reports, ElementsAre(true));
}

INSTANTIATE_TEST_SUITE_P(Windows, WallLayout, testing::Values(Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}));

TEST_F(LevelGames, EachWagonTakesItsOwnItemAndTheTrainBringsFourAtATime) {
    // Five wagons: four, and then one more after the train has moved on.
    TWGameBase* game =
        show<GameLoadTheTrain>(create(323, R"({"number_level": 1, "data": [{"item_data": "a", "highlight": [
        {"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}, {"key": "b", "other_text": [{"item": "a"}, {"item": "c"}]},
        {"key": "c", "other_text": [{"item": "a"}, {"item": "b"}]}, {"key": "d", "other_text": [{"item": "e"}, {"item": "f"}]},
        {"key": "e", "other_text": [{"item": "d"}, {"item": "f"}]}]}]})"));
    int loaded = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 60) && !game->isClosed()) {
        const Move move = *game->nextMove();
        // Every other plate of the active item is wrong on the wagon, and goes back.
        for (auto* item : app.findAll<GameLoadTheTrain_Item>()) {
            for (std::size_t i = 0; i < 3; ++i) {
                DraggablePiece& plate = item->getPicture(i);
                // Plates that take no touch belong to items whose turn it is not, and the plate
                // under the move's start is the right one. What remains are the wrong plates of
                // the active item.
                if (!plate.isTouchEnabled() || plate.getWorldBox().contains(move.from)) continue;
                const Vec2 home = plate.getWorldBox().center();
                sounds.clear();
                app.drag(home, move.to, 0.3f);
                EXPECT_TRUE(heard("sounds/load_the_train/wrong.mp3"));
                ASSERT_TRUE(app.waitUntil([&] { return plate.isResting(); }, 5));
                EXPECT_LT(plate.getWorldBox().center().distanceTo(home), 1);
            }
        }
        sounds.clear();
        app.drag(move.from, move.to, 0.3f);
        EXPECT_TRUE(heard("sounds/load_the_train/win.mp3"));
        // The plate is on its way: nothing else can be loaded until it has arrived.
        EXPECT_FALSE(game->nextMove());
        ++loaded;
    }
    // Four wagons of the first train and the one that follows after it has moved on.
    EXPECT_EQ(loaded, 5);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, AfterTwoWrongPlatesEveryMissShowsTheRightOne) {
    TWGameBase* game =
        show<GameLoadTheTrain>(create(323, R"({"number_level": 1, "data": [{"item_data": "a", "highlight": [
        {"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    const Move move = *game->nextMove();
    GameLoadTheTrain_Item* item = nullptr;
    DraggablePiece* right = nullptr;
    std::vector<DraggablePiece*> wrong;
    for (auto* each : app.findAll<GameLoadTheTrain_Item>()) {
        for (std::size_t i = 0; i < 3; ++i) {
            DraggablePiece& plate = each->getPicture(i);
            if (!plate.isTouchEnabled()) continue;
            item = each;
            if (plate.getWorldBox().contains(move.from)) {
                right = &plate;
            } else {
                wrong.push_back(&plate);
            }
        }
    }
    // Later lines use all of these without asking, so the three plates of the active item must
    // have been told apart: one right and two wrong.
    ASSERT_TRUE(item && right && wrong.size() == 2);
    // A miss before two wrong plates shows nothing; after them it does.
    const auto missWith = [&](DraggablePiece& plate) {
        const Vec2 home = plate.getWorldBox().center();
        app.drag(home, home + Vec2{visibleSize().width / 4, 0}, 0.3f);
        app.step();
        // The right plate shows itself by an action that runs on it, so a count above 0 one step
        // after the drop means that it is being pointed out. The wait that follows lets both
        // plates come to rest, so that one miss does not run into the next.
        const bool shown = right->getActionCount() > 0;
        EXPECT_TRUE(app.waitUntil([&] { return plate.isResting() && right->getActionCount() == 0; }, 5));
        return shown;
    };
    // The drop lands away from the wagon and so does not count as a wrong plate. After the two
    // wrong plates have been on the wagon, the same drop does bring the hint, and so does the
    // right plate let go in the wrong place.
    EXPECT_FALSE(missWith(*wrong[0]));
    for (DraggablePiece* plate : wrong) {
        app.drag(plate->getWorldBox().center(), move.to, 0.3f);
        ASSERT_TRUE(app.waitUntil([&] { return plate->isResting() && right->getActionCount() == 0; }, 5));
    }
    EXPECT_TRUE(missWith(*wrong[0]));
    EXPECT_TRUE(missWith(*right));
}

TEST_F(LevelGames, TheTrainsPicturesStand50HighOnTheirPlatesAndWagons) {
    const auto entry = play::installedEntry(app, "train-load-pattern");
    ASSERT_TRUE(entry);
    TWGameBase* game = show<GameLoadTheTrain>(createGame(entry->activity));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    const auto pictures = app.findAll([](Node& node) { return node.getName() == "image_item"; });
    ASSERT_FALSE(pictures.empty());
    for (const Node* picture : pictures) {
        EXPECT_LE(picture->getScaledSize().height, 50.5f);
        // A picture is 50 high unless it is so wide that its width sets the limit, which a scaled
        // width above 160 tells.
        EXPECT_TRUE(std::abs(picture->getScaledSize().height - 50) < 0.5f || picture->getScaledSize().width > 160);
    }
}

TEST_F(LevelGames, TheTrainsSpeakerSaysNothingWhileTheTrainRuns) {
    const auto entry = play::installedEntry(app, "train-load-numbers-8");
    ASSERT_TRUE(entry);
    TWGameBase* game = show<GameLoadTheTrain>(createGame(entry->activity));
    // It stands once the game waits for the child.
    SpeakerButton* speaker = nullptr;
    // The assignment in the condition is intended: the search is repeated until it finds a
    // speaker, and the pointer then stays for the rest of the test.
    ASSERT_TRUE(app.waitUntil([&] { return (speaker = app.find<SpeakerButton>()); }, 60));
    // Four wagons are loaded, and the train runs on to bring the next four.
    for (int wagon = 0; wagon < 4; ++wagon) {
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
    }
    const std::string said = speaker->getVoices().at(0);
    ASSERT_FALSE(said.empty());
    // Leaves the sounds of the last loading time to end, so that the count taken next is not
    // raised by them.
    app.wait(1);
    const long before = std::ranges::count(sounds, said);
    // Four taps spread over 1.6 seconds, while the train is on its way.
    for (int i = 0; i < 4; ++i) {
        app.tap(speaker->getWorldBox().center());
        app.wait(0.4f);
    }
    EXPECT_EQ(std::ranges::count(sounds, said), before);
    // Once the train stands, it says the words again.
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    app.tap(speaker->getWorldBox().center());
    app.step(2);
    EXPECT_EQ(std::ranges::count(sounds, said), before + 1);
}

TEST_F(LevelGames, ARightPlateLetGoAwayFromTheWagonGoesBackAndOnlyOneDroppedOnTheTrainIsLoaded) {
    TWGameBase* game =
        show<GameLoadTheTrain>(create(323, R"({"number_level": 1, "data": [{"item_data": "a", "highlight": [
        {"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    const Move move = *game->nextMove();
    // Along the row of plates, in the sky over the wagon, and on the engine in front of it.
    for (const Vec2 away : {move.from + Vec2{visibleSize().width / 3, 0}, Vec2{move.to.x, visibleSize().height - 40},
                            move.to + Vec2{-250, 0}}) {
        sounds.clear();
        app.drag(move.from, away, 0.3f);
        EXPECT_TRUE(heard("sounds/load_the_train/drag.mp3"));
        EXPECT_FALSE(heard("sounds/load_the_train/win.mp3")) << away.x << "," << away.y;
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 5));
        // The plate must be back at the place from which it was taken, and the game must ask for
        // it again.
        EXPECT_LT(game->nextMove()->from.distanceTo(move.from), 1);
    }
    app.drag(move.from, move.to, 0.3f);
    EXPECT_TRUE(heard("sounds/load_the_train/win.mp3"));
    ASSERT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 60));
    // The list was last cleared before the third drop that missed, so the sound belongs to the
    // loading that ended the level.
    EXPECT_TRUE(heard("sounds/load_the_train/show_image.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, TheNameRidesInOnTheBeltWaitsInTheMiddleWhileItIsSaidAndRidesOffBeforeTheFirstQuestion) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 3);
    TWGameBase* game = show<GameRabbitClassify>(create(302, R"({"item": [{"item_data": "a", "type": [1]}],
        "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "one"}]}]})"));
    // A weak reference, because the title is destroyed once it has ridden off. It then reads as
    // null, which is how the wait below notices that it is gone, while a plain pointer would
    // dangle.
    const WeakRef<Node> title{game->need("imgTitle")};
    const float middle = visibleSize().width / 2;
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/rabbit_classify/gameName.mp3"); }, 10));
    EXPECT_NEAR(title->getWorldBox().center().x, middle, 1);
    EXPECT_GT(title->getWorldBox().minY(), game->need("bgRun")->getWorldBox().minY());
    app.wait(1.5f);
    EXPECT_NEAR(title->getWorldBox().center().x, middle, 1);
    // Nothing dims the room meanwhile, and nothing can be dragged.
    EXPECT_TRUE(app.findAll<TouchShield>().empty());
    EXPECT_FALSE(game->nextMove());
    float left = 0;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            // Written at each step while the title lives, so that what remains is its left edge at
            // the last step before it went.
            if (title) left = title->getWorldBox().minX();
            return !title;
        },
        5));
    // Gone to the right, its last step taking it off the screen.
    EXPECT_GT(left, visibleSize().width * 0.9f);
    EXPECT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
}

TEST_F(LevelGames, WhileTheDemonstrationIsDueAThingGlidesIntoItsBoxWithTheBeltStillAndLightsALampOfItsOwn) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 0);
    TWGameBase* game = show<GameRabbitClassify>(
        create(302, R"({"item": [{"item_data": "a", "type": [1]}, {"item_data": "b", "type": [2]}],
        "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "one"}, {"id": 2, "text": "a box of many things"}]}]})"));
    // Both boxes are named at the size of the longer name.
    std::vector<float> names;
    // The static cast relies on the nodes of this name being labels. The fitted size is compared,
    // as that is the one which the longer name forces on both boxes.
    for (Node* name : app.findAll([](Node& node) { return node.getName() == "boxName"; }))
        names.push_back(static_cast<const Label*>(name)->getFittedFontSize());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], names[1]);
    const Node* belt = game->need("panelRun");
    ASSERT_TRUE(app.waitUntil(
        [&] {
            // The thing that the demonstration moves is a child of the game itself, two below the
            // overlays, and so can be told from the things that ride on the belt.
            return std::ranges::any_of(game->getChildren(),
                                       [](const Ref<Node>& child) { return child->getZ() == overlayZ - 2; });
        },
        60));
    // The thing and the hand are the game's own, and go once the thing is in its box; the belt stands meanwhile.
    const float beltAt = belt->getX();
    app.wait(1.5f);
    EXPECT_EQ(belt->getX(), beltAt);
    EXPECT_FALSE(game->nextMove());
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 10));
    app.wait(1);
    // Neither the thing at two below the overlays nor anything between it and them may be left
    // among the game's children, once the demonstration is over.
    EXPECT_TRUE(std::ranges::none_of(game->getChildren(), [](const Ref<Node>& child) {
        return child->getZ() >= overlayZ - 2 && child->getZ() < overlayZ;
    }));
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("key_show_guide_classify", 0), 1);
    // Its box is heard right before its lamp lights.
    const auto right = std::ranges::find(sounds, "sounds/rabbit_classify/rabbit_classify_correct.mp3");
    // Both searches give the first time that a sound was heard, and the earlier place in the list
    // is the earlier sound. If the right sound were missing, its search would give the end and the
    // comparison would fail.
    EXPECT_LT(right, std::ranges::find(sounds, "sounds/rabbit_classify/rabbit_classify_light_on.mp3"));
    // Two things of the belt and the demonstration's lamp end the level.
    int placed = 0;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 90) && !game->isClosed()) {
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        ++placed;
    }
    // Three lamps end the level, and the demonstration has already lit one of them.
    EXPECT_EQ(placed, 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

// The belt stands from the first level's start while the demonstration is due, its queue waiting off the screen as the
// question is said; the demonstration comes with the music, a second after the question, its thing drops into its box
// as one that the child drops there does, and the belt runs again.
TEST_F(LevelGames, WhileTheDemonstrationIsDueTheBeltStandsFromTheLevelsStartWithItsQueueOffTheScreen) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 0);
    TWGameBase* game = show<GameRabbitClassify>(createGame(entries.at(302).activity));
    Node* belt = game->need("panelRun");
    // The things in the queue are the belt's children whose names begin with item_. The thing of
    // the demonstration belongs to the game and is not among them.
    const auto things = [&] {
        return app.findAll([&](Node& node) { return node.getParent() == belt && node.getName().starts_with("item_"); });
    };
    ASSERT_TRUE(app.waitUntil([&] { return !things().empty(); }, 30));
    const float beltAt = belt->getX();
    const auto demonstrates = [&] {
        return std::ranges::any_of(game->getChildren(), [](const Ref<Node>& child) {
            return child->getZ() == overlayZ - 2 && child->getOpacity() > 0;
        });
    };
    // Both keep the greatest value seen over the whole wait. They start from a place left of
    // anything expected and from the belt's own place, so any step to the right would show.
    float rightmost = -visibleSize().width, furthest = beltAt;
    for (const double end = stage::time() + 60; !demonstrates() && stage::time() < end; app.step()) {
        for (Node* thing : things()) rightmost = std::max(rightmost, thing->getWorldBox().maxX());
        furthest = std::max(furthest, belt->getX());
    }
    ASSERT_TRUE(demonstrates());
    EXPECT_EQ(furthest, beltAt);
    EXPECT_LE(rightmost, 0);
    EXPECT_TRUE(game->getChildByName("level_music"));
    const auto shown =
        std::ranges::find_if(game->getChildren(), [](const Ref<Node>& child) { return child->getZ() == overlayZ - 2; });
    ASSERT_NE(shown, game->getChildren().end());
    const WeakRef<Node> thing = shown->get();
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    // The belt has moved on by the time the first move is offered, so it is running again.
    EXPECT_GT(belt->getX(), beltAt);
    // Gone down into its box, behind its front, whole.
    ASSERT_TRUE(thing);
    // Two parents up, because a layer that clips lies between the thing and the box.
    const Node* box = thing->getParent() ? thing->getParent()->getParent() : nullptr;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getName(), "boxContain");
    EXPECT_EQ(thing->getOpacity(), 255);
    EXPECT_LT(thing->getWorldBox().maxY(), box->getWorldBox().minY());
}

// A second after the last lamp of the last level has lit, the boxes and the rabbit are gone at once where they stood,
// and the game ends a tenth of a second later.
TEST_F(LevelGames, TheLastLampsSecondEndsTheRabbitsGameWithItsBoxesGoneWhereTheyStood) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 3);
    TWGameBase* game = show<GameRabbitClassify>(create(302, R"({"item": [{"item_data": "a", "type": [1]}],
        "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "one"}]}]})"));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    Node* box = app.find("boxContain");
    ASSERT_TRUE(box);
    // Compared with the place after the box has vanished, which shows that it did not slide away
    // first.
    const Vec2 stood = box->getWorldPosition();
    app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/rabbit_classify/rabbit_classify_light_on.mp3"); }, 5));
    const double lit = stage::time();
    ASSERT_TRUE(app.waitUntil([&] { return !box->isVisible(); }, 5));
    const double gone = stage::time();
    EXPECT_NEAR(gone - lit, 1, 0.05);
    EXPECT_EQ(box->getWorldPosition(), stood);
    ASSERT_TRUE(app.waitUntil([&] { return !reports.empty(); }, 1));
    EXPECT_NEAR(stage::time() - gone, 0.1, 0.05);
    EXPECT_THAT(reports, ElementsAre(true));
}

/// Two levels of the rabbit's: "c" belongs in no box of the level with two boxes, and rides on; the other level has a
/// box of its own.
constexpr char twoRabbitLevels[] = R"({"item": [
    {"item_data": "a", "type": [1, 3]}, {"item_data": "b", "type": [2]}, {"item_data": "c", "type": [3]}],
    "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "one"}, {"id": 2, "text": "two"}]},
            {"audio_mc_path": "b", "data": [{"id": 3, "text": "three"}]}]})";

TEST_F(LevelGames, AThingThatLeavesTheBeltOnTheRightQueuesBehindOneFlyingBackToItsPlaceLeftOfTheScreen) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 3);
    TWGameBase* game = show<GameRabbitClassify>(create(302, twoRabbitLevels));
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60));
    auto* back = game->find<DraggablePiece>("item_a");
    auto* leaving = game->find<DraggablePiece>("item_b");
    auto* other = game->find<DraggablePiece>("item_c");
    ASSERT_TRUE(back && leaving && other);
    Node& belt = *back->getParent();
    const float width = visibleSize().width;
    const float y = back->getWorldBox().center().y;
    // Sets a piece by its place in the window, which is then taken into the belt's coordinates.
    // The height stays that of the belt's row.
    const auto placeAt = [&](DraggablePiece& piece, float x) { piece.setPosition(belt.toLocal({x, y})); };

    // The last of the queue is taken by the sliver of it on the screen, and let go up in the room, as another is about
    // to leave.
    placeAt(*other, width / 2);
    // With its middle 60 left of the window, just the right end of the thing can be touched, and
    // its place on the belt lies outside the window.
    placeAt(*back, -60);
    app.touchDown({5, y});
    app.touchMove({25, y + 200});
    app.touchMove({45, y + 400});
    app.step();
    // The left edge now stands 6 inside the window's right edge, so the belt takes the thing off
    // within the next few steps, while the other one is still flying back.
    placeAt(*leaving, width + leaving->getWorldBox().size.width / 2 - 6);
    app.touchUp({45, y + 400});
    ASSERT_TRUE(back->isReturning());
    const Vec2 home = back->getHome();
    ASSERT_LT(belt.toWorld(home).x, 0);
    app.wait(0.2f);
    // The thing that left takes its place 300 behind the home of the one flying back. Measured
    // from where that one is at the moment, up in the room, the two would end up lying over each
    // other or too far apart.
    EXPECT_FLOAT_EQ(leaving->getX(), home.x - 300);
    game->onClosedGame(false);
}

TEST_F(LevelGames, ThingsOnTheBeltGoIntoTheBoxesWhereTheyBelongLevelByLevelAndNoneIsLeftOver) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 3);
    TWGameBase* game = show<GameRabbitClassify>(create(302, twoRabbitLevels));
    int placed = 0;
    bool triedWrong = false;
    while (app.waitUntil([&] { return game->isClosed() || game->nextMove(); }, 90) && !game->isClosed()) {
        const Move move = *game->nextMove();
        const Node* other = nullptr;
        for (const Ref<Node>& node : game->need("panelBot")->getChildren()) {
            // The box in which the move does not end is the other one. In the level with a single
            // box there is none, and the pointer stays null.
            if (node->getName() == "boxContain" && !node->getWorldBox().contains(move.to)) other = node.get();
        }
        // The exchange runs only when there is another box, so the wrong try is kept for the level
        // that has two, whichever comes first. After it the flag is set and no further try is
        // made.
        if (other && !std::exchange(triedWrong, true)) {
            // Into the other box of the level with two, a thing is refused, and rides on.
            sounds.clear();
            app.drag(move.from, other->getWorldBox().center(), 0.3f);
            EXPECT_TRUE(heard("sounds/rabbit_classify/rabbit_classify_wrong.mp3"));
            continue;
        }
        sounds.clear();
        app.drag(move.from, move.to, 0.3f);
        // The sound comes as the thing lands on the box and not as it is let go, so up to 0.2
        // seconds are given to it.
        EXPECT_TRUE(app.waitUntil([&] { return heard("sounds/rabbit_classify/rabbit_classify_correct.mp3"); }, 0.2f));
        ++placed;
        // The things of a finished level leave the belt with it.
        if (placed == 2) {
            ASSERT_TRUE(app.waitUntil([&] { return app.findAll<DraggablePiece>().size() <= 3; }, 10));
        }
    }
    // Two for each level: a and b go into the two boxes of the one, a and c into the box of the
    // other.
    EXPECT_EQ(placed, 4);
    EXPECT_TRUE(triedWrong);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, EachRabbitLevelsMusicLoopsFromAfterItsQuestionUntilTheLevelIsDone) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 3);
    TWGameBase* game = show<GameRabbitClassify>(create(302, twoRabbitLevels));
    const std::string music = "sounds/rabbit_classify/rabbit_classify_bg_music.mp3";
    const auto playing = [&] { return game->find<LoopedSound>("level_music") != nullptr; };
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(app.waitUntil(playing, 60)) << level;
        // One start for each level so far. The count is the same after the music has run past its
        // own length, so it is looped and not started again.
        EXPECT_EQ(std::ranges::count(sounds, music), level);
        // It plays on past its own length as one sound, looped.
        app.wait(audio::lengthOf(music) + 1);
        EXPECT_TRUE(playing()) << level;
        EXPECT_EQ(std::ranges::count(sounds, music), level);
        // Plays the level on until its music has gone, making a move whenever one is offered and a
        // single step otherwise.
        while (playing() && !game->isClosed()) {
            if (const std::optional<Move> move = game->nextMove()) app.drag(move->from, move->to, 0.3f);
            app.step();
        }
    }
    EXPECT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 10));
    EXPECT_EQ(std::ranges::count(sounds, music), 2);
}

TEST_F(LevelGames, TheTrainsHandComesBackAfterAWrongPlateUntilTheFirstWagonIsLoadedAndNeverAfter) {
    TWGameBase* game =
        show<GameLoadTheTrain>(create(323, R"({"number_level": 1, "data": [{"item_data": "a", "highlight": [
        {"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}, {"key": "b", "other_text": [{"item": "a"}, {"item": "c"}]}]}]})"));
    const auto handShown = [&] {
        const Node* layer = game->getChildByName("guide_layout");
        return layer && !layer->getChildren().empty();
    };
    ASSERT_TRUE(app.waitUntil(handShown, 60));
    const Move move = *game->nextMove();
    DraggablePiece* wrong = nullptr;
    for (auto* item : app.findAll<GameLoadTheTrain_Item>()) {
        for (std::size_t i = 0; i < 3; ++i) {
            DraggablePiece& plate = item->getPicture(i);
            // The last wrong plate found is kept, and either of the two would do.
            if (plate.isTouchEnabled() && !plate.getWorldBox().contains(move.from)) wrong = &plate;
        }
    }
    ASSERT_NE(wrong, nullptr);
    app.drag(wrong->getWorldBox().center(), move.to, 0.3f);
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(app.waitUntil(handShown, 5));
    app.drag(move.from, move.to, 0.3f);
    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 10));
    app.wait(7);
    EXPECT_FALSE(handShown());
}

TEST_F(LevelGames, ALoadTheTrainLevelsPictureGrowsInTheMiddleAndGoesAboveTheTrain150HighOnceItsQuestionIsHeard) {
    TWGameBase* game = show<GameLoadTheTrain>(create(323, R"({"number_level": 1, "data": [
        {"item_data": "a", "show_intro_image": true, "highlight": [{"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"));
    ASSERT_TRUE(app.waitUntil([&] { return game->find("aImage") != nullptr; }, 60));
    const Ref<Node> picture = game->find("aImage");
    EXPECT_EQ(picture->getPosition(), Vec2(512, 384));
    // The picture starts at almost nothing and has to be at full size 0.6 seconds later, still in
    // the middle.
    EXPECT_LT(picture->getScale(), 0.1f);
    app.wait(0.6f);
    EXPECT_EQ(picture->getScale(), 1);
    EXPECT_EQ(picture->getPosition(), Vec2(512, 384));

    ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 30));
    app.wait(0.5f);
    // A quarter of the window's width left of the middle. The picture itself is still the same
    // node, held by the reference above.
    EXPECT_EQ(picture->getPosition(), Vec2(512 - 256, 650));
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScale(), 150);
    game->onClosedGame(false);
}

TEST_F(LevelGames, ALoadTheTrainLevelsPictureIsTakenAwayAsTheTrainLeavesAndTheNextLevelBringsItsOwn) {
    TWGameBase* game = show<GameLoadTheTrain>(create(323, R"({"number_level": 2, "data": [
        {"item_data": "a", "show_intro_image": true, "highlight": [{"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]},
        {"item_data": "b", "show_intro_image": true, "highlight": [{"key": "b", "other_text": [{"item": "a"}, {"item": "c"}]}]}]})"));
    for (int level = 0; level < 2; ++level) {
        ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60)) << level;
        const Ref<Node> picture = game->find("aImage");
        ASSERT_TRUE(picture) << level;
        // Cleared in each level, so that the sound which marks its end cannot be the one of the
        // level before.
        sounds.clear();
        app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/load_the_train/show_image.mp3"); }, 5)) << level;
        app.wait(0.6f);
        // The picture is still there 0.6 seconds after the sound and gone at 0.8. The reference
        // keeps the node alive, so having no parent is what shows that it was taken away.
        EXPECT_TRUE(picture->getParent()) << level;
        app.wait(0.2f);
        EXPECT_FALSE(picture->getParent()) << level;
        EXPECT_FALSE(game->find("aImage")) << level;
    }
    EXPECT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 30));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(LevelGames, LoadTheTrainHidesItsSpeakerAsItLeavesAnEmptySceneAtTheEnd) {
    for (const int id : {323}) {
        TWGameBase* game = show<TWGameBase>(createGame(entries.at(id).activity));
        const play::Solver solve = play::solverFor(std::to_string(id));
        int steps = 0;
        int lastSeen = 0;
        bool shown = false;
        // Ten minutes of steps at the most, after which the assertion below reports a game that
        // has not ended.
        while (!game->isClosed() && steps < 60 * 600) {
            solve(app, *game);
            app.step();
            ++steps;
            for (const SpeakerButton* speaker : app.findAll<SpeakerButton>()) {
                if (speaker->isVisible()) lastSeen = steps;
            }
            // Set once the speaker has been seen. Without it, a speaker that never appeared would
            // pass the check of the last half second.
            shown = shown || lastSeen == steps;
        }
        ASSERT_TRUE(game->isClosed()) << id;
        EXPECT_TRUE(shown) << id;
        // Hidden for at least the last half second, as the scene empties.
        EXPECT_GT(steps - lastSeen, 30) << id;
    }
}

TEST_F(LevelGames, ALitCardKeepsItsPictureOnAPlateAndThePlugsAndCablesGoAsTheCardsLeave) {
    TWGameBase* game = show<GamePlugInBulb2>(create(314, R"({"number_level": 2, "data": [
        {"type": 11, "items": [{"id_answer": 1, "data1": "a"}, {"id_answer": 2, "data1": "b"}]},
        {"type": 11, "items": [{"id_answer": 1, "data1": "c"}, {"id_answer": 2, "data1": "d"}]}]})"));
    for (int level = 0; level < 2; ++level) {
        for (int plug = 0; plug < 2; ++plug) {
            ASSERT_TRUE(app.waitUntil([&] { return game->nextMove().has_value(); }, 60)) << level;
            app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
        }
        std::vector<GamePlugInBulb2_Item*> plugs;
        for (GamePlugInBulb2_Item* item : app.findAll<GamePlugInBulb2_Item>()) {
            if (item->getPlug()) {
                plugs.push_back(item);
                continue;
            }
            // Each bulb shows a picture, on a plate of its own once it is lit.
            ASSERT_TRUE(app.waitUntil([&] { return item->need("bg1")->isVisible(); }, 3));
            const Node* plate = item->find("lit_plate");
            EXPECT_TRUE(plate && plate->isVisibleInTree());
        }
        ASSERT_EQ(plugs.size(), 2u);
        // Once the cards start to leave, the plugs and their cables are gone before the cards are.
        const float start = plugs[0]->getWorldBox().minX();
        // The card having moved more than 1 to the left marks the start of the leaving, from which
        // the 0.45 seconds are counted.
        ASSERT_TRUE(app.waitUntil([&] { return plugs[0]->getWorldBox().minX() < start - 1; }, 10)) << level;
        app.wait(0.45f);
        EXPECT_GT(plugs[0]->getWorldBox().maxX(), 0) << "the card is still in sight";
        // The tint as displayed is read and not the node's own opacity, so it does not matter
        // whether the plug or something above it was faded.
        for (const GamePlugInBulb2_Item* item : plugs) EXPECT_EQ(item->getPlug()->getDisplayedTint().a, 0) << level;
        for (Node* rope : app.findAll([](Node& node) { return node.getName() == "rope"; })) {
            EXPECT_EQ(rope->getDisplayedTint().a, 0) << level;
        }
    }
    EXPECT_TRUE(app.waitUntil([&] { return game->isClosed(); }, 10));
    EXPECT_THAT(reports, ElementsAre(true));
}

/// The piece of a game's that covers a point of the window and takes touches.
DraggablePiece* pieceAt(play::Session& app, Vec2 point) {
    // The first match is returned, and null when no piece that takes touches covers the point.
    // Callers assert the result before they use it, or rely on a move that starts on such a piece.
    for (DraggablePiece* piece : app.findAll<DraggablePiece>()) {
        if (piece->isTouchEnabled() && piece->getWorldBox().contains(point)) return piece;
    }
    return nullptr;
}

TEST_F(LevelGames, EachLevelGameMovesItsPiecesWhereAndAsFastAsTheChildShouldSeeThem) {
    TWDefault::getInstance()->setIntegerForKey("key_show_guide_classify", 3);
    const Rect window{Vec2{0, 0}, visibleSize()};
    const auto waitForMove = [&](TWGameBase* game) {
        return app.waitUntil([&] { return game->nextMove().has_value(); }, 60);
    };
    // Each entry is a sentence that says what is checked, and the check itself, run one after
    // another at the end. An assertion that fails inside a check leaves that check alone, and the
    // others are still run, with the sentence in the trace of the failure.
    const std::vector<std::pair<std::string, std::function<void()>>> figures{
        {"the word train's wrong box is heard wrong only once it is back, half a second after it was let go, and the "
         "word fades out over half a second as the train leaves",
         [&] {
             TWGameBase* game = show<TWGameWordTrain>(
                 create(240, R"({"character": "a", "list_items": ["a"], "list_distracting": ["c"]})"));
             ASSERT_TRUE(waitForMove(game));
             const Move move = *game->nextMove();
             auto* wrong = game->find<DraggablePiece>("option_c");
             const Vec2 home = wrong->getWorldBox().center();
             sounds.clear();
             app.drag(home, move.to, 0.3f);
             // Three tenths of a second after it was let go the box has overshot its place and is
             // not at rest, so the sound must not have come. It has to follow within the next
             // quarter of a second or so.
             app.wait(0.3f);
             EXPECT_GT(wrong->getWorldBox().center().distanceTo(home), 2) << "it springs past its place";
             EXPECT_FALSE(heard("sounds/word_train/wordtrain_wrong.mp3"));
             ASSERT_TRUE(app.waitUntil([&] { return wrong->isResting(); }, 0.25f));
             app.step();
             EXPECT_TRUE(heard("sounds/word_train/wordtrain_wrong.mp3"));

             app.drag(move.from, move.to, 0.3f);
             const Node* word = game->need("layout_text");
             const Node* picture = game->need("item_img");
             ASSERT_TRUE(app.waitUntil([&] { return picture->getOpacity() < 255; }, 20)) << "the train leaves";
             EXPECT_GT(word->getOpacity(), 200);
             // Halfway through the half second the word must be partly faded, between 60 and 200
             // of 255. A word hidden at a stroke would fail here, and one that faded too slowly
             // would fail in the check after it.
             app.wait(0.25f);
             EXPECT_GT(word->getOpacity(), 60);
             EXPECT_LT(word->getOpacity(), 200);
             app.wait(0.3f);
             EXPECT_EQ(word->getOpacity(), 0);
         }},
        {"the wall's right brick snaps into its gap in a twentieth of a second",
         [&] {
             TWGameBase* game = show<TWGameBuildWall>(
                 create(320, R"({"data": [{"text_full": "a", "text_true": "a", "text_false": "b"}]})"));
             ASSERT_TRUE(waitForMove(game));
             const Move move = *game->nextMove();
             DraggablePiece* brick = pieceAt(app, move.from);
             ASSERT_NE(brick, nullptr);
             app.drag(move.from, move.to + Vec2{80, 40}, 0.3f);
             // A twentieth of a second is 0.05, so at 0.06 the brick has to be in the gap although
             // it was let go 80 to the side and 40 above.
             app.wait(0.06f);
             EXPECT_LT(brick->getWorldBox().center().distanceTo(move.to), 1);
         }},
        {"the diamond dig's name stands whole in the window below the stone's middle, and the axe strikes the middle "
         "of the intro's stone and the foot of a wrong stone",
         [&] {
             TWGameBase* game = show<GameDiamondDig>(
                 create(322, R"({"data": [{"question": "a", "true_answer": "b", "false_answer": "c"}]})"));
             // The picture is searched for at each call, since it exists only during the intro.
             // Null means that it is not on the stage.
             const auto name = [&]() -> const ImageView* {
                 for (const ImageView* picture : app.findAll<ImageView>()) {
                     if (picture->getPicture() == "games/diamond_dig/diamond_dig_game_name.png") return picture;
                 }
                 return nullptr;
             };
             ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/diamond_dig/gameName.mp3"); }, 20));
             ASSERT_NE(name(), nullptr);
             const Rect box = name()->getWorldBox();
             EXPECT_TRUE(window.contains(box));
             // The middle of the name lies 37 below the middle of the window, which also costs it
             // 74 of the height in which it may grow, as the size check below takes into account.
             EXPECT_LT(box.center().distanceTo(window.center() - Vec2{0, 37}), 0.5f);
             const Size own = name()->getNaturalSize();
             EXPECT_NEAR(box.size.width / box.size.height, own.width / own.height, 0.01f) << "it keeps its shape";
             // Two and a half times its size where that fits, else as large as the window holds.
             EXPECT_TRUE(name()->getScale() == 2.5f || std::abs(box.size.width - (window.size.width - 40)) < 0.5f ||
                         std::abs(box.size.height - (window.size.height - 74 - 40)) < 0.5f)
                 << box.size.width << " x " << box.size.height;

             const auto axe = [&]() -> const GAFWrapper* {
                 for (const Ref<Node>& node : game->need("objectLayout")->getChildren()) {
                     if (const auto* animation = dynamic_cast<const GAFWrapper*>(node.get())) return animation;
                 }
                 return nullptr;
             };
             ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/diamond_dig/smash_begin.mp3"); }, 20));
             ASSERT_NE(axe(), nullptr);
             EXPECT_TRUE(axe()->isVisible());
             EXPECT_LT(axe()->getWorldPosition().distanceTo(window.center()), 0.5f);

             ASSERT_TRUE(waitForMove(game));
             const auto stones = app.findAll<GameDiamondDig_Item>();
             const auto wrong = std::ranges::find_if(stones, [](auto* stone) { return !stone->getStone().isTrue; });
             ASSERT_NE(wrong, stones.end());
             app.tap(*wrong);
             app.step();
             const Rect stone = (*wrong)->getWorldBox();
             EXPECT_TRUE(axe()->isVisible());
             // The axe has now struck the middle of the wrong stone's lower edge, where in the
             // intro it struck the middle of its stone.
             EXPECT_LT(axe()->getWorldPosition().distanceTo({stone.center().x, stone.minY()}), 0.5f);
         }},
        {"the bulldozer knocks its house down from where it stands, 1.6 s after the tap, and the next word is called "
         "once its sequence is over",
         [&] {
             TWGameBase* game =
                 show<GameBulldozer>(create(325, R"({"type_play": 4, "random": {"image": true, "text": true},
                 "data": [{"text_info": "a"}, {"text_info": "b"}, {"text_info": "c"}, {"text_info": "d"}]})"));
             ASSERT_TRUE(waitForMove(game));
             // The words are called in the written order, so the first call is answered by the
             // house at index 0, whose rubble is watched below.
             auto& cells = app.findAll<GameBulldozer_Item>().front()->getCells();
             const GAFWrapper* bulldozer = nullptr;
             for (const Ref<Node>& node : game->need("layout_touch")->getChildren()) {
                 if (const auto* each = dynamic_cast<const GAFWrapper*>(node.get())) bulldozer = each;
             }
             ASSERT_NE(bulldozer, nullptr);
             const Vec2 stands = bulldozer->getWorldPosition();
             double down = 0;
             double called = 0;
             float wandered = 0;
             // Zero stands for a moment that has not come. The next call counts only after the
             // house is down, since the game still offers the present one at the start. The
             // greatest distance from the starting place shows whether the bulldozer ever moved.
             app.setStepObserver([&] {
                 wandered = std::max(wandered, bulldozer->getWorldPosition().distanceTo(stands));
                 if (down == 0 && cells[0].rubble) down = stage::time();
                 if (called == 0 && down != 0 && game->nextMove()) called = stage::time();
             });
             app.tap(game->nextMove()->from);
             const double tapped = stage::time();
             ASSERT_TRUE(app.waitUntil([&] { return called != 0; }, 20));
             app.setStepObserver({});
             EXPECT_NEAR(down - tapped, 1.6, 0.05);
             EXPECT_GT(called - tapped, 2.55) << "the destroy sequence of 2.6 s is played out";
             EXPECT_EQ(wandered, 0);
         }},
        {"load-the-train loads a plate where the finger lets it go on the wagon, wherever the plate's middle lies, "
         "and the cargo bounces on the wagon's floor",
         [&] {
             TWGameBase* game =
                 show<GameLoadTheTrain>(create(323, R"({"number_level": 1, "data": [{"item_data": "a", "highlight": [
                 {"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"));
             ASSERT_TRUE(waitForMove(game));
             const Move move = *game->nextMove();
             const auto wagons = app.findAll<GameLoadTheTrain_Wagon>();
             const auto wagon =
                 std::ranges::find_if(wagons, [&](auto* each) { return each->getWorldBox().contains(move.to); });
             ASSERT_NE(wagon, wagons.end());
             const Rect onto = (*wagon)->getWorldBox();
             const Rect plate = pieceAt(app, move.from)->getWorldBox();
             ASSERT_GT(plate.size.width, 20);
             // Held by its left edge and let go just short of the wagon, its middle over the wagon.
             sounds.clear();
             // The finger ends 4 short of the wagon. It holds the plate by its left edge, so most
             // of the plate is over the wagon, and it is still refused.
             app.drag({plate.minX() + 4, plate.center().y}, {onto.minX() - 4, onto.center().y}, 0.3f);
             EXPECT_FALSE(heard("sounds/load_the_train/win.mp3"));
             ASSERT_TRUE(waitForMove(game));
             // Held by its right edge and let go just inside the wagon, its middle off it.
             app.drag({plate.maxX() - 4, plate.center().y}, {onto.minX() + 4, onto.center().y}, 0.3f);
             EXPECT_TRUE(heard("sounds/load_the_train/win.mp3"));

             const Node* cargo = (*wagon)->need("img");
             ASSERT_TRUE(app.waitUntil([&] { return cargo->isVisible(); }, 3));
             const float floor = cargo->getWorldBox().minY();
             const float top = cargo->getWorldBox().maxY();
             float lowest = floor;
             float highest = top;
             // Over 24 steps, or 0.4 seconds, the lowest foot and the highest top are kept. The
             // foot may not move while the top rises, so the cargo stretches from the floor and
             // does not hop or sink through it.
             for (int step = 0; step < 24; ++step) {
                 app.step();
                 lowest = std::min(lowest, cargo->getWorldBox().minY());
                 highest = std::max(highest, cargo->getWorldBox().maxY());
             }
             EXPECT_NEAR(lowest, floor, 0.5f);
             EXPECT_GT(highest, top + 3) << "it stretches up";
             EXPECT_NEAR(cargo->getWorldBox().minY(), floor, 0.5f);
         }},
        {"the plugs' pictures fill 190 by 190 above a word and 240 by 240 alone, clear of the word, on the card",
         [&] {
             for (const int type : {10, 11, 12, 14}) {
                 TWGameBase* game = show<GamePlugInBulb2>(
                     create(314, fmt::format(R"({{"number_level": 1, "data": [{}]}})", gametest::plugLevel(2, type))));
                 ASSERT_TRUE(waitForMove(game)) << type;
                 for (GamePlugInBulb2_Item* item : app.findAll<GamePlugInBulb2_Item>()) {
                     const auto* picture = item->find<ImageView>("img");
                     if (!picture) continue;
                     const Rect box = picture->getWorldBox();
                     // Type 10 is the one whose cards have a word under the picture, and its
                     // pictures have the smaller room.
                     const float side = type == 10 ? 190 : 240;
                     // The longer side fills the square and the other follows from the picture's
                     // shape, so the greater of the two is compared.
                     EXPECT_NEAR(std::max(box.size.width, box.size.height), side, 0.5f) << type;
                     EXPECT_TRUE(item->need("bg")->getWorldBox().contains(box)) << type;
                     if (const Node* word = item->find("text")) {
                         EXPECT_LE(word->getWorldBox().maxY(), box.minY() + 0.5f) << type;
                     }
                 }
                 game->onClosedGame(false);
             }
         }},
        {"the rabbit's right thing lands on the box's rim a tenth of a second after it is let go and is heard there, "
         "drops in behind the box, a thing let go elsewhere flies back at 3000 a second, and 2 s after a level the "
         "boxes dance down and back",
         [&] {
             TWGameBase* game = show<GameRabbitClassify>(create(302, twoRabbitLevels));
             ASSERT_TRUE(waitForMove(game));
             Move move = *game->nextMove();
             DraggablePiece* thing = pieceAt(app, move.from);
             ASSERT_NE(thing, nullptr);
             // Up off the belt, over no box: back in distance / 3000 s.
             const Vec2 up = move.from + Vec2{0, 480};
             // The way back is 480, which at 3000 a second takes 0.16 seconds. So the thing is
             // still flying after 0.1 and has to be at rest by 0.2.
             app.drag(move.from, up, 0.3f);
             ASSERT_TRUE(thing->isReturning());
             app.wait(0.1f);
             EXPECT_TRUE(thing->isReturning());
             EXPECT_TRUE(app.waitUntil([&] { return thing->isResting(); }, 0.1f));

             ASSERT_TRUE(waitForMove(game));
             move = *game->nextMove();
             thing = pieceAt(app, move.from);
             const Node* box = nullptr;
             for (const Ref<Node>& node : game->need("panelBot")->getChildren()) {
                 if (node->getName() == "boxContain" && node->getWorldBox().contains(move.to)) box = node.get();
             }
             ASSERT_TRUE(thing && box);
             sounds.clear();
             app.drag(move.from, move.to, 0.3f);
             EXPECT_FALSE(heard("sounds/rabbit_classify/rabbit_classify_correct.mp3"));
             app.wait(0.1f);
             EXPECT_TRUE(heard("sounds/rabbit_classify/rabbit_classify_correct.mp3"));
             const Rect landed = thing->getWorldBox();
             // The rim lies 150 above the foot of the box, and the thing lands with its lower edge
             // on it, in the middle of the box.
             const float rim = box->toWorld({0, 150}).y;
             EXPECT_NEAR(landed.center().x, box->getWorldBox().center().x, 0.5f);
             EXPECT_NEAR(landed.minY(), rim, 0.5f);
             app.wait(0.7f);
             // Behind the box, and gone below its foot, which nothing inside it shows past.
             const auto* inside = dynamic_cast<const Layout*>(thing->getParent());
             // The thing has been moved into a layer of the box that clips and lies behind the
             // front. It sinks below that layer's foot, so none of it is seen any more although it
             // still exists.
             ASSERT_NE(inside, nullptr);
             EXPECT_EQ(inside->getParent(), box);
             EXPECT_TRUE(inside->isClipping());
             EXPECT_LT(inside->getZ(), 0);
             EXPECT_LE(thing->getWorldBox().maxY(), inside->getWorldBox().minY());
             EXPECT_GE(inside->getWorldBox().minY(), box->getWorldBox().minY());

             // The rest of the first level: its boxes' names fade as it ends, and 2 s later the next level's boxes
             // go down out of the window and come back to their places, half a second each way.
             const float place = box->getWorldBox().center().y;
             double ended = 0;
             double left = 0;
             double back = 0;
             bool out = false;
             std::map<const Node*, int> names;
             app.setStepObserver([&] {
                 for (const Ref<Node>& node : game->need("panelBot")->getChildren()) {
                     if (node->getName() != "boxContain") continue;
                     const int opacity = node->need("boxName")->getOpacity();
                     // The level ends for this check when a name is fainter than at the step
                     // before. The test for the node comes first, because reading the map for a
                     // new box would put in 0 for it, and a box seen for the first time has
                     // nothing to be compared with.
                     if (ended == 0 && names.contains(node.get()) && opacity < names[node.get()]) ended = stage::time();
                     names[node.get()] = opacity;
                     const float y = node->getWorldBox().center().y;
                     if (ended != 0 && left == 0 && y < place - 1) left = stage::time();
                     // Set once a box has wholly left below the window. Only after that may a box
                     // at the old height count as back, or the boxes would be back before they had
                     // gone.
                     out = out || node->getWorldBox().maxY() < 0;
                     if (out && back == 0 && std::abs(y - place) < 0.5f) back = stage::time();
                 }
             });
             // Plays the rest of the level, and the wait ends as soon as the boxes are back, so no
             // move of the next level is made. The last test keeps a drag from being made when the
             // wait ended for that reason.
             while (back == 0 && app.waitUntil([&] { return back != 0 || game->nextMove(); }, 30) && back == 0)
                 app.drag(game->nextMove()->from, game->nextMove()->to, 0.3f);
             app.setStepObserver({});
             ASSERT_NE(back, 0);
             EXPECT_NEAR(left - ended, 2, 0.05);
             // Two seconds of waiting, half a second down and half a second up.
             EXPECT_NEAR(back - ended, 3, 0.05);
             game->onClosedGame(false);
         }},
    };
    for (const auto& [what, check] : figures) {
        // Puts the sentence of the check into the message of any failure inside it, since the
        // lines alone would not say which figure was being looked at.
        SCOPED_TRACE(what);
        check();
    }
}

}  // namespace
