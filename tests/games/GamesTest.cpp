// What holds for every game: it can be left at any moment, and it refuses what it could not finish.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ranges>
#include <set>
#include <typeinfo>

#include "core/Palette.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "data/DataPaths.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/media/AnimationAsset.h"
#include "engine/widgets/ImageView.h"
#include "games/catching/caterpillar/CaterpillaRacing.h"
#include "games/catching/clouds/CloudCatcher_CloudItem.h"
#include "games/catching/dinosaur/DinosaurChasingGame.h"
#include "games/catching/firefly/Firefly_Item.h"
#include "games/catching/fishing/FishingShip_Item.h"
#include "games/catching/penguin/MovingAnimal.h"
#include "games/catching/penguin/PenguinGame.h"
#include "games/catching/shark/TWGameShark2_Fish.h"
#include "games/choice/birdie/TWGameBirdieAnswer.h"
#include "games/choice/birdie/TWGameBirdieTree.h"
#include "games/choice/bubbles/WdBubbleBoom.h"
#include "games/choice/eggs/HatchingEggs_Item.h"
#include "games/choice/matching/TWGameMatchingAnswer.h"
#include "games/choice/matching/TWGameMatchingFrame.h"
#include "games/choice/memory/TWGameMakeAMatch_Item.h"
#include "games/choice/plane/TWGameLandThePlane_Item.h"
#include "games/factory/GameFactory.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/ScrollingTiles.h"
#include "games/framework/SentenceGroup.h"
#include "games/level/bulldozer/GameBulldozer_Item.h"
#include "games/phonics/sheep/SheepVsWolves_Board.h"
#include "games/words/cactus/MexicanCactus_Item.h"
#include "games/words/frog/FrogSentenceGame.h"
#include "games/words/frog/TextLeaf.h"
#include "games/words/gears/GearsForCar_Item.h"
#include "games/words/whackamole/WhackAMole_Mole.h"
#include "quiz/content/Options.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/model/ResHelper.h"
#include "tests/games/CourseGame.h"
#include "tools/play/Clumsy.h"
#include "tools/play/Player.h"
#include "tools/play/Solvers.h"

using namespace engine;
using namespace commongames;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The app with one activity of each game installed.
class Games : public testing::Test {
protected:
    explicit Games(play::Options options = {}) : app(std::move(options)) {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.isGame() && entries.emplace(entry.activity.getActivity().game_id, entry).second) {
                play::installFiles(entry);
            }
        }
        // The game that no lesson plays.
        entries.emplace(328, play::installOwnActivity(328, R"({"text_info": ["a", "b"]})"));
        searchPaths = files::getSearchPaths();
        events::on(ear, audio::startedEvent, [this](const Value& file) { sounds.push_back(file.asString()); });
    }

    TWGameBase* show(const Ref<TWGameBase>& game) {
        app.clearStage();
        reports.clear();
        sounds.clear();
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        return app.show(game.get());
    }

    /// Plays the right moves for so long, or to the end, or until `until` holds.
    void playFor(TWGameBase& game, int id, double seconds, const std::function<bool()>& until = {}) {
        const double end = stage::time() + seconds;
        while (stage::time() < end && !game.isClosed() && !(until && until())) {
            play::solverFor(std::to_string(id))(app, game);
            app.step(6);
        }
    }

    void answerSkipQuestion(std::string_view answer) {
        app.tap("button_skip_game");
        // The question has come in once nothing above its answer moves.
        const auto ready = [&] {
            const Node* node = app.findText(answer);
            for (const Node* each = node; each; each = each->getParent()) {
                if (each->getActionCount() > 0) return false;
            }
            return node != nullptr;
        };
        ASSERT_TRUE(app.waitUntil(ready, 5));
        app.tapText(answer);
    }

    /// A game with a configuration of the test's own. Its items "a" to "d" have a picture each and no voice.
    /// `items` changes them, or adds items of its own.
    using ItemChange = std::function<void(std::vector<math::resource::ImageRef>&)>;

    TWGameBase* create(int id, const std::string& config, bool selfPlay = false, const ItemChange& items = {}) {
        // Creating the course's activity unpacks the archive.
        createGame(entries.at(id).activity)->onClosedGame(false);
        return createUnpacked(id, config, selfPlay, items);
    }

    /// The same, once the archive has been unpacked.
    TWGameBase* createUnpacked(int id, const std::string& config, bool selfPlay = false,
                               const ItemChange& changeItems = {}) {
        GameSetup setup{Json::fromText(config), {}, selfPlay};
        // "a" to "d" have pictures of their own, which a game that tells its answers apart by picture needs.
        const std::pair<const char*, const char*> items[] = {
            {"a", "games/common/speaker.png"},        {"b", "ui/hand.png"},
            {"c", "ui/lesson_diamond.png"},           {"d", "ui/lesson_item_check2.png"},
            {"one-pair", "games/common/speaker.png"}, {"other-pair", "games/common/speaker.png"}};
        for (const auto& [name, picture] : items) {
            setup.images.push_back(math::resource::ResHelper::createImage(picture));
            setup.images.back()->id = name;
            setup.images.back()->addProperty("name_1", name);
            setup.images.back()->addProperty("id", name);
        }
        // Two items of two pairs.
        setup.images[4]->addComparison("pair", 1);
        setup.images[5]->addComparison("pair", 2);
        // Another item of the word "a".
        setup.images.push_back(math::resource::ResHelper::createImage("ui/hand.png"));
        setup.images.back()->id = "a-again";
        setup.images.back()->addProperty("name_1", "a");
        // A word whose parts, each with a voice, leave its last letter out.
        setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
        setup.images.back()->id = "cat";
        setup.images.back()->addProperty("name_1", "cat");
        setup.images.back()->addProperty("name_n", "cats");
        math::resource::Property phonics{math::resource::Property::Kind::Phonic, "name_p", {"cat", {}, {}}, 0};
        for (const std::string part : {"c", "a"}) {
            phonics.text.voices.push_back({math::resource::builtInVoiceId, part, {}, {""}});
        }
        setup.images.back()->propertySets.front().properties.push_back(phonics);
        if (changeItems) changeItems(setup.images);
        return createGame(id, fmt::format("{}game_{}/", kq::paths::extracted(), id), setup);
    }

    void expectNothingRuns() {
        EXPECT_EQ(files::getSearchPaths(), searchPaths);
        const Owner ear;
        events::on(ear, audio::startedEvent, [](const Value& file) { ADD_FAILURE() << file.toJson() << " started"; });
        app.wait(8);
        // The lesson's music is back, and nothing else.
        math::AudioHelper::getInstance()->stopMusic();
        EXPECT_EQ(audio::activeCount(), 0);
        app.scene()->forEachInTree([](Node& node) { EXPECT_EQ(node.getActionCount(), 0) << node.getName(); });
        EXPECT_THAT(play::Session::takeMissing(), IsEmpty());
    }

    /// The choices that a child could tap now, by the word that each shows: no veil covers them, they have grown to
    /// their size and they take touches. The target's own label is not among them.
    std::map<std::string, Node*> tappableChoices() {
        std::map<std::string, Node*> choices;
        if (app.find<TouchShield>()) return choices;
        for (Node* word :
             app.findAll([](Node& node) { return !node.getShownText().empty() && node.getName() != "text"; })) {
            Node* choice = word;
            while (choice && !(dynamic_cast<Widget*>(choice) && dynamic_cast<Widget*>(choice)->isTouchEnabled())) {
                choice = choice->getParent();
            }
            const auto* widget = dynamic_cast<Widget*>(choice);
            if (widget && widget->acceptsTouchAt(widget->getWorldBox().center()) && widget->getScale() >= 1) {
                choices.emplace(word->getShownText(), choice);
            }
        }
        return choices;
    }

    /// The words of the choices that a child could tap, drag or catch now, by the kind of piece that shows them and
    /// by word, with their size on the screen: no veil covers them, and their piece has grown to its size and takes
    /// touches, itself or by a bare touch area of its own beside the word (a moving piece's). Only pieces of a kind
    /// that stands more than once count, which leaves out the target shown on a piece of its own.
    std::map<std::string, std::map<std::string, float>> offeredWords() {
        std::map<std::string, std::map<std::string, float>> words;
        if (app.find<TouchShield>()) return words;
        const auto takesTouches = [](const Node* node) {
            const auto* widget = dynamic_cast<const Widget*>(node);
            return widget && widget->isTouchEnabled() && widget->acceptsTouchAt(widget->getWorldBox().center()) &&
                   widget->getScale() >= 1;
        };
        std::map<std::string, std::set<const Node*>> pieces;
        for (Node* node : app.findAll([](Node& node) { return !node.getShownText().empty(); })) {
            const auto* label = dynamic_cast<const Label*>(node);
            if (!label || !label->isVisibleInTree() || label->getOpacity() == 0) continue;
            for (const Node* piece = label; piece && !dynamic_cast<const TWGameBase*>(piece);
                 piece = piece->getParent()) {
                const bool byATouchArea =
                    piece != label && std::ranges::any_of(piece->getChildren(), [&](const auto& part) {
                        return part->getChildren().empty() && takesTouches(part.get());
                    });
                if (takesTouches(piece) || byATouchArea) {
                    const std::string kind = typeid(*piece).name();
                    const Transform toWorld = label->getTransformToWorld();
                    words[kind][label->getShownText()] = label->getFittedFontSize() * std::hypot(toWorld.c, toWorld.d);
                    pieces[kind].insert(piece);
                    break;
                }
            }
        }
        std::erase_if(words, [&](const auto& kind) { return pieces[kind.first].size() < 2; });
        return words;
    }

    /// Plays a game of the test's own configuration to its end, rightly and clumsily.
    /// By the right and the clumsy player; the warnings of its set-up name each of the ids that name no item.
    void expectPlayedToItsEnd(int id, const std::string& config, const std::vector<std::string>& unknownIds = {}) {
        for (const bool clumsy : {false, true}) {
            SCOPED_TRACE(fmt::format("{} {}{}", id, config, clumsy ? ", clumsy" : ""));
            seedRandom(1);
            testing::internal::CaptureStderr();
            TWGameBase* game = create(id, config);
            const std::string log = testing::internal::GetCapturedStderr();
            ASSERT_NE(game, nullptr) << log;
            for (const std::string& name : unknownIds)
                EXPECT_THAT(log, testing::HasSubstr(fmt::format("no item \"{}\"", name)));
            game = show(game);
            int blunders = clumsy ? 8 : 0;
            const double end = stage::time() + 600;
            while (!game->isClosed() && stage::time() < end) {
                if (blunders > 0 && randomInt(0, 3) > 0) {
                    --blunders;
                    play::blunder(app, *game);
                } else {
                    play::solverFor(std::to_string(id))(app, *game);
                }
                app.step(6);
            }
            EXPECT_THAT(reports, ElementsAre(true));
        }
    }

    /// The sounds that started since the game was shown.
    bool heard(std::string_view file) const { return std::ranges::find(sounds, file) != sounds.end(); }

    play::Session app;
    const Owner ear;
    std::vector<std::string> sounds;
    std::map<int, play::CourseEntry> entries;
    std::vector<std::string> searchPaths;
    std::vector<bool> reports;
};

/// The same, with the screens in a language of the test's choice.
class GamesInEachLanguage : public Games, public testing::WithParamInterface<kqhelper::language::LangId> {
protected:
    GamesInEachLanguage() : Games(play::Options{.language = GetParam()}) {}
};

TEST_F(Games, SkippingAtAnyMomentLeavesNothingRunning) {
    for (const auto& [id, entry] : entries) {
        bool wasFinished = false;
        for (double moment = 0.2; !wasFinished && moment < 300; moment += 1.1 + moment / 8) {
            SCOPED_TRACE(fmt::format("{} after {} s", entry.name(), moment));
            TWGameBase* game = show(createGame(entry.activity));
            playFor(*game, id, moment);
            if (!game->isClosed()) answerSkipQuestion("Yes");
            expectNothingRuns();
            ASSERT_EQ(reports.size(), 1u);
            wasFinished = reports.front();
        }
        EXPECT_TRUE(wasFinished) << entry.name();
    }
}

TEST_F(Games, EveryGameOfTheCourseComesToWaitForTheChildAndStopsWaitingWhenSkipped) {
    for (const auto& [id, entry] : entries) {
        TWGameBase* game = show(createGame(entry.activity));
        EXPECT_FALSE(game->isWaitingForChild()) << entry.name();
        EXPECT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 60)) << entry.name();
        answerSkipQuestion("Yes");
        EXPECT_FALSE(game->isWaitingForChild()) << entry.name();
        EXPECT_THAT(reports, ElementsAre(false)) << entry.name();
    }
}

TEST_F(Games, AGameGoesOnWhenTheSkipIsDeclined) {
    for (const auto& [id, entry] : entries) {
        TWGameBase* game = show(createGame(entry.activity));
        for (int round = 0; round < 100 && !game->isClosed(); ++round) {
            answerSkipQuestion("No");
            playFor(*game, id, 3);
        }
        EXPECT_THAT(reports, ElementsAre(true)) << entry.name();
    }
}

TEST_F(Games, EveryGameThatIsPlayedToItsEndHidesItsSpeakerFromTheFinishedScene) {
    // A speaker, or a game's own button in its place, on the screen.
    const auto speakerShown = [this] {
        return std::ranges::any_of(app.findAll([](Node& node) { return node.getName() == speakerButtonName; }),
                                   [](const Node* speaker) { return speaker->isVisibleInTree(); });
    };
    for (const auto& [id, entry] : entries) {
        TWGameBase* game = show(createGame(entry.activity));
        bool shownAtTheEnd = false;
        double closedAt = 0;
        game->setCompleteCallback([&](bool finished) {
            reports.push_back(finished);
            shownAtTheEnd = speakerShown();
            closedAt = stage::time();
        });
        // The moments at which a speaker stood while the game did not wait for the child.
        std::vector<double> shownIdle;
        for (const double end = stage::time() + 600; stage::time() < end && !game->isClosed();) {
            play::solverFor(std::to_string(id))(app, *game);
            app.step(6);
            if (!game->isClosed() && !game->isWaitingForChild() && speakerShown()) shownIdle.push_back(stage::time());
        }
        EXPECT_THAT(reports, ElementsAre(true)) << entry.name();
        EXPECT_FALSE(shownAtTheEnd) << entry.name();
        // Nor in the last moments of the game's own ending, which the close hides from the check above.
        EXPECT_THAT(shownIdle, testing::Each(testing::Lt(closedAt - 0.25))) << entry.name();
    }
}

TEST_F(Games, NoSpeakerStandsBeforeTheGameFirstWaitsForTheChildUnderItsTitleOrItsOpening) {
    std::vector<std::string> early;
    for (const auto& [id, entry] : entries) {
        TWGameBase* game = show(createGame(entry.activity));
        const auto speakerShown = [this] {
            return std::ranges::any_of(app.findAll<SpeakerButton>(),
                                       [](const SpeakerButton* speaker) { return speaker->isVisibleInTree(); });
        };
        bool shown = false;
        for (const double end = stage::time() + 60; stage::time() < end && !game->isWaitingForChild();) {
            app.step();
            shown = shown || (!game->isWaitingForChild() && speakerShown());
        }
        EXPECT_TRUE(game->isWaitingForChild()) << entry.name();
        if (shown) early.push_back(entry.name());
    }
    EXPECT_THAT(early, IsEmpty());
}

TEST_F(Games, TheSpeakerGoesWithTheLastAnswer) {
    // A speaker, or a game's own button in its place, on the screen.
    const auto speakerShown = [this] {
        return std::ranges::any_of(app.findAll([](Node& node) { return node.getName() == speakerButtonName; }),
                                   [](const Node* speaker) { return speaker->isVisibleInTree(); });
    };
    std::vector<std::string> kept;
    std::vector<std::string> unheard;
    for (const auto& [id, entry] : entries) {
        TWGameBase* game = show(createGame(entry.activity));
        // When the game last stopped waiting for the child, which is its last answer: a tap, a drop or a catch; and
        // the last moment after it at which a speaker stood.
        double answered = 0;
        double lastShown = 0;
        bool waited = false;
        // And a game that has a speaker shows it while it waits for the child.
        bool hasSpeaker = false;
        bool shownWhileWaiting = false;
        const auto look = [&] {
            const bool waits = game->isWaitingForChild();
            if (waited && !waits) answered = stage::time();
            waited = waits;
            hasSpeaker =
                hasSpeaker || !app.findAll([](Node& node) { return node.getName() == speakerButtonName; }).empty();
            if (waits && speakerShown()) shownWhileWaiting = true;
            if (!waits && !game->isClosed() && speakerShown()) lastShown = stage::time();
        };
        for (const double end = stage::time() + 600; stage::time() < end && !game->isClosed();) {
            play::solverFor(std::to_string(id))(app, *game);
            look();
            app.step(6);
            look();
        }
        EXPECT_TRUE(game->isClosed()) << entry.name();
        if (lastShown > answered + 0.2)
            kept.push_back(fmt::format("{} ({:.2f} s)", entry.name(), lastShown - answered));
        if (hasSpeaker && !shownWhileWaiting) unheard.push_back(entry.name());
    }
    EXPECT_THAT(kept, testing::IsEmpty()) << "these keep the speaker after the last answer";
    EXPECT_THAT(unheard, testing::IsEmpty()) << "these never show their speaker while they wait for the child";
}

TEST_P(GamesInEachLanguage, TheWordsOrNumbersOfferedTogetherAreLetteredAtOneSize) {
    // Plays the game to its end, and gives the words offered together at more than one size.
    const auto unequalSizes = [this](TWGameBase& game, int id) {
        std::set<std::string> unequal;
        const double end = stage::time() + 600;
        while (!game.isClosed() && stage::time() < end) {
            play::solverFor(std::to_string(id))(app, game);
            app.step(6);
            if (!game.isWaitingForChild()) continue;
            for (const auto& [kind, sizes] : offeredWords()) {
                if (sizes.size() < 2) continue;
                const auto [smallest, largest] = std::ranges::minmax(sizes | std::views::values);
                if (largest > smallest * 1.02f) {
                    std::string shown;
                    for (const auto& [word, size] : sizes) shown += fmt::format("{} ({:.0f}) ", word, size);
                    unequal.insert(shown);
                }
            }
        }
        return unequal;
    };
    for (const auto& [id, entry] : entries) {
        EXPECT_THAT(unequalSizes(*show(createGame(entry.activity)), id), IsEmpty()) << entry.name();
    }
    // The course's nests offer words of one length; a numeral beside a word would otherwise be lettered larger.
    const std::map<int, std::string> ownWords{
        {231, R"({"number_level": 1, "main_text": ["a"], "other_text": ["a", "b", "other-pair"]})"},
    };
    for (const auto& [id, config] : ownWords) EXPECT_THAT(unequalSizes(*show(create(id, config)), id), IsEmpty()) << id;
}

TEST_F(Games, TheWaterPipesPiecesAreLetteredAtOneSizeThatOfTheLongestWord) {
    TWGameBase* game = show(create(316, R"({"data": [{"sentence": "a",
        "word": [{"item": "a"}, {"item": "b", "is_text": true}], "wrong_answer": [{"item": "other-pair"}, {"item": "c"}]}]})"));
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 60));
    std::map<std::string, float> sizes;
    game->forEachInTree([&](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (label && node.getName() == "key" && !label->getShownText().empty()) {
            sizes[label->getShownText()] = label->getFontSize();
        }
    });
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes.at("b"), sizes.at("other-pair"));
    EXPECT_EQ(sizes.at("c"), sizes.at("other-pair"));
}

INSTANTIATE_TEST_SUITE_P(Languages, GamesInEachLanguage,
                         testing::Values(kqhelper::language::English, kqhelper::language::Vietnamese));

TEST_F(Games, AGameThatIsTakenOffTheStageEndsWithoutAReport) {
    for (const auto& [id, entry] : entries) {
        const Ref<TWGameBase> game = show(createGame(entry.activity));
        playFor(*game.get(), id, 7);
        app.tap("button_skip_game");
        game->removeFromParent();
        expectNothingRuns();
        EXPECT_THAT(reports, IsEmpty());
        EXPECT_THAT(app.scene()->getChildren(), IsEmpty());
    }
}

TEST_F(Games, NoGameChangesTheParentsMusicSetting) {
    math::AudioHelper::getInstance()->setMusicVol(0);
    for (const auto& [id, entry] : entries) playFor(*show(createGame(entry.activity)), id, 4);
    EXPECT_EQ(math::AudioHelper::getInstance()->getMusicVol(), 0);
}

TEST_F(Games, ADamagedArchiveYieldsNoGameEvenOverAnEarlierUnpacking) {
    const kq::db::RunActivity& activity = entries.at(234).activity;
    createGame(activity)->onClosedGame(false);
    files::write(kq::paths::gameArchive(234), "not an archive");
    EXPECT_FALSE(commongames::unpackGame(234));
    EXPECT_FALSE(files::exists(kq::paths::gameArchive(234)));
    EXPECT_EQ(createGame(activity), nullptr);
    EXPECT_EQ(files::getSearchPaths(), searchPaths);
}

/// A stage of the eggs game, a letter an answer. A capital marks the right one.
std::string eggStage(std::string_view answers) {
    std::vector<std::string> items;
    for (const char c : answers) {
        items.push_back(fmt::format(R"({{"item": {{"text": "{:c}", "is_correct": {}}}}})", std::tolower(c), c < 'a'));
    }
    return fmt::format(R"({{"game": [{}]}})", fmt::join(items, ","));
}

std::string eggsConfig(std::string_view answers, std::string_view options = R"("number_egg": 1)") {
    return fmt::format(R"({{{}, "data": [{}]}})", options, eggStage(answers));
}

std::string bubblesConfig(int pops, std::string_view items) {
    return fmt::format(R"({{"game_config": {{"max_bubble_push": {}}}, "data": [{{"game": [{}]}}]}})", pops, items);
}

std::string cloudsConfig(int catches, std::string_view items) {
    return fmt::format(R"({{"game_config": {{"max_cloud_catch": {}}}, "data": [{{"game": [{}]}}]}})", catches, items);
}

/// A word a text of parts, one letter an item; each word says the item of its first part.
std::string cactusConfig(std::vector<std::string_view> words) {
    std::vector<std::string> data;
    for (const std::string_view word : words) {
        std::vector<std::string> parts;
        for (const char part : word) parts.push_back(fmt::format(R"({{"text": "{}"}})", part));
        data.push_back(fmt::format(R"({{"question": "{}", "list_item": [{}]}})", word.front(), fmt::join(parts, ",")));
    }
    return fmt::format(R"({{"data": [{}]}})", fmt::join(data, ","));
}

/// A word wheel of one stage with the items of its wheel.
std::string wheelConfig(int stages, std::string_view items) {
    return fmt::format(R"({{"number_game": {}, "data": [{{"question": "a", "question_item": "b", "game": [{}]}}]}})",
                       stages, items);
}

/// The food restaurant's customers, and how many stand inside at once, with any further settings of the game.
std::string restaurantConfig(std::string_view customers, int fewest,
                             std::string_view settings = R"(, "replace_customer": true)") {
    return fmt::format(
        R"({{"data": {{"game": {{"list_customer": [{}], "list_item": []}}}}, "game_config": {{"number_customer_onboard": {{"minimum": {}, "maximum": 2}}{}}}}})",
        customers, fewest, settings);
}

TEST_F(Games, ABadConfigurationYieldsNoGame) {
    std::vector<std::pair<int, std::string>> cases{
        {227, R"({"games": [], "hitTimes": 1})"},
        {227, R"({"games": ["unknown", "a "], "hitTimes": 1})"},
        {227, R"({"games": ["a"]})"},
        {227, R"({"games": ["a"], "hitTimes": 0})"},
        {227, R"({"hitTimes": 2})"},
        {304, R"({"games": []})"},
        {304, R"({"games": [{"answers": ["b"]}]})"},
        {304, R"({"games": [{"correctWord": "unknown"}]})"},
        {304, R"({"games": [{"correctWord": "a", "answers": ["b"]}]})"},
        {304, R"({"correctWord": "a"})"},
        {300, R"({"correct": ["a"], "wrong": ["b"]})"},
        {300, R"({"level": 0, "correct": ["a"], "wrong": ["b"]})"},
        {300, R"({"level": 1, "correct": [], "wrong": ["b"]})"},
        {300, R"({"level": 1, "correct": ["a"], "wrong": []})"},
        {300, R"({"level": 1, "correct": ["unknown"], "wrong": ["b"]})"},
        {297, R"({"data": [{"text_full": "a", "list_distracting": [{"text": "b"}, {"text": "c"}]}]})"},
        {297, R"({"game_mode": {}, "data": [{"text_full": "a", "list_distracting": [{"text": "b"}, {"text": "c"}]}]})"},
        {297, R"({"game_mode": {}, "data": []})"},
        {297, R"({"game_mode": {}, "data": [{"text_full": "unknown", "list_distracting": [{"text": "b"}]}]})"},
        {305, R"({"games": []})"},
        {305, R"({"games": [{"sentence": "a", "words": [{"word": "b"}, {"word": "c"}]}]})"},
        {305, R"({"games": [{"sentence": "a", "words": [{"word": "b", "isDetach": "true"}]}]})"},
        {305, R"({"games": [{"sentence": "a", "words": [{"word": "unknown", "isDetach": true}]}]})"},
        {305, R"({"games": [{"words": [{"word": "b", "isDetach": true}]}]})"},
        {305, R"({"games": [{"sentence": "a", "words": []}]})"},
        {295, R"({"data": [{"text": {"text": "a"}, "answers": {"right_answer": "b", "wrong_answers": ["c"]}}]})"},
        {295, R"({"data": []})"},
        {295, R"({"data": [{"text": {"text": "unknown"}, "answers": {"right_answer": "b", "wrong_answers": ["c"]}}]})"},
        {293,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b"}, {"full_text": "c"}, {"full_text": "d"}]}]})"},
        {293,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}]}]})"},
        {293, R"({"game_mode": 1, "data": []})"},
        {293,
         R"({"game_mode": 1, "data": [{"question": "unknown", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"}]}]})"},
        {229, R"({"data": [{"game": [{"item": {"text": "a", "is_right": true}}]}]})"},
        {229, R"({"game_mode": 2, "data": [{"game": [{"item": {"text": "a", "is_right": true}}]}]})"},
        {229, R"({"game_mode": "0", "data": [{"game": [{"item": {"text": "a", "is_right": true}}]}]})"},
        {229, R"({"game_mode": 0, "data": []})"},
        {229, R"({"game_mode": 0, "data": [{"game": []}]})"},
        {229, R"({"game_mode": 0, "data": [{"game": [{"item": {"text": "a"}}, {"item": {"text": "b"}}]}]})"},
        {229,
         R"({"game_mode": 0, "data": [{"game": [{"item": {"text": "a", "is_right": true}}, {"item": {"text": "b", "is_right": true}}]}]})"},
        {229, R"({"game_mode": 1, "data": [{"game": [{"item": {"text": "unknown"}}]}]})"},
        {229, R"({"game_mode": 1, "data": [{"game": [{"item": {"image": "a"}}]}]})"},
        {229, R"({"game_mode": 1, "game_intro": "unknown", "data": [{"game": [{"item": {"text": "a"}}]}]})"},
        {317, wheelConfig(1, "")},
        {317, wheelConfig(0, R"({"item": {"text": "c", "is_correct": true}}, {"item": {"text": "d"}})")},
        {317, wheelConfig(1, R"({"item": {"text": "c"}}, {"item": {"text": "d"}})")},
        {317, wheelConfig(1, R"({"item": {"text": "c", "is_correct": true}}, {"item": {"text": "unknown"}})")},
        {228, R"({"text_info": ["a", "b", "unknown"]})"},
        {230, R"({"text_info": ["a", "b"]})"},
        {230, R"({"text_info": [1, 2, 3]})"},
        {234, eggsConfig("Ab")},
        {234, eggsConfig("abc")},
        {234, eggsConfig("ABcd")},
        {234, eggsConfig("Xabc")},
        {234, eggsConfig("Abc", R"("number_egg": 0)")},
        {234, eggsConfig("Abc", R"("number_egg": 1, "is_calculation": true)")},
        {234, R"({"number_egg": 1, "data": []})"},
        {234, R"({"number_egg": 1, "data": {"question": "unknown", "answers": [)" + eggStage("Abc") + "]}}"},
        {236, R"({"text_info": ["a", "b", "b"]})"},
        {236, R"({"game_data": [{"question": "a", "text_false": ["b"]}]})"},
        {236, R"({"game_data": [{"question": "a", "text_true": ["unknown"]}]})"},
        {236, R"({"game_data": [{"question": "a", "text_true": ["a", "b", "c", "d", "a"]}]})"},
        {233, R"({"data": [{"game": {"text_info": ["a"]}}]})"},
        {233, R"({"data": [{"game": {"text_info": ["unknown"]}}, {}]})"},
        {237, R"({"data": [{"game": {"audio_intro": "unknown", "text_info": ["a", "b"]}}]})"},
        {239, R"({"text_info": ["unknown"]})"},
        {232, R"({"data": ["unknown"], "distracting": ["x", "y"]})"},
        {232, R"({"data": ["a"]})"},
        {232, R"({"data": ["a", "b"], "distracting": ["a"]})"},
        {232, R"({"data": [], "distracting": ["x", "y"]})"},
        {235, R"({"max_word": 0, "data": [{"game": {"text": "a"}}]})"},
        {235, R"({"data": [{"game": {"text": "unknown"}}, {"game": {"text": "a "}}]})"},
        {235, R"({"data": [{"game": {"text": "a"}}, {"game": {"text": "a"}}]})"},
        {235, R"({"data": []})"},
        {242, R"({"number_game": 1, "number_total": 2, "games": [{"word": {"text": "a", "number_fish": 3}}]})"},
        {242, R"({"number_game": 1, "number_total": 2, "games": [{"word": {"text": "unknown", "number_fish": 1}}]})"},
        {242, R"({"number_game": 0, "number_total": 2, "games": [{"word": {"text": "a", "number_fish": 1}}]})"},
        {242, R"({"number_game": 1, "number_total": 2, "games": []})"},
        {296, R"({"gear": [2], "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": true}]}]})"},
        {296, R"({"gear": [0], "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": true}]}]})"},
        {296, R"({"gear": [1], "data": [{"question": "a", "game": [{"full_text": "b"}, {"full_text": "c"}]}]})"},
        {296, R"({"gear": [1], "data": [{"question": "a", "game": [{"full_text": "unknown", "is_correct": true}]}]})"},
        {296, R"({"gear": [], "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": true}]}]})"},
        {308, cloudsConfig(0, R"({"item": {"image_id": "a"}})")},
        {313, R"({"data": []})"},
        {313, cactusConfig({"ab", "c"})},
        {313, cactusConfig({"aa"})},
        {313, cactusConfig({"ab", "cx"})},
        {313, R"({"data": [{"question": "unknown", "list_item": [{"text": "a"}, {"text": "b"}]}]})"},
        {308, R"({"data": [{"game": [{"item": {"image_id": "a"}}]}]})"},
        {308, cloudsConfig(3, R"({"item": {"image_id": "a"}}, {"item": {"image_id": "unknown"}})")},
        {308, cloudsConfig(3, "")},
        {308, R"({"game_config": {"max_cloud_catch": 3}, "data": []})"},
        {299, R"({"games": []})"},
        {299, R"({"games": [{"correctAnswer": "a", "answers": ["b", "c"]}]})"},
        {299, R"({"games": [{"correctAnswer": "a", "answers": ["a", "b", "c", "d"]}]})"},
        {299, R"({"games": [{"correctAnswer": "7", "answers": ["7", "no such word"]}]})"},
        {299, R"({"games": [{"correctAnswer": "", "answers": ["", "a"]}]})"},
        {299, R"({"games": [{"answers": ["a", "b"]}]})"},
        {303, R"({"data": []})"},
        {303, R"({"data": [[{"full_text": "a"}, {"full_text": "b"}, {"full_text": "c"}]]})"},
        {303,
         R"({"data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b", "is_correct": true}, {"full_text": "c"}]]})"},
        {303, R"({"data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b"}]]})"},
        {303, R"({"data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b"}, {"full_text": "unknown"}]]})"},
        {303, R"({"data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b"}, {"full_text": "b"}]]})"},
        {303,
         R"({"audio_intro": "unknown", "data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b"}, {"full_text": "c"}]]})"},
        {318, R"({"number_tap": 2, "data": []})"},
        {318, R"({"number_tap": 2, "data": [{"images": []}]})"},
        {318, R"({"number_tap": 2, "data": [{"images": [{"item": {}}]}]})"},
        {307, R"({"games": []})"},
        {307, R"({"games": [{"allLetters": [], "correctAnswer": "a"}]})"},
        {307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "unknown"}]})"},
        {307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "c"}]})"},
        {307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "a", "question": "unknown"}]})"},
        {307, R"({"games": [{"allLetters": ["a", "b", "c", "d", "x"], "correctAnswer": "a"}]})"},
        {307, R"({"games": [{"allLetters": ["a", "x"], "correctAnswer": "a", "show_image": true}]})"},
        {307, R"({"games": [{"allLetters": ["a", ""], "correctAnswer": "a"}]})"},
        {307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "a"}, {"allLetters": ["b"]}]})"},
        {319, R"({"data": []})"},
        {319, R"({"data": [{"images": []}]})"},
        {319, R"({"data": [{"images": [{"item": {"img_path": "a"}}, {"item": {"img_path": "unknown"}}]}]})"},
        {319, R"({"data": [{"images": [{"item": {}}]}]})"},
        {321, R"({"games": []})"},
        {321, R"({"games": [{"audio": "words/two.mp3", "words": []}]})"},
        {321, R"({"games": [{"audio": "words/two.mp3", "words": [{"word": "a", "answers": ["a", "b"]}]}]})"},
        {321, R"({"games": [{"audio": "words/two.mp3", "words": [{"word": "a", "answers": ["a", "b", "c", "d"]}]}]})"},
        {321, R"({"games": [{"audio": "words/two.mp3", "words": [{"word": "a", "answers": ["b", "c", "d"]}]}]})"},
        {321, R"({"games": [{"audio": "words/two.mp3", "words": [{"answers": ["a", "b", "c"]}]}]})"},
        {321, R"({"games": [{"audio": "words/two.mp3", "words": [{"word": "a", "answers": ["a", "", "c"]}]}]})"},
        {321,
         R"({"games": [{"audio": "words/two.mp3", "isShowImage": true, "words": [{"word": "two", "answers": ["two", "b", "c"]}]}]})"},
        {321,
         R"({"games": [{"audio": "words/two.mp3", "isShowImage": true, "words": [{"word": "a", "answers": ["a", "b", "two"]}]}]})"},
        {294,
         R"({"data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"}]}]})"},
        {294,
         R"({"game_mode": 0, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"}]}]})"},
        {294, R"({"game_mode": 1, "data": []})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "unknown", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"}]}]})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}]}]})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b"}, {"full_text": "c"}, {"full_text": "d"}, {"full_text": "a", "is_correct": true}]}]})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c", "is_correct": true}, {"full_text": "d"}]}]})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "unknown"}]}]})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "b"}]}]})"},
        {294,
         R"({"game_mode": 1, "data": [{"question": "a", "words": [{"full_text": "b", "is_correct": "true"}, {"full_text": "c"}, {"full_text": "d"}]}]})"},
        {306, R"({"games": []})"},
        {306, R"({"games": [{"correctAnswer": "unknown", "answers": [{"image": "b"}, {"image": "c"}]}]})"},
        {306, R"({"games": [{"correctAnswer": "a", "answers": [{"image": "b"}]}]})"},
        {306, R"({"games": [{"correctAnswer": "a", "answers": [{"image": "b"}, {"image": "unknown"}]}]})"},
        {306, R"({"games": [{"correctAnswer": "a", "answers": [{"image": "b"}, {"image": "a"}]}]})"},
        {306, R"({"number": -1, "games": [{"correctAnswer": "a", "answers": [{"image": "b"}, {"image": "c"}]}]})"},
        {306,
         R"({"instruction": "unknown", "games": [{"correctAnswer": "a", "answers": [{"image": "b"}, {"image": "c"}]}]})"},
        {231, R"({"main_text": ["a"], "other_text": ["b", "c"]})"},
        {231, R"({"number_level": 0, "main_text": ["a"], "other_text": ["b", "c"]})"},
        {231, R"({"number_level": 2, "main_text": ["a"], "other_text": ["b", "c"]})"},
        {231, R"({"number_level": 1, "main_text": ["unknown"], "other_text": ["b", "c"]})"},
        {231, R"({"number_level": 1, "main_text": ["a"], "other_text": ["b", "unknown"]})"},
        {231, R"({"number_level": 1, "main_text": ["a"], "other_text": ["a", "b", "b"]})"},
        {231, R"({"number_level": 1, "main_text": ["a", "b"]})"},
        {298, R"({"games": []})"},
        {298, R"({"games": [{"question": "a", "correctAnswer": "b"}]})"},
        {298, R"({"games": [{"question": "a", "correctAnswer": "b", "answers": []}]})"},
        {298, R"({"games": [{"question": "a", "correctAnswer": "b", "answers": ["b", "c", "d", "a"]}]})"},
        {298, R"({"games": [{"question": "a", "correctAnswer": "unknown", "answers": ["b", "c", "d"]}]})"},
        {298, R"({"games": [{"question": "unknown", "correctAnswer": "b", "answers": ["b", "c", "d"]}]})"},
        {298, R"({"games": [{"question": "a", "correctAnswer": "b", "answers": ["b", "c", "unknown"]}]})"},
        {241, R"({"object": [{"true_ans": "a", "flase_ans": "b"}]})"},
        {241, R"({"number_level": 0, "object": [{"true_ans": "a", "flase_ans": "b"}]})"},
        {241, R"({"number_level": 1, "object": []})"},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a"}]})"},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a", "flase_ans": "unknown"}]})"},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a ", "flase_ans": "b"}]})"},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a", "flase_ans": "a"}]})"},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a", "flase_ans": "b", "intro": 1}]})"},
        {301, restaurantConfig(R"({"image_id": "a", "repeat": 1})", 0)},
        {301, restaurantConfig(R"({"image_id": "a", "repeat": 1})", 3)},
        {301, restaurantConfig(R"({"image_id": "a", "repeat": 1})", 1, "")},
        {301, restaurantConfig("", 1)},
        {301, restaurantConfig(R"({"image_id": "unknown", "repeat": 1})", 1)},
        {301, restaurantConfig(R"({"image_id": "a", "repeat": 0})", 1)},
        {301, restaurantConfig(R"({"image_id": "a"})", 1)},
        {301,
         restaurantConfig(R"({"image_id": "a", "repeat": 1})", 1, R"(, "replace_customer": true, "intro": "unknown")")},
        {310, R"({"data": [{"couple_of_icon": [{"icon_1": "a", "icon_2": "b"}]}]})"},
        {310, R"({"game_config": {"number_turnplay": 1}, "data": []})"},
        {310, R"({"game_config": {"number_turnplay": 1}, "data": [{"couple_of_icon": []}]})"},
        {310,
         R"({"game_config": {"number_turnplay": 1}, "data": [{"couple_of_icon": [{"icon_1": "a", "icon_2": "unknown"}]}]})"},
        {310, R"({"game_config": {"number_turnplay": 1}, "data": [{"couple_of_icon": [{"icon_1": "a"}]}]})"},
        // A couple whose halves are of two pairs could leave a card with no slot to go to.
        {310,
         R"({"game_config": {"number_turnplay": 1}, "data": [{"couple_of_icon": [{"icon_1": "one-pair", "icon_2": "other-pair"}]}]})"},
        {311, R"({"list_item": [{"text": "a", "list_distracting": ["b", "c"]}]})"},
        {311, R"({"game_config": {}, "list_item": []})"},
        {311, R"({"game_config": {}, "list_item": [{"text": "unknown", "list_distracting": ["b", "c"]}]})"},
        {311, R"({"game_config": {}, "list_item": [{"text": "a", "list_distracting": ["b", "c"]}]})"},
        {311, R"({"game_config": {"intro": "unknown"}, "list_item": [{"text": "a", "list_distracting": ["b", "c"]}]})"},
        {315, R"({"data": []})"},
        {315, R"({"data": [{"text": "unknown", "answer": [{"item": {"text": "b", "is_correct": true}}]}]})"},
        {315, R"({"data": [{"text": "a", "answer": [{"item": {"text": "b", "is_correct": true}}]}]})"},
        {315, R"({"data": [{"text": "a", "answer": []}]})"},
        // A flag that is true or false, and nothing else.
        {234, eggsConfig("Abc", R"("number_egg": 1, "is_calculation": "true")")},
        {234,
         R"({"number_egg": 1, "data": [{"game": [{"item": {"text": "a", "is_correct": 1}}, {"item": {"text": "b"}},
            {"item": {"text": "c"}}]}]})"},
        {232, R"({"data": ["a", "b"], "distracting": ["x", "y"], "number": "yes"})"},
        {228, R"({"text_info": ["a", "b", "c", "d"], "is_show_image": 1})"},
        {228, R"({"text_info": ["a", "b", "c", "d"], "word": "ture"})"},
        {296, R"({"gear": [1], "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": "true"}]}]})"},
        {313, R"({"data": [{"question": "a", "show_as_image": "yes", "list_item": [{"text": "a"}, {"text": "b"}]}]})"},
        {318, R"({"number_tap": 2, "data": [{"images": [{"item": {"img_path": "a", "is_text": "yes"}}]}]})"},
        {319, R"({"data": [{"images": [{"item": {"img_path": "a", "is_text": 1}}]}]})"},
        {309, bubblesConfig(0, R"({"item": {"image_id": "a"}})")},
        {309, bubblesConfig(5, R"({"item": {"image_id": "unknown"}})")},
        {309, bubblesConfig(5, "")},
        // Every level has a box or up to three, each with a name, and a thing that belongs in one of them.
        {302,
         R"({"item": [{"item_data": "a", "type": [1]}], "box": [{"audio_mc_path": "a", "data": [{"id": 2, "text": "b"}]}]})"},
        {302, R"({"item": [{"item_data": "a", "type": [1]}], "box": [{"audio_mc_path": "a", "data": []}]})"},
        {302, R"({"item": [{"item_data": "a", "type": [1]}], "box": [{"audio_mc_path": "a", "data": [{"id": 1}]}]})"},
        {302, R"({"item": [{"item_data": "a", "type": [1]}], "box": []})"},
        // A kind is a whole number, and a box comes after so many seconds.
        {302,
         R"({"item": [{"item_data": "a", "type": ["1"]}], "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "b"}]}]})"},
        {302,
         R"({"item": [{"item_data": "a", "type": [1]}], "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "b", "duration": "1"}]}]})"},
        {302,
         R"({"item": [{"item_data": "unknown", "type": [1]}], "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "b"}]}]})"},
        {302,
         R"({"item": [{"item_data": "a", "type": [1]}], "box": [{"audio_mc_path": "a", "data": [{"id": 1, "text": "b"}, {"id": 2, "text": "c"}, {"id": 3, "text": "d"}, {"id": 4, "text": "e"}]}]})"},
        // Every wagon has two other items that differ from its own, and every level that is asked for is
        // written.
        {323,
         R"({"number_level": 1, "data": [{"item_data": "a", "highlight": [{"key": "a", "other_text": [{"item": "b"}, {"item": "a"}]}]}]})"},
        {323,
         R"({"number_level": 2, "data": [{"item_data": "a", "highlight": [{"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"},
        {323,
         R"({"number_level": 0, "data": [{"item_data": "a", "highlight": [{"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"},
        {323, R"({"number_level": 1, "data": [{"item_data": "a", "highlight": []}]})"},
        {323,
         R"({"number_level": 1, "data": [{"item_data": "unknown", "highlight": [{"key": "a", "other_text": [{"item": "b"}, {"item": "c"}]}]}]})"},
        // Every plug has a bulb of its answer, in a level that has room for it even in the narrowest window,
        // and every level that is asked for is written.
        {314, R"({"number_level": 0, "data": [{"type": 11, "items": [{"id_answer": 1, "data1": "a"}]}]})"},
        {314, R"({"number_level": 2, "data": [{"type": 11, "items": [{"id_answer": 1, "data1": "a"}]}]})"},
        {314, R"({"number_level": 1, "data": [{"type": 9, "items": [{"id_answer": 1, "data1": "a"}]}]})"},
        {314,
         R"({"number_level": 1, "data": [{"type": 13, "items": [{"id_answer": 1, "data1": "a"}], "item2": [{"id_answer": 2, "data1": "b"}]}]})"},
        {314,
         R"({"number_level": 1, "data": [{"type": 11, "items": [{"id_answer": 1, "data1": "a"}, {"id_answer": 2, "data1": "b"}, {"id_answer": 3, "data1": "c"}, {"id_answer": 4, "data1": "d"}, {"id_answer": 5, "data1": "e"}, {"id_answer": 6, "data1": "f"}, )"
         R"({"id_answer": 7, "data1": "a"}, {"id_answer": 8, "data1": "b"}, {"id_answer": 9, "data1": "c"}, {"id_answer": 10, "data1": "d"}, {"id_answer": 11, "data1": "e"}]}]})"},
        {314, R"({"number_level": 1, "data": [{"type": 11, "items": [{"id_answer": 1, "data1": "unknown"}]}]})"},
        // The right word stands in its sentence, and the other brick has another word.
        {320, R"({"data": []})"},
        {320, R"({"data": [{"text_full": "a", "text_true": "b", "text_false": "c"}]})"},
        {320, R"({"data": [{"text_full": "a", "text_true": "a", "text_false": "a"}]})"},
        {320, R"({"data": [{"text_full": "a", "text_true": "a", "text_false": "unknown"}]})"},
        // Every sentence has an owl to bring back, and each word that jumps down is one of its owls.
        {326, R"({"sentence": []})"},
        {326, R"({"sentence": [{"text": [{"item": "a"}], "jump_down": [], "audio_nature": "b"}]})"},
        {326, R"({"sentence": [{"text": [{"item": "a"}], "jump_down": [{"item": "b"}], "audio_nature": "b"}]})"},
        {326, R"({"sentence": [{"text": [{"item": "a"}], "jump_down": [{"item": "a"}], "audio_nature": "unknown"}]})"},
        // Chickens need two words at least.
        {312, R"({"text_info": ["a"]})"},
        {312, R"({"text_info": ["a", "unknown"]})"},
        // A sentence has one gap, and one of its options is right.
        {324, R"({"question": []})"},
        {324,
         R"({"question": [{"question_data": "unknown", "question_text": "a##", "right_ans": 1, "answer": [{"id_ans": 1, "text": "b"}]}]})"},
        {324,
         R"({"question": [{"question_data": "a", "question_text": "a b", "right_ans": 1, "answer": [{"id_ans": 1, "text": "b"}]}]})"},
        {324,
         R"({"question": [{"question_data": "a", "question_text": "a##b##", "right_ans": 1, "answer": [{"id_ans": 1, "text": "b"}]}]})"},
        {324,
         R"({"question": [{"question_data": "a", "question_text": "a##", "right_ans": 2, "answer": [{"id_ans": 1, "text": "b"}]}]})"},
        {324,
         R"({"question": [{"question_data": "a", "question_text": "a##", "right_ans": 1, "answer": [{"id_ans": 1, "text": ""}]}]})"},
        {324,
         R"({"audio_intro": ["unknown"], "question": [{"question_data": "a", "question_text": "a##", "right_ans": 1, "answer": [{"id_ans": 1, "text": "b"}]}]})"},
        // Every sentence leaves a word out, and names its items by their very ids.
        {316, R"({"data": []})"},
        {316, R"({"data": ["a"]})"},
        {316, R"({"data": [{"word": [{"item": "a"}, {"item": "b"}]}]})"},
        {316, R"({"data": [{"word": [{"item": "a", "is_text": true}]}, {"word": []}]})"},
        {316, R"({"data": [{"word": [{"is_text": true}]}]})"},
        {316, R"({"data": [{"word": [{"item": "a ", "is_text": true}]}]})"},
        {316, R"({"data": [{"word": [{"item": "a", "is_text": true}], "wrong_answer": [{"item": "unknown"}]}]})"},
        {316, R"({"data": [{"word": [{"item": "a", "is_text": true}], "sentence": "unknown"}]})"},
        {316,
         R"({"data": [{"word": [{"item": "a", "is_text": true}], "wrong_answer": [{"item": "b"}, {"item": "c"}, {"item": "d"}, {"item": "b"}, {"item": "c"}]}]})"},
        // A block has four, six or nine houses, each with a word.
        {325, R"({"type_play": 5, "data": [{"text_info": "a"}]})"},
        {325, R"({"type_play": 4, "data": []})"},
        {325, R"({"type_play": 4, "data": [{"text_info": "unknown"}]})"},
        {325, R"({"type_play": 4, "type_game": 7, "data": [{"text_info": "a"}]})"},
        {325, R"({"type_play": 4, "audio_type": "unknown", "data": [{"text_info": "a"}]})"},
        // Every level that is played is written, and its two stones carry two words.
        {322, R"({"number_level": 2, "data": [{"question": "a", "true_answer": "b", "false_answer": "c"}]})"},
        {322, R"({"data": [{"question": "a", "true_answer": "b", "false_answer": "unknown"}]})"},
        {322, R"({"data": [{"question": "a", "true_answer": "b"}]})"},
        {322, R"({"data": [{"question": "a", "true_answer": "b", "false_answer": "b"}]})"},
        {322, R"({"data": [{"question": "a", "true_answer": "b", "false_answer": "c", "show_text": "yes"}]})"},
        {322, R"({"data": []})"},
        // The piece stands in every word, and no distractor is the piece itself.
        {240, R"({"character": "unknown", "list_items": ["a"], "list_distracting": ["b"]})"},
        {240, R"({"character": "a", "list_items": ["b"], "list_distracting": ["c"]})"},
        {240, R"({"character": "a", "list_items": ["a"], "list_distracting": ["a"]})"},
        {240, R"({"character": "a", "list_items": ["unknown"], "list_distracting": ["b"]})"},
        {240, R"({"character": "a", "list_items": ["a"], "list_distracting": []})"},
        // A word needs two others for its wrong cards; the word itself, or one twice, is not another.
        {327, R"({"list_item": ["a"], "list_distracting": ["a", "b", "b"]})"},
        {327, R"({"list_item": ["a", "unknown"], "list_distracting": ["b", "c"]})"},
        {327, R"({"list_item": [], "list_distracting": ["b", "c"]})"},
        {327, R"({"list_item": ["a"], "list_distracting": ["b", ""]})"},
        // The plugs need one picture at least; an id that names none is left out.
        {328, R"({"text_info": []})"},
        {328, R"({"text_info": ["unknown"]})"},
        {328, R"({"text_info": "a"})"},
    };
    for (const auto& [id, entry] : entries) {
        for (const char* config : {"not JSON", "{}", "[]"}) cases.emplace_back(id, config);
    }
    for (const auto& [id, config] : cases) {
        EXPECT_EQ(create(id, config), nullptr) << id << " " << config;
        EXPECT_EQ(files::getSearchPaths(), searchPaths);
    }
}

TEST_F(Games, WhatTheConfigurationMayLeaveOutOrNameWronglyPlaysToItsEndForTheRightAndTheClumsyChild) {
    // Each with the id that its logged warning names, where one is left out.
    const std::tuple<int, std::string, std::vector<std::string>> cases[] = {
        // Ids that name no item are skipped, one that differs by a space too.
        {231, R"({"number_level": 1, "main_text": ["unknown", "a ", "a"], "other_text": ["b", "c"]})", {}},
        {227, R"({"games": ["a", "unknown", "b "], "hitTimes": 1})", {}},
        {232, R"({"data": ["a", "unknown"], "distracting": ["x"]})", {}},
        {235, R"({"data": [{"game": {"text": "a "}}, {"game": {"text": "a"}}, {"game": {"text": "unknown"}}]})", {}},
        {242,
         R"({"number_game": 2, "number_total": 2,
                  "games": [{"word": {"text": "unknown", "number_fish": 1}}, {"word": {"text": "a", "number_fish": 1}}]})",
         {}},
        // An introduction whose id names no item goes without its voice, and so does the nest's that is no text; a
        // book's word to find that names no item leaves the question to its introduction.
        {231, R"({"number_level": 1, "instruction": "unknown", "main_text": ["a"], "other_text": ["b", "c"]})", {}},
        {231, R"({"number_level": 1, "instruction": 1, "main_text": ["a"], "other_text": ["b", "c"]})", {}},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a", "flase_ans": "b", "intro": "unknown"}]})", {}},
        {241, R"({"number_level": 1, "object": [{"true_ans": "a", "flase_ans": "b", "text": "unknown"}]})", {}},
        {310,
         R"({"game_config": {"number_turnplay": 1, "instruction": "unknown"}, "data": [{"couple_of_icon": [{"icon_1": "a", "icon_2": "b"}]}]})",
         {}},
        // A gate of one answer, and one of two.
        {298,
         R"({"games": [{"question": "a", "correctAnswer": "b", "answers": ["b"]},
                            {"question": "a", "correctAnswer": "b", "answers": ["c", "b"]}]})",
         {}},
        // A word named twice to jump down sends its owl down once.
        {326,
         R"({"sentence": [{"text": [{"item": "a"}], "jump_down": [{"item": "a"}, {"item": "a"}], "audio_nature": "b"}]})",
         {}},
        // A station's sentence that names no item is mended by its pipes alone, the first and a later one.
        {305,
         R"({"games": [{"sentence": "unknown", "words": [{"word": "b", "isDetach": true}, {"word": "c"}]},
                            {"sentence": "a", "words": [{"word": "b"}, {"word": "c", "isDetach": true}]},
                            {"sentence": "gone", "words": [{"word": "c", "isDetach": true}]}]})",
         {"unknown", "gone"}},
    };
    for (const auto& [id, config, warned] : cases) expectPlayedToItsEnd(id, config, warned);
}

TEST_F(Games, WhatARefusalOnceStoppedPlaysOnAndTheWarningNamesWhatIsLeftOut) {
    const std::tuple<int, std::string, std::string> cases[] = {
        // The street has room for three buttons.
        {303,
         R"({"data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b"}, {"full_text": "c"}, {"full_text": "d"}]]})",
         "a question has 4 options: those after the first 3 are left out"},
        {299, R"({"games": [{"correctAnswer": "a", "answers": ["a"]}, {"correctAnswer": "b", "answers": ["b", "c"]}]})",
         "the question \"a\" has a single answer"},
        {319, R"({"number_tap": 0, "data": [{"images": [{"item": {"img_path": "a"}}]}]})", "\"number_tap\" is 0"},
        {319, R"({"number_tap": -2, "data": [{"images": [{"item": {"img_path": "a"}}]}]})", "\"number_tap\" is -2"},
        {242, R"({"number_game": 1, "number_total": 14, "games": [{"word": {"text": "a", "number_fish": 12}}]})",
         "\"number_total\" is 14: the places beyond the first 10"},
        // A word that names nothing, with neither a picture nor a voice of its own, is shown and not heard.
        {318,
         R"({"number_tap": 3, "data": [{"images": [{"item": {"img_path": "no such word"}}, {"item": {"img_path": "a"}}]}]})",
         "\"no such word\" names no item, and there is no sounds/dinosaurchasing/letters/no such word.mp3"},
        {321, R"({"games": [{"audio": "no such voice.mp3", "words": [{"word": "a", "answers": ["a", "b", "c"]}]}]})",
         "the sentence \"no such voice.mp3\" has no voice"},
        {321, R"({"games": [{"words": [{"word": "a", "answers": ["a", "b", "c"]}]}]})",
         "the sentence \"\" has no voice"},
        {321,
         R"({"games": [{"audio": "words/two.mp3", "words": [{"word": "no such word", "answers": ["no such word", "b", "c"]}]}]})",
         "\"no such word\" names no item, and there is no sounds/frogsentence/words/no such word.mp3"},
        // Flags of which only true counts.
        {296,
         R"({"gear": [1], "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": true}, {"full_text": "c", "is_correct": "yes"}]}]})",
         "the option \"is_correct\" does not know \"\"yes\"\""},
        {296,
         R"({"gear": [1], "question": 1, "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": true}]}]})",
         "the option \"question\" does not know \"1\""},
        {296,
         R"({"gear": [1], "showTextItem": "no", "data": [{"question": "a", "game": [{"full_text": "b", "is_correct": true}]}]})",
         "the option \"showTextItem\" does not know \"\"no\"\""},
        {313, R"({"data": [{"list_item": [{"text": "a"}, {"text": "b"}]}]})", "a word's \"question\" is missing"},
        {313, R"({"data": [{"question": 7, "list_item": [{"text": "a"}, {"text": "b"}]}]})",
         "a word's \"question\" is 7"},
        // Parts that leave a letter of the word unfilled: "cat" of "c" and "a".
        {315,
         R"({"data": [{"text": "cat", "answer": [{"item": {"text": "a", "is_correct": true}}, {"item": {"text": "b"}}]}]})",
         "the parts \"c\", \"a\" do not spell \"cat\""},
        {311, R"({"game_config": {}, "list_item": [{"text": "cat", "list_distracting": ["b", "d"]}]})",
         "the parts \"c\", \"a\" do not spell \"cat\""},
    };
    for (const auto& [id, config, warning] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", id, config));
        testing::internal::CaptureStderr();
        TWGameBase* game = create(id, config);
        const std::string logged = testing::internal::GetCapturedStderr();
        ASSERT_NE(game, nullptr);
        EXPECT_THAT(logged, testing::HasSubstr(warning));
        game->onClosedGame(false);
        expectPlayedToItsEnd(id, config);
    }
}

TEST_F(Games, AFlagOfWhichOnlyTrueCountsPlaysAnyOtherValueAsFalseAndNamesIt) {
    const std::tuple<int, std::string, std::string> cases[] = {
        {307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "a", "show_image": "true"}]})",
         "show_image: \"true\""},
        {235, R"({"is_vocab": 1, "data": [{"game": {"text": "a"}}, {"game": {"text": "b"}}]})", "is_vocab: 1"},
        {230, R"({"text_info": ["a", "b", "c"], "number": "yes"})", "number: \"yes\""},
        {233, R"({"data": [{"game": {"text_info": ["a", "b"], "number": 1}}]})", "number: 1"},
        {236,
         R"({"is_audio_touch": "true", "game_data": [{"question": "a", "text_true": ["a", "b"], "text_false": ["c"]}]})",
         "is_audio_touch: \"true\""},
        {309,
         R"({"game_config": {"max_bubble_push": 5, "show_text": "yes"}, "data": [{"game": [{"item": {"image_id": "a"}}]}]})",
         "game_config.show_text: \"yes\""},
        {303,
         R"({"data": [[{"full_text": "a", "is_correct": true}, {"full_text": "b", "is_correct": "no"}, {"full_text": "c"}]]})",
         "is_correct: \"no\""},
        {242,
         R"({"number_game": 1, "number_total": 2, "games": [{"word": {"text": "a", "number_fish": 1, "is_text": "yes"}}]})",
         "is_text: \"yes\""},
        {321,
         R"({"games": [{"audio": "words/two.mp3", "disableEndAudio": "yes", "words": [{"word": "a", "answers": ["a", "b", "c"]}]}]})",
         "disableEndAudio: \"yes\""},
        // A sentence of any other category than the night's plays by day.
        {326,
         R"({"sentence": [{"category": 2, "text": [{"item": "a"}], "jump_down": [{"item": "a"}], "audio_nature": "b"}]})",
         "category: 2"},
    };
    for (const auto& [id, config, word] : cases) {
        kit::clearUnknownWords();
        TWGameBase* game = create(id, config);
        ASSERT_NE(game, nullptr) << id << " " << config;
        EXPECT_THAT(kit::unknownWords(), ElementsAre(word)) << id;
        game->onClosedGame(false);
    }
}

TEST_F(Games, AnOptionThatPicksWhatTheChildPlaysIsCountedWithTheModesThatItPlays) {
    struct Case {
        int id;
        std::string config, option;
        std::vector<std::string> modes, played;
    };
    const Case cases[] = {
        // Left out, the option plays its fallback; a value that only true counts plays false.
        {230, R"({"text_info": ["a", "b", "c"]})", "number", {"false", "true"}, {"false"}},
        {230, R"({"text_info": ["a", "b", "c"], "number": "yes"})", "number", {"false", "true"}, {"false"}},
        {232,
         R"({"number": true, "data": ["a", "b", "c"], "distracting": ["d"]})",
         "number",
         {"false", "true"},
         {"true"}},
        // A flag of each round: the modes of all the rounds.
        {318,
         R"({"number_tap": 2, "data": [{"images": [{"item": {"img_path": "a", "is_text": true}}, {"item": {"img_path": "b"}}]}]})",
         "item.is_text",
         {"false", "true"},
         {"true", "false"}},
        {325,
         R"({"type_play": 4, "random": {"text": true}, "data": [{"text_info": "a"}]})",
         "random.text",
         {"false", "true"},
         {"true"}},
        // A mode that a number names: each number that the game knows.
        {326,
         R"({"sentence": [{"category": 1, "text": [{"item": "a"}], "jump_down": [{"item": "a"}], "audio_nature": "b"}]})",
         "category",
         {"0", "1"},
         {"1"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& test = cases[i];
        const std::string kind = fmt::format("case {}", i);
        // Only the test's configuration is counted, and not the course's activity that unpacks the archive.
        create(test.id, test.config)->onClosedGame(false);
        kit::countModesOf(kind);
        TWGameBase* game = createUnpacked(test.id, test.config);
        ASSERT_NE(game, nullptr) << test.id << " " << test.config;
        game->onClosedGame(false);
        const std::vector<kit::CountedOption> counted = kit::countedModes();
        const auto found = std::ranges::find_if(counted, [&](const kit::CountedOption& option) {
            return option.kind == kind && option.option == test.option;
        });
        ASSERT_NE(found, counted.end()) << test.id << " " << test.option;
        EXPECT_EQ(found->modes, test.modes) << test.id;
        EXPECT_EQ(found->played, test.played) << test.id;
    }
}

TEST_F(Games, EggsWhoseActivityAsksNothingAskWhatTheBoardShows) {
    TWGameBase* game = show(create(234, eggsConfig("Abc")));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20));
    EXPECT_TRUE(heard("sounds/hatchingeggs/question_count.mp3"));
}

TEST_F(Games, AnEggThatIsLeftOutDoesNotShiftTheRightOne) {
    TWGameBase* game = show(create(234, eggsConfig("xaBcd", R"("number_egg": 3)")));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20)) << app.describe();
    EXPECT_EQ(tappableChoices().size(), 3u);
    EXPECT_EQ(app.findText("x"), nullptr);
    const std::optional<Move> move = game->nextMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(tappableChoices().at("b")->getWorldBox().contains(move->from));
    // The two others than "b" are wrong: each wobbles, and the eggs wait for the right one.
    for (const auto& [wrong, egg] : tappableChoices()) {
        if (wrong == "b") continue;
        sounds.clear();
        app.tap(egg);
        EXPECT_TRUE(heard("sounds/hatchingeggs/Wrong.mp3")) << wrong;
        EXPECT_EQ(tappableChoices().size(), 3u) << wrong;
    }
    EXPECT_FALSE(heard("sounds/hatchingeggs/Chicken_Correct.mp3"));
    EXPECT_TRUE(game->isWaitingForChild());
    app.tapText("b");
    EXPECT_TRUE(heard("sounds/hatchingeggs/Chicken_Correct.mp3"));
    EXPECT_THAT(tappableChoices(), IsEmpty());
    EXPECT_FALSE(game->isWaitingForChild());
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }));
    EXPECT_TRUE(heard("sounds/hatchingeggs/Ending_chicken.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TwoEggsThatShowTheRightWordAreBothRightAndAWrongEggRocksToAndFro) {
    // "a" and "a-again" both show "a".
    TWGameBase* game =
        show(create(234, R"({"number_egg": 1, "data": [{"game": [{"item": {"text": "a", "is_correct": true}},
        {"item": {"text": "a-again"}}, {"item": {"text": "b"}}]}]})"));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20)) << app.describe();

    auto* wrong = dynamic_cast<HatchingEggs_Item*>(app.findText("b")->getParent()->getParent()->getParent());
    ASSERT_NE(wrong, nullptr);
    Node* egg = app.findText("b")->getParent();
    const Vec2 stood = egg->getPosition();
    app.tap(wrong->getWorldBox().center());
    float swing = 0;
    for (int i = 0; i < 80; ++i) {
        app.step(1);
        swing = std::max(swing, std::abs(egg->getRotation()));
        EXPECT_EQ(egg->getPosition(), stood);
    }
    EXPECT_NEAR(swing, 6, 0.01f);
    EXPECT_EQ(egg->getRotation(), 0);

    // The egg that is not the one the hand shows is right too.
    const Vec2 shown = game->nextMove()->from;
    for (Node* label : app.findAll([](Node& node) { return node.getShownText() == "a"; })) {
        Node* each = label->getParent()->getParent()->getParent();
        if (!each->getWorldBox().contains(shown)) app.tap(each->getWorldBox().center());
    }
    EXPECT_TRUE(heard("sounds/hatchingeggs/Chicken_Correct.mp3"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 20));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TwoEggsThatShowTheRightWordAreHeardAlikeWhicheverIsTapped) {
    // "a" and "a-again" both show "a", each with a voice of its own (two sounds of the app's, as stand-ins).
    const std::string voices[] = {"sounds/bgmusic/bg_1.mp3", "sounds/bgmusic/bg_2.mp3"};
    const auto voiced = [&voices](std::vector<math::resource::ImageRef>& items) {
        for (const auto& item : items) {
            if (item->id == "a") item->addProperty("name_n", "a", {voices[0]});
            if (item->id == "a-again") item->addProperty("name_n", "a", {voices[1]});
        }
    };
    const std::string config = R"({"number_egg": 1, "data": [{"game": [{"item": {"text": "a", "is_correct": true}},
        {"item": {"text": "a-again"}}, {"item": {"text": "b"}}]}]})";
    // The voice heard when the egg so far along the row of the two is tapped, on a seed.
    const auto heardOn = [&](std::uint32_t seed, bool leftmost) {
        seedRandom(seed);
        TWGameBase* game = show(create(234, config, false, voiced));
        EXPECT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20));
        std::vector<Rect> eggs;
        for (Node* label : app.findAll([](Node& node) { return node.getShownText() == "a"; }))
            eggs.push_back(label->getParent()->getParent()->getParent()->getWorldBox());
        EXPECT_EQ(eggs.size(), 2u);
        std::ranges::sort(eggs, {}, &Rect::minX);
        sounds.clear();
        app.tap((leftmost ? eggs.front() : eggs.back()).center());
        app.wait(2);
        std::string voice;
        for (const std::string& each : voices) {
            if (heard(each)) voice += each;
        }
        game->onClosedGame(false);
        return voice;
    };
    std::set<std::string> heardAtAll;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const std::string left = heardOn(seed, true);
        EXPECT_THAT(voices, testing::Contains(left)) << seed;
        EXPECT_EQ(heardOn(seed, false), left) << seed;
        heardAtAll.insert(left);
    }
    // It is the voice of where the egg stands in the row, not of one item.
    EXPECT_EQ(heardAtAll.size(), 2u);
}

TEST_F(Games, TheEggsTheBubblesTheSpaceshipTheRobotAndTheWaterBalloonPlayThemselvesOnlyWhenAsked) {
    // No configuration: the course's activity.
    const std::pair<int, std::string> cases[] = {{234, eggsConfig("Abc")},
                                                 {309, bubblesConfig(6, R"({"item": {"image_id": "a"}})")},
                                                 {297, ""},
                                                 {229, ""},
                                                 {293, ""}};
    const auto create = [this](int id, const std::string& config, bool selfPlay = false) {
        if (!config.empty()) return this->create(id, config, selfPlay);
        createGame(entries.at(id).activity)->onClosedGame(false);
        GameSetup setup = GameSetup::fromFolder(entries.at(id).activity.getGamePath());
        setup.selfPlay = selfPlay;
        return createGame(id, fmt::format("{}game_{}/", kq::paths::extracted(), id), setup);
    };
    for (const auto& [id, config] : cases) {
        seedRandom(1);
        TWGameBase* game = show(create(id, config, true));
        const double start = stage::time();
        ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 120)) << id;
        EXPECT_THAT(reports, ElementsAre(true)) << id;
        const double selfPlaySeconds = stage::time() - start;

        // Left alone for as long again, the same game waits for the child with its choices on the screen.
        seedRandom(1);
        game = show(create(id, config));
        app.wait(static_cast<float>(selfPlaySeconds));
        EXPECT_FALSE(game->isClosed()) << id;
        EXPECT_TRUE(game->isWaitingForChild()) << id;
        const auto waitsForATap = [game](Node& node) {
            const auto* widget = dynamic_cast<Widget*>(&node);
            return widget && widget != game && node.getName() != "button_skip_game" &&
                   widget->acceptsTouchAt(node.getWorldBox().center());
        };
        EXPECT_THAT(app.findAll(waitsForATap), testing::Not(IsEmpty())) << id;
        EXPECT_THAT(reports, IsEmpty()) << id;
    }
}

TEST_F(Games, ABubblesToyFillsFourFifthsOfIt) {
    show(create(309, bubblesConfig(50, R"({"item": {"image_id": "a"}})")));
    WdBubbleBoom_Item* bubble = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (bubble = app.find<WdBubbleBoom_Item>()); }, 20));
    const Node* toy = bubble->find("toy");
    ASSERT_NE(toy, nullptr);
    const Size drawn{toy->getWidth() * toy->getScaleX(), toy->getHeight() * toy->getScaleY()};
    EXPECT_FLOAT_EQ(std::max(drawn.width / bubble->getWidth(), drawn.height / bubble->getHeight()), 0.8f);
}

TEST_F(Games, TheSpongePuffsOutEachGroupAndThenRestsAfterOnePassOfItsIdle) {
    show(create(309, bubblesConfig(50, R"({"item": {"image_id": "a"}})")));
    int pushes = 0;
    const Owner listener;
    events::on(listener, audio::startedEvent, [&](const Value& file) {
        if (file.asString() == "sounds/wdbubbleboom/wdbubbleboom_sponge.mp3") ++pushes;
    });
    ASSERT_TRUE(app.waitUntil([&] { return pushes > 0; }, 20));
    GAFWrapper* sponge = nullptr;
    for (GAFWrapper* each : app.findAll<GAFWrapper>()) {
        if (each->getAnimationObject()->getAsset()->getFile().ends_with("bubbleboom_sponge.gaf")) sponge = each;
    }
    ASSERT_NE(sponge, nullptr);
    AnimationObject& animation = *sponge->getAnimationObject();
    const AnimationSequence idle = animation.getSequences().at("idle");
    const auto inIdle = [&] {
        return animation.getCurrentFrameIndex() >= idle.start && animation.getCurrentFrameIndex() <= idle.end;
    };
    ASSERT_TRUE(app.waitUntil(inIdle, 10));
    const int pushesBefore = pushes;
    // It stands in the idle, where a loop would run on.
    ASSERT_TRUE(app.waitUntil([&] { return !animation.isAnimationRunning() || pushes > pushesBefore; }, 10));
    EXPECT_EQ(pushes, pushesBefore);
    EXPECT_TRUE(inIdle());
}

TEST_F(Games, TheBubblesHandRidesOnABubbleUntilThatIsTapped) {
    auto* game = static_cast<WdBubbleBoom*>(show(create(309, bubblesConfig(50, R"({"item": {"image_id": "a"}})"))));
    const auto hasHand = [game] { return game->find("guide_gaf") != nullptr; };
    game->showTapGuideGame(1);
    ASSERT_TRUE(app.waitUntil(hasHand));
    auto* bubble = app.find<WdBubbleBoom_Item>();
    ASSERT_NE(bubble->find("guide_gaf"), nullptr);
    app.tap(bubble);
    EXPECT_FALSE(hasHand());

    game->hideTapGuideGame();
    for (int i = 0; i < 60; ++i) {
        app.wait(0.5f);
        ASSERT_FALSE(hasHand());
    }
}

TEST_F(Games, TheFrogAndThePlaneNeedFiveRightTapsForEachItemAndIgnoreWrongOnes) {
    const std::pair<int, std::string_view> gamesAndWins[] = {{228, "sounds/landtheplane/landtheplane_win.mp3"},
                                                             {230, "sounds/jumpingfrog/jumpingfrog_win.mp3"}};
    for (const auto& [id, win] : gamesAndWins) {
        TWGameBase* game = show(create(id, R"({"text_info": ["a", "b", "c", "d"]})"));
        std::map<std::string, int> landings;
        const auto nextTurn = [&] {
            return app.waitUntil([&] { return game->isClosed() || game->isWaitingForChild(); }, 20);
        };
        while (nextTurn() && !game->isClosed()) {
            const std::string target = app.find("text")->getShownText();
            auto choices = tappableChoices();
            ASSERT_EQ(choices.size(), 3u) << id;
            ASSERT_TRUE(choices.contains(target)) << id << " " << target;
            // A short word is lettered as a long one.
            for (const auto& [word, choice] : choices) {
                const Label* label = nullptr;
                choice->forEachInTree([&](Node& node) {
                    if (node.getShownText() == word) label = dynamic_cast<const Label*>(&node);
                });
                ASSERT_NE(label, nullptr) << id;
                EXPECT_EQ(label->getFontSize(), 40) << id;
            }
            // The child taps until the game answers: a wrong choice withers, and the turn waits for the right one.
            const auto [wrong, wrongChoice] =
                *std::ranges::find_if(choices, [&](auto& each) { return each.first != target; });
            ASSERT_TRUE(app.waitUntil([&] { return app.tap(wrongChoice), !tappableChoices().contains(wrong); }, 5))
                << id;
            ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 20)) << id;
            ASSERT_TRUE(tappableChoices().contains(target)) << id;
            Node* right = tappableChoices().at(target);
            EXPECT_EQ(right, choices.at(target)) << id;
            ASSERT_TRUE(app.waitUntil([&] { return app.tap(right), tappableChoices().empty(); }, 5)) << id;
            ASSERT_LE(++landings[target], 5);
        }
        ASSERT_TRUE(game->isClosed()) << app.describe();
        EXPECT_TRUE(heard(win)) << id;
        EXPECT_THAT(landings, testing::AllOf(testing::SizeIs(4), testing::Each(testing::Pair(testing::_, 5))));
        EXPECT_THAT(reports, ElementsAre(true));
    }
}

TEST_F(Games, TheFrogAndThePlaneEndOnTheirWinSoundAloneAndReportItsTimeLater) {
    const struct {
        int id;
        std::string_view win;
        double report;
    } games[] = {{230, "sounds/jumpingfrog/jumpingfrog_win.mp3", 2},
                 {228, "sounds/landtheplane/landtheplane_win.mp3", 3.5}};
    for (const auto& [id, win, report] : games) {
        TWGameBase* game = show(create(id, R"({"text_info": ["a", "b", "c"]})"));
        double wonAt = 0;
        const Owner listener;
        events::on(listener, audio::startedEvent, [&](const Value& file) {
            if (file.asString() == win) wonAt = stage::time();
        });
        playFor(*game, id, 300, [&] { return wonAt > 0; });
        ASSERT_GT(wonAt, 0) << id;
        // Neither sparkles nor confetti come with it.
        std::vector<std::string> animations;
        for (const GAFWrapper* animation : app.findAll<GAFWrapper>()) {
            if (const AnimationAsset* asset = animation->getAnimationObject()->getAsset())
                animations.push_back(asset->getFile());
        }
        EXPECT_THAT(animations, testing::Not(testing::Contains(sparkleAnimation))) << id;
        EXPECT_THAT(animations, testing::Not(testing::Contains(confettiAnimation))) << id;
        if (id == 228) {
            // The plane's sky stops: of its scenery only the sea is left, and no island.
            EXPECT_EQ(app.findAll<ScrollingTiles>().size(), 1u);
            EXPECT_TRUE(app.findAll<TWGameLandThePlane_Item>().empty());
        }
        ASSERT_TRUE(app.waitUntil([&] { return !reports.empty(); }, 10)) << id;
        EXPECT_NEAR(stage::time() - wonAt, report, 0.05) << id;
        EXPECT_THAT(reports, ElementsAre(true)) << id;
        if (id == 228) {
            const auto planes = std::ranges::count_if(app.findAll<GAFWrapper>(), [](const GAFWrapper* animation) {
                const AnimationAsset* asset = animation->getAnimationObject()->getAsset();
                return asset && asset->getFile().ends_with("airplane.gaf");
            });
            EXPECT_EQ(planes, 0) << "the plane goes as the game reports";
        }
    }
}

TEST_F(Games, EveryTreeOfTheBirdieGameCanGetItsCard) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        seedRandom(seed);
        TWGameBase* game = show(create(
            236, R"({"game_data": [{"question": "a", "text_true": ["a", "a"], "text_false": ["b", "c", "d"]}]})"));
        ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10)) << seed;
        const auto cards = app.findAll<DraggablePiece>();
        EXPECT_EQ(cards.size(), 4u);
        // Both twins' cards go to the left tree, which must give the second back.
        for (const Node* card : cards) app.drag(card->getWorldPosition(), visibleSize().center() - Vec2{120, 0});
        playFor(*game, 236, 20);
        EXPECT_THAT(reports, ElementsAre(true)) << seed;
    }
}

TEST_F(Games, TheBirdieGameShowsItsHandInTheFirstThreeGames) {
    const GuideCounter counter("key_count_guide_birdie");
    int played = 0;
    for (const bool guided : {true, true, true, false}) {
        TWGameBase* game = show(createGame(entries.at(236).activity));
        ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));
        EXPECT_EQ(app.find("guide_overlay") != nullptr, guided);
        if (!guided) continue;
        // A game is counted as guided a while after its hand first shows.
        ASSERT_TRUE(app.waitUntil([&] { return counter.getCount() == played + 1; }, 20));
        ++played;
    }
}

TEST_F(Games, TheBirdieAndTheCloudHandsShowTheNextMove) {
    // The birdie hand sets off from the card that the next move drags, towards a tree of that card's word.
    TWGameBase* game = show(createGame(entries.at(236).activity));
    const auto hand = [this]() -> const Node* {
        const Node* guide = app.find("guide_overlay");
        if (!guide) return nullptr;
        for (const Ref<Node>& child : guide->getChildren()) {
            if (dynamic_cast<const ImageView*>(child.get())) return child.get();
        }
        return nullptr;
    };
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild() && hand(); }, 20));
    std::optional<Move> move = game->nextMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_LT(hand()->getWorldPosition().distanceTo(move->from), 40);
    const TWGameBirdieAnswer* card = nullptr;
    for (const auto* each : app.findAll<TWGameBirdieAnswer>()) {
        if (each->getWorldBox().contains(move->from)) card = each;
    }
    const TWGameBirdieTree* tree = nullptr;
    for (const auto* each : app.findAll<TWGameBirdieTree>()) {
        if (each->getWorldBox().contains(move->to)) tree = each;
    }
    ASSERT_TRUE(card && tree);
    EXPECT_EQ(card->getWord(), tree->getWord());
    app.drag(move->from, move->to);
    EXPECT_TRUE(tree->isAnswered());

    // The cloud hand rides on the cloud that the next move taps.
    game = show(create(308, cloudsConfig(3, R"({"item": {"image_id": "a"}}, {"item": {"image_id": "b"}})")));
    ASSERT_TRUE(app.waitUntil([this] { return app.find("guide_gaf") != nullptr; }, 40));
    move = game->nextMove();
    ASSERT_TRUE(move.has_value());
    const Node* ridden = app.find("guide_gaf");
    while (ridden && !dynamic_cast<const CloudCatcher_CloudItem*>(ridden)) ridden = ridden->getParent();
    ASSERT_NE(ridden, nullptr);
    EXPECT_TRUE(ridden->getWorldBox().contains(move->from));
    // Of two clouds above 0.4 of the height, the oldest, wherever the other is; in play, once the demonstration's
    // cloud is caught.
    app.tap(move->from);
    std::vector<CloudCatcher_CloudItem*> clouds;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            clouds.clear();
            for (auto* cloud : app.findAll<CloudCatcher_CloudItem>()) {
                if (cloud->isVisibleInTree() && cloud->isTappable() && !cloud->isUsed()) clouds.push_back(cloud);
            }
            return clouds.size() >= 2;
        },
        20));
    // They come down alike, so the oldest is the lowest.
    std::ranges::sort(clouds, {}, [](const Node* cloud) { return cloud->getWorldPosition().y; });
    const float height = visibleSize().height;
    for (auto* other : clouds) other->setPosition(other->getParent()->toLocal(Vec2{500, 0.1f * height}));
    clouds[0]->setPosition(clouds[0]->getParent()->toLocal(Vec2{300, 0.45f * height}));
    clouds[1]->setPosition(clouds[1]->getParent()->toLocal(Vec2{700, 0.7f * height}));
    move = game->nextMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(clouds[0]->getWorldBox().contains(move->from));
    clouds[0]->setPosition(clouds[0]->getParent()->toLocal(Vec2{300, 0.38f * height}));
    move = game->nextMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(clouds[1]->getWorldBox().contains(move->from));

    // Once a game has ended, it asks for nothing.
    game->onClosedGame(false);
    EXPECT_FALSE(game->nextMove().has_value());
}

/// What a game has that says its task or question again, by its rules, and where it stands.
enum class Speaker {
    /// Its rules give none, and it shows none: it has its own way to say the word again, or says it unasked.
    none,
    /// Its rules give one, and it is the one speaker, in the top right corner. Where its rules put it elsewhere,
    /// docs/games.md names the place that the corner stands for.
    topRight,
    /// Its rules give none, but it has the speaker in the top right corner all the same (the typing game's word).
    oursTopRight,
    /// Its rules give a button of its own, which stands in the speaker's place under its name (the penguins').
    ownButtonTopRight,
};

/// Every game of the factory, by its id, as its rules give it; a game added later must say which it is. Each comment
/// says what the rules give: the speaker and where they put it, or the game's own way to hear the word again.
const std::map<int, Speaker> speakers{
    // The whack a mole: none; the word is said as each word starts, and every hit on a mole says it again.
    {227, Speaker::none},
    // Land the plane: none; the instruction overlay says each new target as it is shown.
    {228, Speaker::none},
    // The robot: a speaker at (60, H - 60), and a tap on the robot, say the target again; neither while it speaks.
    {229, Speaker::topRight},
    // The jumping frog: none; the word is written at the top, and said as each new word is shown on its pad.
    {230, Speaker::none},
    // The nest: none; the level's card says the word, and each right nest says it again.
    {231, Speaker::none},
    // The shark: none; the target is said as each level starts, and each right fish says it again.
    {232, Speaker::none},
    // The matching fish: none; the instruction is said after the name, and a card says its word as it is picked up.
    {233, Speaker::none},
    // The hatching eggs: none; the board shows the question throughout, and it is said once after the name.
    {234, Speaker::none},
    // The fireflies: none; a tap on a basket says its word, and a caught firefly says it.
    {235, Speaker::none},
    // The birdie: a speaker at (75, H - 75) says the set's question, taking no tap until it has been heard out.
    {236, Speaker::topRight},
    // The matching lamps: none, as the matching fish.
    {237, Speaker::none},
    // The make-a-match cards: none; a card says its word as it is turned face up.
    {239, Speaker::none},
    // The word train: none; the word is said once its missing piece is in.
    {240, Speaker::none},
    // The shaken book: an audio button at (0.08 W, 0.9 H) says the level's question again.
    {241, Speaker::topRight},
    // The fishing boat: none; a tap on its sign says the word again.
    {242, Speaker::none},
    // The water balloon: a sound button at (60, H - 60) says the question again, once its first answer is heard.
    {293, Speaker::topRight},
    // The football: a speaker with its top left corner at (5, H - 5), at 1.2 times its size, says the question again.
    {294, Speaker::topRight},
    // The UFO: none; the instruction is said at each stage, and a tapped sheep says what it carries.
    {295, Speaker::none},
    // The gears for the car: a speaker meeting the top left corner, at 1.5 times its size, says the round's
    // question, taking no tap until it has been heard out.
    {296, Speaker::topRight},
    // The spaceship: a speaker at (80, H - 70) says the instruction, or the part, again.
    {297, Speaker::topRight},
    // The ski race: a speaker against the top, 20 in from the left, says the question, taking no tap while it speaks.
    {298, Speaker::topRight},
    // The highway: a guide button at (w/2 + 20, H - h/2 - 120) says the instruction and the word again.
    {299, Speaker::topRight},
    // The piggy: none; the target is named at each prompt, and again after ten seconds without a touch.
    {300, Speaker::none},
    // The food restaurant: a speaker beside the coins, moved by (-5, 5) from them, says the instruction again.
    {301, Speaker::topRight},
    // The rabbit: none; each level's question is said as the level starts.
    {302, Speaker::none},
    // The thief: a speaker in the top left corner, 20 in from the left, says the word again.
    {303, Speaker::topRight},
    // The wizard's cauldron: none; a tap on the thought's picture says the word and its parts again, and a tap while
    // they are said is ignored.
    {304, Speaker::none},
    // The space station: a speaker 20 in from the top left corner says the sentence again.
    {305, Speaker::topRight},
    // The gym: a speaker at (75, H - 50) says the instruction again, and a tap while it speaks is ignored.
    {306, Speaker::topRight},
    // The penguins: a question button of their own in the top left corner, 20 in from both edges, heard out.
    {307, Speaker::ownButtonTopRight},
    // The clouds: none; each caught cloud says its word.
    {308, Speaker::none},
    // The bubbles: none; each popped bubble says its word.
    {309, Speaker::none},
    // The rhyme pairs: a speaker at (100, H - 100) says the introduction again.
    {310, Speaker::topRight},
    // The sea pearl: a speaker at (100, H - 100) says the word again.
    {311, Speaker::topRight},
    // The chickens: none; the instruction comes again every ten seconds.
    {312, Speaker::none},
    // The cactus: a speaker at (50, H - 50) says the word again, and so does the reminder after 12 s and every 15 s.
    {313, Speaker::topRight},
    // The plugs: a speaker against the top, 10 in from the left, says the introduction again.
    {314, Speaker::topRight},
    // The sheep: none; a tap on the board says the word again, heard out.
    {315, Speaker::none},
    // The water pipe: a speaker against the top, 60 in from the left, says the sentence, taking no tap until heard out.
    {316, Speaker::topRight},
    // The word wheel: a speaker at (75, H - 75), and a touch on the TV, say the question again; the speaker takes no
    // tap until it has been heard out.
    {317, Speaker::topRight},
    // The dinosaur chase: none; each popped bubble says its word, and a reminder to tap comes every seven seconds.
    {318, Speaker::none},
    // The caterpillar: none; each tapped bubble says its word.
    {319, Speaker::none},
    // The wall: none; a word brick says its word as it is picked up, and the sentence is read after the right one.
    {320, Speaker::none},
    // The frog's sentence: a speaker in the top left corner, 20 in from both edges, says the sentence again.
    {321, Speaker::topRight},
    // The diamond dig: none; a tap on its question picture says it again.
    {322, Speaker::none},
    // Load the train: the layout's audio button says the level's question again.
    {323, Speaker::topRight},
    // The word machine: a speaker at (W - 75, H - 75) says the introduction, taking no tap until heard out.
    {324, Speaker::topRight},
    // The bulldozer: none; the word is called again after a wrong house and after 5 s without a tap.
    {325, Speaker::none},
    // The owls: a speaker 20 in from the top left corner says the instruction, and a tap on the picture the sentence.
    {326, Speaker::topRight},
    // The typing: none; the word is said as it pops out, as its cards are dealt and with the reminder after 7 s.
    {327, Speaker::oursTopRight},
    // The plugs into bulbs: none; the task is said once as the game opens.
    {328, Speaker::none},
};

TEST_F(Games, EveryGameShowsTheSpeakerThatItsRulesGiveInTheTopRightCornerAndAGameWhoseRulesGiveNoneShowsNone) {
    const std::vector<int> ids = gameIds();
    EXPECT_EQ(ids.size(), speakers.size());
    // The penguins' and the chickens' guides hold off the child's touches before the game first waits.
    TWDefault::getInstance()->setIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 4);
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    const Size window = visibleSize();
    for (const int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(speakers.contains(id)) << "say what speaker the game has";
        ASSERT_TRUE(entries.contains(id));
        const Speaker speaker = speakers.at(id);
        TWGameBase* game = show(createGame(entries.at(id).activity));
        const auto shown = [game] {
            const Node* button = game->find(speakerButtonName);
            return button && button->isVisibleInTree();
        };
        const bool hasOne = speaker != Speaker::none;
        // Played on from a choice that comes before the question (the ski racer's) to the first question.
        playFor(*game, id, 120, [&] { return game->isWaitingForChild() && (!hasOne || shown()); });
        ASSERT_TRUE(game->isWaitingForChild() && (!hasOne || shown()));
        if (!hasOne) {
            // A speaker may join the game a while after it first waits (the chickens' did, after their instruction,
            // and the jumping frog's with its first target, after the opening in which its pads already take taps):
            // the game is played on through its first answers.
            const auto anySpeaker = [&] {
                return !app.findAll<SpeakerButton>().empty() || game->find(speakerButtonName) != nullptr;
            };
            playFor(*game, id, 20, anySpeaker);
            EXPECT_FALSE(anySpeaker());
            continue;
        }
        const std::vector<SpeakerButton*> buttons = app.findAll<SpeakerButton>();
        EXPECT_EQ(buttons.size(), speaker == Speaker::ownButtonTopRight ? 0u : 1u);
        const Rect box = game->find(speakerButtonName)->getWorldBox();
        EXPECT_GT(box.minX(), window.width / 2);
        EXPECT_GT(box.minY(), window.height / 2);
        EXPECT_LE(box.maxX(), window.width);
        EXPECT_LE(box.maxY(), window.height);
    }
}

TEST_F(Games, AGameWhoseRulesGiveNoSpeakerSaysItsWordAgainItsOwnWayByATouchOrAfterAWait) {
    TWDefault::getInstance()->setIntegerForKey("key_count_guide_chicken_coops", 3);
    const auto within = [this](Node& game, const Vec2 point) {
        return app.findAll([&](Node& node) { return node.getWorldBox().contains(point) && &node != &game; });
    };
    struct Way {
        int id;
        /// The activity, where it must be one of the game's in particular.
        std::string activity;
        /// How long after the game first waits its question is still being asked (the chickens' comes a second in).
        float asking;
        /// Once the game waits for the child, and what it said as it asked is heard: the touch, or the wait, and the
        /// voice of those that it is to bring again.
        std::function<std::string(TWGameBase&, const std::vector<std::string>& asked)> hearAgain;
    };
    const Way ways[] = {
        {315, "", 0,
         [this](TWGameBase&, const auto&) {
             // A tap on the board over the farm says its word.
             auto* board = app.find<SheepVsWolves_Board>();
             app.tap(board->getWorldBox().center());
             return board->getInfo().audio;
         }},
        {322, "dig-how-many-words-5", 0,
         [this](TWGameBase& game, const auto&) {
             // A tap on the question's picture reads it again, and the stones still take taps meanwhile.
             app.tap(game.need("img")->getWorldBox().center());
             app.step(2);
             EXPECT_TRUE(game.isWaitingForChild());
             return sounds.empty() ? std::string() : sounds.front();
         }},
        {227, "", 0,
         [&](TWGameBase& game, const auto&) {
             // Every mole carries the word, and a hit says it.
             const Vec2 point = game.nextMove()->from;
             for (Node* node : within(game, point)) {
                 if (auto* mole = dynamic_cast<WhackAMole::Mole*>(node)) {
                     app.tap(point);
                     return mole->getItem().audio;
                 }
             }
             return std::string("no mole");
         }},
        {325, "", 0,
         [this](TWGameBase& game, const auto&) {
             // After a wrong house the word is called again.
             auto& cells = app.find<GameBulldozer_Item>()->getCells();
             const Vec2 right = game.nextMove()->from;
             const auto called =
                 std::ranges::find_if(cells, [&](auto& cell) { return cell.cell->getWorldBox().contains(right); });
             const auto wrong =
                 std::ranges::find_if(cells, [&](auto& cell) { return cell.house.text != called->house.text; });
             app.tap(wrong->cell->getWorldBox().center());
             EXPECT_TRUE(app.waitUntil([&] { return heard("sounds/bulldozer/bulldozer_wrong.mp3"); }, 2));
             return called->house.audioPath;
         }},
        {300, "", 0,
         [this](TWGameBase&, const std::vector<std::string>& asked) {
             // Ten seconds without a touch, and the pig is asked for again.
             app.wait(10.5f);
             const auto prompt = std::ranges::find_if(
                 asked, [](const std::string& file) { return file.starts_with("sounds/piggy/move_the_pig"); });
             return prompt == asked.end() ? std::string() : *prompt;
         }},
        {304, "", 0,
         [this](TWGameBase&, const auto&) {
             // A tap on the picture in the wizard's thought says the word, and then its parts.
             app.tap(app.find("thought_picture")->getWorldBox().center());
             app.step(2);
             return sounds.empty() ? std::string() : sounds.front();
         }},
        {312, "", 2,
         [this](TWGameBase&, const auto&) {
             // The instruction is heard again every ten seconds from twenty on.
             app.wait(16);
             return std::string("sounds/instructions/chickens_to_coop.mp3");
         }},
    };
    const std::vector<play::CourseEntry> course = play::readCourse(app);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.id);
        play::CourseEntry entry = entries.at(way.id);
        if (!way.activity.empty()) {
            const auto named = std::ranges::find(course, way.activity, &play::CourseEntry::name);
            ASSERT_NE(named, course.end());
            play::installFiles(*named);
            entry = *named;
        }
        TWGameBase* game = show(createGame(entry.activity));
        ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild() && game->nextMove(); }, 60));
        app.step();
        app.wait(way.asking);
        const std::vector<std::string> asked = std::exchange(sounds, {});
        const std::string voice = way.hearAgain(*game, asked);
        EXPECT_THAT(asked, testing::Contains(voice));
        EXPECT_TRUE(app.waitUntil([&] { return heard(voice); }, 8)) << voice;
        game->onClosedGame(false);
    }
}

TEST_F(Games, ThePlugsOpenAfterTwoSecondsAndTheFishSwimInFromAThousandPointsAway) {
    // The plugs' opening comes 2 s after the game.
    show(createGame(entries.at(328).activity));
    app.wait(1.9f);
    EXPECT_FALSE(heard("sounds/plugthebulbs/plug_in_bulbs.mp3"));
    app.wait(0.2f);
    EXPECT_TRUE(heard("sounds/plugthebulbs/plug_in_bulbs.mp3"));
    // Two moments of the fish's steady swim of 2 s give its length.
    show(create(233, R"({"data": [{"game": {"text_info": ["a", "b", "c", "d"]}}]})"));
    TWGameMatchingFrame* fish = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (fish = app.find<TWGameMatchingFrame>()); }, 20));
    app.step(2);
    const float x = fish->getX();
    const double at = stage::time();
    app.wait(0.5f);
    EXPECT_NEAR((x - fish->getX()) / (stage::time() - at) * 2, 1000, 1);
}

TEST_F(Games, AMatchingFrameTakesOnlyItsOwnCardAndTheWaitingCardTakesThatPlace) {
    for (const int id : {233, 237}) {
        TWGameBase* game = show(create(id, R"({"data": [{"game": {"text_info": ["a", "b", "c", "d"]}}]})"));
        ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10)) << id;
        ASSERT_EQ(app.findAll<TWGameMatchingAnswer>().size(), 3u);
        const auto* card = app.find<TWGameMatchingAnswer>();
        const Vec2 home = card->getWorldPosition();
        const auto frames = app.findAll<TWGameMatchingFrame>();
        for (const bool right : {false, true}) {
            const auto* frame = *std::ranges::find(
                frames, right, [&](const auto* each) { return each->getObjectName() == card->getAnswer(); });
            app.drag(home, frame->getWorldBox().center());
            // A wrong card springs back home; a right one stays, and the next card comes to its place.
            ASSERT_TRUE(app.waitUntil(
                [&] {
                    const auto cards = app.findAll<TWGameMatchingAnswer>();
                    return cards.size() == (right ? 4u : 3u) &&
                           std::ranges::none_of(cards, [](const auto* each) { return each->getActionCount() > 0; });
                },
                5))
                << id;
            EXPECT_EQ(frame->getAnswered(), right);
            EXPECT_EQ(card->isDescendantOf(frame), right);
            EXPECT_EQ(app.findAll<TWGameMatchingAnswer>().size(), right ? 4u : 3u);
            EXPECT_TRUE(std::ranges::any_of(app.findAll<TWGameMatchingAnswer>(), [&](const auto* each) {
                return each->getWorldPosition().distanceTo(home) < 0.1f;
            }));
            for (const auto* each : frames) EXPECT_EQ(each->getOpacity(), 255);
        }
    }
}

TEST_F(Games, AMatchingCardLettersItsWordOnOneLineAndSmallerOnlyWhereTheCardMakesIt) {
    for (const int id : {233, 237}) {
        // Its archive is searched while the game lives.
        const Ref<TWGameBase> game = createGame(entries.at(id).activity);
        const auto theme = id == 233 ? matching::Theme::Fish : matching::Theme::Lamps;
        for (const std::string word : {"cube", "khối lập phương", "rectangular prism"}) {
            auto* card = app.show(make<TWGameMatchingAnswer>(matching::Pair{word, "", word, {}}, theme));
            const Label* label = card->need<Text>("text")->getLabel();
            const float width = card->need("background")->getContentSize().width;
            EXPECT_EQ(label->getLineCount(), 1) << word;
            EXPECT_LE(label->getTextSize().width, width) << word;
            // Wider than the card at 30, it shrinks by the card's share of its width, and 2 more.
            const Ref<Label> full = Label::create(word, label->getFontName(), 30);
            const float fullWidth = full->getTextSize().width;
            EXPECT_NEAR(label->getFontSize(), fullWidth > width ? width * 30 / fullWidth - 2 : 30, 0.01f) << word;
            card->removeFromParent();
        }
        game->onClosedGame(false);
    }
}

TEST_F(Games, TheMatchingGuideHelpsAnIdleChildInThreeGamesOnly) {
    const GuideCounter counter("key_count_guide_matching_1");
    int played = 0;
    for (const bool guided : {true, true, true, false}) {
        TWGameBase* game = show(createGame(entries.at(233).activity));
        ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20));
        if (!guided) {
            // No hand comes in the time that it took to come to a newcomer.
            app.wait(6);
            EXPECT_EQ(app.find("guide_layout"), nullptr);
            continue;
        }
        ASSERT_TRUE(app.waitUntil([this] { return app.find("guide_layout") != nullptr; }, 10));
        // A game is counted as guided a while after its hand first shows.
        ASSERT_TRUE(app.waitUntil([&] { return counter.getCount() == played + 1; }, 30));
        ++played;
    }
}

TEST_F(Games, TheMemoryCardsEndWithTheWinHeardAndNoConfetti) {
    TWGameBase* game = show(createGame(entries.at(239).activity));
    playFor(*game, 239, 120, [this] { return heard("sounds/makeamatch/makeamatch_win.mp3"); });
    ASSERT_TRUE(heard("sounds/makeamatch/makeamatch_win.mp3"));
    app.step(2);
    EXPECT_THAT(app.findAll<GAFWrapper>(), IsEmpty());
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 5));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, AMemoryCardChangesItsPlateForTheResults) {
    show(create(239, R"({"text_info": ["a"]})"));
    ASSERT_TRUE(app.waitUntil([&] { return app.find<TWGameMakeAMatch_Item>() != nullptr; }));
    auto* card = app.find<TWGameMakeAMatch_Item>();
    EXPECT_FALSE(card->need("box_bg1")->isVisible());
    card->setOnResults();
    EXPECT_TRUE(card->need("box_bg1")->isVisible());
    EXPECT_FALSE(card->need("box_bg2")->isVisible());
}

TEST_F(Games, AMemoryCardTakesNoTapInThePreviewNorMatchesItselfNorOpensAsAThird) {
    using Card = TWGameMakeAMatch_Item;
    TWGameBase* game = show(create(239, R"({"text_info": ["a", "unknown", "b"]})"));
    // The cards are dealt face up, and the child may tap them, in vain, until they turn down.
    ASSERT_TRUE(app.waitUntil([&] {
        const auto dealt = app.findAll<Card>();
        return dealt.size() == 4 &&
               std::ranges::none_of(dealt, [](const Card* card) { return card->getActionCount(); });
    }));
    auto cards = app.findAll<Card>();
    std::ranges::sort(cards, {}, &Card::getObjectName);
    // Either each tap at once, or each after the game has judged it and waits again.
    const auto faceDownAfterTapping = [&](std::vector<int> indices, bool waitForGame) {
        for (const int index : indices) {
            app.tap(cards[index]);
            if (waitForGame) {
                // The tap reaches the game on the next frame.
                app.step(1);
                EXPECT_TRUE(app.waitUntil([&] { return game->isWaitingForChild() || game->isClosed(); }));
            }
        }
        return std::ranges::count_if(app.findAll<Card>(), &Card::isFaceDown);
    };
    faceDownAfterTapping({0, 1}, false);
    ASSERT_FALSE(game->isWaitingForChild());
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));
    ASSERT_EQ(faceDownAfterTapping({}, false), 4);
    ASSERT_EQ(faceDownAfterTapping({0, 0}, true), 3);
    // A third card takes no tap while two are open.
    ASSERT_EQ(faceDownAfterTapping({2, 1}, false), 2);
    // The two turn down again, and the game waits.
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild() && faceDownAfterTapping({}, false) == 4; }, 5));
    ASSERT_EQ(faceDownAfterTapping({0, 1, 2, 3}, true), 0);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 10));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, ACloudOfTextShowsThePluralALetterInCapitalsWhenAskedAndHidesItWhenCaught) {
    show(create(308, cloudsConfig(3, R"({"item": {"image_id": "a"}}, {"item": {"image_id": "b"}})")));
    using Cloud = CloudCatcher_CloudItem;
    DataAdapter word;
    word.path = "games/common/speaker.png";
    word.pluralText = "b";
    auto* letter = app.show(make<Cloud>(word, Cloud::Listener{}, Cloud::CloudType::text, true));
    EXPECT_EQ(letter->getCloudType(), Cloud::CloudType::text);
    EXPECT_EQ(make<Cloud>(word, Cloud::Listener{})->getCloudType(), Cloud::CloudType::picture) << "unless asked";
    ASSERT_TRUE(letter->getLabelPhonic());
    EXPECT_EQ(letter->getLabelPhonic()->getText(), "B");
    EXPECT_FALSE(letter->need<ImageView>("img_phonic")->isVisible());
    word.pluralText = "bs";
    EXPECT_EQ(make<Cloud>(word, Cloud::Listener{}, Cloud::CloudType::text, true)->getLabelPhonic()->getText(), "bs");
    EXPECT_EQ(make<Cloud>(word, Cloud::Listener{})->getLabelPhonic(), nullptr);
    letter->catchIt();
    EXPECT_FALSE(letter->getLabelPhonic()->isVisible());
}

TEST_F(Games, ThePigCatchesSoManyTappedCloudsAndThenTheBigOne) {
    TWGameBase* game =
        show(create(308, cloudsConfig(3, R"({"item": {"image_id": "a"}}, {"item": {"image_id": "b"}})")));
    using Cloud = CloudCatcher_CloudItem;
    const auto tappableClouds = [this] {
        std::vector<Cloud*> clouds;
        for (Cloud* cloud : app.findAll<Cloud>()) {
            const Vec2 middle = cloud->getWorldBox().center();
            if (cloud->isTappable() && middle.y > 300 && middle.y < 700 && !app.find<TouchShield>())
                clouds.push_back(cloud);
        }
        return clouds;
    };
    const auto catches = [this] { return std::ranges::count(sounds, "sounds/cloudcatcher/cloudcatcher_action.mp3"); };

    // The demonstration cloud, and then the clouds of play. A second tap on a cloud that is being caught counts for
    // nothing, and a cloud that falls out of sight leaves the sky.
    for (int caught = 0; caught < 4; ++caught) {
        ASSERT_TRUE(app.waitUntil([&] { return !tappableClouds().empty(); })) << caught;
        const WeakRef<Cloud> cloud(tappableClouds().front());
        EXPECT_TRUE(app.find("gaf_endgameeffect") == nullptr) << caught;
        app.tap(cloud.get());
        app.tap(cloud.get());
        ASSERT_TRUE(app.waitUntil([&] { return catches() == caught + 1; }, 2)) << caught;
        ASSERT_TRUE(app.waitUntil([&] { return !cloud || !cloud->isBeingCaught(); }, 5)) << caught;
        EXPECT_EQ(catches(), caught + 1);
        if (caught == 1) {
            // A cloud that nobody catches falls out of sight and leaves the sky.
            ASSERT_TRUE(app.waitUntil([&] { return !tappableClouds().empty(); })) << caught;
            const WeakRef<Cloud> missed(tappableClouds().front());
            ASSERT_TRUE(app.waitUntil([&] { return !missed; }, 30));
        }
    }
    // The last cloud comes when the third cloud of play has been caught.
    ASSERT_TRUE(app.waitUntil([&] { return app.find("gaf_endgameeffect") && !tappableClouds().empty(); }, 10));
    EXPECT_THAT(reports, IsEmpty());
    app.tap(tappableClouds().front());
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }));
    EXPECT_TRUE(heard("sounds/cloudcatcher/cloudcatcher_endgame.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TheSharksTitleStaysASecondAfterItsNameAndFadesOutOverASecond) {
    show(createGame(entries.at(232).activity));
    TouchShield* card = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (card = app.find<TouchShield>()); }, 10));
    const WeakRef<TouchShield> title = card;
    ASSERT_TRUE(app.waitUntil([&] { return title && title->getOpacity() < 255; }, 10));
    const double fading = stage::time();
    ASSERT_TRUE(app.waitUntil([&] { return !title; }, 5));
    EXPECT_NEAR(stage::time() - fading, 1, 0.1);
}

TEST_F(Games, TheSharkEatsFiveFishWithTheSpokenWordInEachLevelAndNoOther) {
    TWGameBase* game = show(create(232, R"({"data": ["a", "b"], "distracting": ["x", "y"]})"));
    using Fish = TWGameShark2_Fish;
    const auto eaten = [this] { return std::ranges::count(sounds, "sounds/shark2/shark_eat.mp3"); };
    const auto dashing = [this] {
        std::set<const Fish*> sharks;
        for (const Fish* fish : app.findAll<Fish>()) {
            if (fish->isShark() && fish->isBusy()) sharks.insert(fish);
        }
        return sharks;
    };
    // The fish in the lanes that the child may tap now.
    const auto inReach = [&] {
        std::vector<Fish*> fish;
        if (!game->isWaitingForChild()) return fish;
        for (Fish* each : app.findAll<Fish>()) {
            const float x = each->getWorldBox().center().x;
            if (each->getParent() != game && !each->isShark() && !each->isTapped() && x > 60 &&
                x < visibleSize().width - 60) {
                fish.push_back(each);
            }
        }
        return fish;
    };
    std::string target;
    std::map<std::string, int> catches;
    const auto nextTap = [&] {
        // The fish that swims in alone shows the word of the level, which is then spoken.
        for (Fish* fish : app.findAll<Fish>()) {
            if (fish->getParent() == game) target = fish->getWord();
        }
        return game->isClosed() || !inReach().empty();
    };
    // The highest lane swims below the corner buttons.
    const float buttonsBottom = game->need("button_skip_game")->getWorldBox().minY();
    while (app.waitUntil(nextTap) && !game->isClosed()) {
        for (Fish* fish : inReach()) {
            EXPECT_LT(fish->need("layout_touch")->getWorldBox().maxY(), buttonsBottom) << fish->getWord();
            const auto before = eaten();
            const std::string word = fish->getWord();
            const auto sharks = dashing();
            app.tap(fish);
            if (word != target) {
                // No shark sets off for it.
                EXPECT_TRUE(std::ranges::includes(sharks, dashing())) << word;
                EXPECT_EQ(eaten(), before) << word;
                continue;
            }
            ASSERT_TRUE(app.waitUntil([&] { return eaten() == before + 1; }, 2)) << word;
            ASSERT_LE(++catches[word], 5) << word;
            break;
        }
    }
    EXPECT_THAT(catches, ElementsAre(testing::Pair("a", 5), testing::Pair("b", 5)));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TwoSharksThatBiteAtOnceAreHeardInTheOneChannelOfEffects) {
    TWGameBase* game = show(create(232, R"({"data": ["a", "b"], "distracting": ["x", "y"]})"));
    using Fish = TWGameShark2_Fish;
    const auto eaten = [this] { return std::ranges::count(sounds, "sounds/shark2/shark_eat.mp3"); };
    int playing = -1;
    std::vector<Ref<Fish>> fish;
    for (int i = 0; i < 2; ++i) {
        fish.push_back(make<Fish>(Fish::Role::Fish));
        fish.back()->setPosition(visibleSize().center());
        game->addChild(fish.back().get());
    }
    for (int i = 0; i < 2; ++i) {
        auto* shark = game->add<Fish>(Fish::Role::Shark, Fish::Listener{{}, {}, [&](Fish&) {
                                                                            if (playing < 0)
                                                                                playing = audio::activeCount();
                                                                        }});
        shark->dashAt(*fish[i]);
    }
    ASSERT_TRUE(app.waitUntil([&] { return eaten() == 2; }, 3));
    // The second bite cut the first one's sound.
    EXPECT_EQ(audio::activeCount(), playing);
}

TEST_F(Games, TheCactusTitleIsLetteredInABlackEdgeAndACactusPictureIs100High) {
    show(create(313, R"({"data": [{"question": "a", "show_as_image": true,
        "list_item": [{"text": "a"}, {"text": "b"}, {"text": "c"}]}]})"));
    const auto* title = dynamic_cast<const Label*>(app.find("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getShownText(), "Mexican Cactuses");
    EXPECT_EQ(title->getFontSize(), 100);
    EXPECT_EQ(title->getOutlineColor(), colors::black);
    EXPECT_EQ(title->getOutlineWidth(), 3);
    ASSERT_TRUE(app.waitUntil([this] { return app.find("picture") != nullptr; }, 10));
    const auto pictures = app.findAll([](Node& node) { return node.getName() == "picture"; });
    EXPECT_EQ(pictures.size(), 3u);
    for (const Node* picture : pictures) EXPECT_FLOAT_EQ(picture->getHeight() * picture->getScaleY(), 100);
    // The picture stands on the cactus itself, on no plate, and each cactus stands still at its first frame while
    // the child orders them.
    ASSERT_TRUE(app.waitUntil([this] { return !app.find<TouchShield>(); }, 20));
    EXPECT_THAT(app.findAll<PictureWidget>(), testing::Each(testing::Truly([](const PictureWidget* widget) {
                    return widget->getPicture().find("plate") == std::string::npos;
                })));
    for (MexicanCactus_Item* cactus : app.findAll<MexicanCactus_Item>()) {
        cactus->forEachInTree([](Node& node) {
            if (auto* animation = dynamic_cast<GAFWrapper*>(&node)) {
                EXPECT_EQ(animation->getAnimationObject()->getCurrentFrameIndex(), 0);
                EXPECT_FALSE(animation->getAnimationObject()->isAnimationRunning());
            }
        });
    }
}

TEST_F(Games, CactusesThatAreDraggedIntoTheOrderOfTheWordLightUpAndTheNextWordHasItsOwnRow) {
    TWGameBase* game = show(create(313, cactusConfig({"abc", "da"})));
    // The cactuses by their places from the left, and what each shows.
    const auto row = [this] {
        std::vector<std::pair<std::string, Node*>> row;
        for (auto* cactus : app.findAll<MexicanCactus_Item>()) {
            cactus->forEachInTree([&](Node& node) {
                if (!node.getShownText().empty()) row.emplace_back(node.getShownText(), cactus);
            });
        }
        std::ranges::sort(row, {}, [](const auto& each) { return each.second->getWorldPosition().x; });
        return row;
    };
    const auto shown = [&] {
        std::string word;
        for (const auto& [text, cactus] : row()) word += text;
        return word;
    };
    const auto ready = [&](std::size_t parts) {
        return app.waitUntil([&] { return !app.find<TouchShield>() && row().size() == parts; }, 20);
    };
    const auto stars = [this] {
        return std::ranges::count_if(
            sounds, [](const std::string& file) { return file.starts_with("sounds/mexicancactus/mc_star_correct"); });
    };

    ASSERT_TRUE(ready(3)) << app.describe();
    const std::string dealt = shown();
    EXPECT_NE(dealt, "abc");
    EXPECT_THAT(dealt, testing::UnorderedElementsAreArray(std::string("abc")));
    // Dropped where no other cactus stands, a cactus goes back to its place.
    app.drag(row().front().second->getWorldPosition(), {visibleSize().width / 2, 700});
    ASSERT_TRUE(ready(3));
    EXPECT_EQ(shown(), dealt);

    for (const std::string word : {"abc", "da"}) {
        ASSERT_TRUE(ready(word.size())) << word;
        // Each drag puts the right part into the first wrong place; the parts from there on move up.
        for (int drags = 0; drags < 8 && shown() != word && ready(word.size()); ++drags) {
            const auto now = row();
            std::size_t place = 0;
            while (now[place].first[0] == word[place]) ++place;
            const auto wanted =
                std::ranges::find(now, std::string(1, word[place]), &std::pair<std::string, Node*>::first);
            EXPECT_EQ(stars(), 0) << word;
            app.drag(wanted->second->getWorldPosition(), now[place].second->getWorldPosition() - Vec2{60, 0}, 0.5f);
        }
        EXPECT_EQ(shown(), word);
        ASSERT_TRUE(app.waitUntil([&] { return stars() == static_cast<long>(word.size()); }, 5)) << word;
        sounds.clear();
    }
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }));
    EXPECT_TRUE(heard("common/cheer.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, AWordOfFivePartsStandsOnCactusesWholeInTheWindowAsTheyAreDraggedIntoOrder) {
    TWGameBase* game = show(create(313, cactusConfig({"abcdc"})));
    const Rect window({}, visibleSize());
    int drags = 0;
    while (app.waitUntil([game] { return game->isClosed() || game->nextMove(); }, 30) && !game->isClosed()) {
        const auto cactuses = app.findAll<MexicanCactus_Item>();
        ASSERT_EQ(cactuses.size(), 5u);
        for (const MexicanCactus_Item* cactus : cactuses) {
            EXPECT_TRUE(window.contains(cactus->getWorldBox()))
                << cactus->getLabel().getShownText() << " after " << drags << " drags";
            EXPECT_TRUE(window.contains(cactus->getLabel().getWorldBox())) << cactus->getLabel().getShownText();
        }
        const Move move = *game->nextMove();
        app.drag(move.from, move.to, 0.5f);
        ++drags;
        app.wait(0.5f);
    }
    EXPECT_GE(drags, 1);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, AFireflysWordKeepsToItsBodyItsFlightsAreEasedAndABasketsLightIsInFrontOfIt) {
    TWGameBase* game =
        show(create(235, R"({"max_word": 2, "data": [{"game": {"text": "one-pair"}}, {"game": {"text": "b"}}]})"));
    Firefly_Item* fly = nullptr;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            for (Firefly_Item* each : app.findAll<Firefly_Item>()) {
                if (each->getName() == "one-pair" || each->find<Label>("word")->getShownText() == "one-pair")
                    fly = each;
            }
            return fly != nullptr;
        },
        20));
    const auto* word = fly->find<Label>("word");
    EXPECT_TRUE(word->getContentSize().width * word->getScaleX() <= 0.55f * fly->getWidth() + 0.5f ||
                word->getFittedFontSize() == palette::smallestTextSize)
        << word->getContentSize().width;

    // A flight of 1.5 s, eased in: a tenth of the way into it, the firefly has come far less than a tenth of the way.
    ASSERT_TRUE(app.waitUntil([&] { return !fly->isResting(); }, 20));
    const Vec2 from = fly->getPosition();
    app.wait(0.15f);
    const Vec2 early = fly->getPosition();
    ASSERT_TRUE(app.waitUntil([&] { return fly->isResting(); }, 5));
    EXPECT_LT(from.distanceTo(early), 0.05f * from.distanceTo(fly->getPosition()));

    Node* basket = game->find("basket_b");
    ASSERT_NE(basket, nullptr);
    const auto& parts = basket->getChildren();
    const auto at = [&](std::string_view name) {
        return std::ranges::find_if(parts, [&](const auto& part) { return part->getName() == name; }) - parts.begin();
    };
    EXPECT_GT(at("light"), at("basket"));
    EXPECT_GE(basket->find("light")->getZ(), basket->find("basket")->getZ());
}

TEST_F(Games, AFireflyInTheBasketOfItsWordLightsAStarAndInAnotherBasketIsRefused) {
    TWGameBase* game =
        show(create(235, R"({"max_word": 2, "data": [{"game": {"text": "a"}}, {"game": {"text": "b"}}]})"));
    const auto litStars = [this] {
        return std::ranges::count_if(app.findAll([](Node& node) { return node.getName() == "starlight"; }),
                                     [](const Node* star) { return star->getOpacity() > 0; });
    };
    const auto restingFly = [this] {
        for (Firefly_Item* fly : app.findAll<Firefly_Item>()) {
            if (fly->isResting() && fly->isPlaying()) return fly;
        }
        return static_cast<Firefly_Item*>(nullptr);
    };
    const auto basketOf = [game](const std::string& word) { return game->find("basket_" + word); };

    bool refused = false;
    for (int catches = 0; catches < 4; ++catches) {
        ASSERT_TRUE(app.waitUntil([&] { return restingFly() && basketOf("a")->getActionCount() <= 1; }, 30)) << catches;
        Firefly_Item* fly = restingFly();
        const std::string word = fly->getWord().text;
        if (!refused) {
            refused = true;
            sounds.clear();
            app.drag(fly->getWorldPosition(), basketOf(word == "a" ? "b" : "a")->getWorldBox().center(), 0.5f);
            EXPECT_TRUE(heard("sounds/firefly/wrong.mp3"));
            EXPECT_EQ(litStars(), 0);
            ASSERT_TRUE(app.waitUntil([&] { return fly->isResting(); }, 5));
        }
        app.drag(fly->getWorldPosition(), basketOf(word)->getWorldBox().center(), 0.5f);
        ASSERT_TRUE(app.waitUntil([&] { return litStars() == catches + 1; }, 2)) << catches;
    }
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 5));
    EXPECT_THAT(app.findAll<Firefly_Item>(), IsEmpty());
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TheCarGoesRoundTheRoadblockAtTheSpokenNumberAndCrashesIntoItAtAnother) {
    TWGameBase* game = show(create(299, R"({"games": [{"correctAnswer": "7", "answers": ["3", "7", "9"]},
        {"correctAnswer": "12", "answers": ["20", "12"]}]})"));
    // A number that names no item is heard from the game's own voices.
    const std::string_view voices = "sounds/caronhighway/words/";
    const auto asked = [&] {
        const auto last = std::ranges::find_if(sounds.rbegin(), sounds.rend(),
                                               [&](const std::string& file) { return file.starts_with(voices); });
        return last == sounds.rend() ? std::string() : last->substr(voices.size(), last->size() - voices.size() - 4);
    };
    const auto waiting = [&](const std::string& word) {
        return app.waitUntil([&] { return asked() == word && game->isWaitingForChild(); }, 20) &&
               game->find("button_speaker")->isVisible();
    };
    const auto count = [this](std::string_view file) { return std::ranges::count(sounds, file); };

    ASSERT_TRUE(waiting("7")) << app.describe();
    EXPECT_THAT(tappableChoices(), testing::SizeIs(3));
    app.tap(tappableChoices().at("3"));
    EXPECT_FALSE(game->find("button_speaker")->isVisible());
    EXPECT_FALSE(game->isWaitingForChild());
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/caronhighway/crash.mp3"); }, 5));
    // The same question waits, with the same buttons.
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 5));
    EXPECT_TRUE(game->find("button_speaker")->isVisible());
    EXPECT_EQ(asked(), "7");
    EXPECT_EQ(count("sounds/caronhighway/tap_on.mp3"), 1);
    EXPECT_THAT(tappableChoices(), testing::SizeIs(3));

    // A right tap ends the question at once: a second tap neither counts as wrong nor answers the next question.
    app.tap(tappableChoices().at("7"));
    app.tap(tappableChoices().at("9"));
    app.step(3);
    EXPECT_EQ(count("sounds/caronhighway/wrong.mp3"), 1);
    EXPECT_EQ(count("sounds/caronhighway/correct.mp3"), 1);

    // Nor does a tap on the next buttons before their question is asked.
    ASSERT_TRUE(app.waitUntil([&] { return tappableChoices().contains("12"); }, 20));
    EXPECT_EQ(asked(), "7");
    app.tap(tappableChoices().at("12"));
    app.step(3);
    EXPECT_EQ(count("sounds/caronhighway/correct.mp3"), 1);
    ASSERT_TRUE(waiting("12"));
    EXPECT_THAT(tappableChoices(), testing::SizeIs(2));
    app.tap(tappableChoices().at("12"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 30));
    EXPECT_EQ(count("sounds/caronhighway/correct.mp3"), 2);
    EXPECT_EQ(count("sounds/caronhighway/wrong.mp3"), 1);
    EXPECT_TRUE(heard("sounds/caronhighway/yeah.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TheHighwaysSideObjectsSlideAlongTheHorizonAndTheNitroDashGoesTowardTheMiddle) {
    TWGameBase* game = show(create(299, R"({"games": [{"correctAnswer": "a", "answers": ["a", "b"]}]})"));
    const float middle = visibleSize().width / 2;
    const float horizon = visibleSize().height / 2 + 10;
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20)) << app.describe();
    const std::vector<Node*> objects = app.findAll([](Node& node) { return node.getName() == "side_object"; });
    ASSERT_FALSE(objects.empty());
    for (const Node* object : objects) EXPECT_FLOAT_EQ(object->getY(), horizon);

    // The right answer sends the car from the middle lane into an outer one, from which it dashes off.
    app.tap(tappableChoices().at("a"));
    Node* car = game->find("car");
    ASSERT_TRUE(app.waitUntil([&] { return std::ranges::count(sounds, "sounds/caronhighway/engine.mp3") == 2; }, 30));
    // The ending's title stands from its start, still, until it plays with the fireworks.
    const auto* title = game->find<GAFWrapper>("ending_title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisibleInTree());
    EXPECT_FALSE(title->getAnimationObject()->isAnimationRunning());
    const float before = car->getX();
    ASSERT_GT(std::abs(before - middle), 100);
    app.wait(1.1);
    EXPECT_LT(std::abs(car->getX() - middle), std::abs(before - middle));
    // The scenery goes on passing to the close.
    ASSERT_TRUE(app.waitUntil([this] { return heard("sounds/caronhighway/yeah.mp3"); }, 20));
    EXPECT_TRUE(title->getAnimationObject()->isAnimationRunning());
    const auto passing = [this] {
        return app.findAll([](Node& node) { return node.getName() == "side_object" && node.getScale() < 0.2f; });
    };
    while (!game->isClosed()) {
        EXPECT_FALSE(passing().empty()) << stage::time();
        app.wait(0.5f);
    }
}

TEST_F(Games, TheThiefsButtonsStand120BelowTheTopAndTheHandComes7SecondsAfterTheShowAndAfterAWrongTap) {
    TWGameBase* game = show(create(303, R"({"data": [
        [{"full_text": "a"}, {"full_text": "b"}, {"full_text": "c", "is_correct": true}]]})"));
    const std::string_view reminder = "sounds/catchingthief/Tap on.mp3";
    // The buttons are shown a second before the answer's voice, and taken two seconds after the show.
    ASSERT_TRUE(app.waitUntil([this] { return heard("sounds/catchingthief/show.mp3"); }, 20)) << app.describe();
    const double shown = stage::time() - 1;
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 5));
    app.wait(1);
    for (const auto& [word, button] : tappableChoices()) {
        EXPECT_FLOAT_EQ(button->getY(), visibleSize().height - 120) << word;
    }
    ASSERT_TRUE(app.waitUntil([&] { return heard(reminder); }, 10));
    EXPECT_NEAR(stage::time() - shown, 7, 0.1);

    sounds.clear();
    app.tap(tappableChoices().at("a"));
    app.step(1);
    const double tapped = stage::time();
    ASSERT_TRUE(app.waitUntil([&] { return heard(reminder); }, 10));
    EXPECT_NEAR(stage::time() - tapped, 7, 0.1);
}

TEST_F(Games, ThePolicemanJumpsTheRubbishAtEachRightWordAndCrashesAtAWrongOneUntilHeCatchesTheThief) {
    // The second question marks its answer first, the first marks it last: each keeps its own.
    TWGameBase* game = show(create(303, R"({"data": [
        [{"full_text": "a"}, {"full_text": "b"}, {"full_text": "c", "is_correct": true}],
        [{"full_text": "d", "is_correct": true}, {"full_text": "a"}, {"full_text": "b"}]]})"));
    Node* police = game->find("police");
    const auto ready = [&](std::size_t buttons) {
        return app.waitUntil([&] { return game->isWaitingForChild() && tappableChoices().size() == buttons; }, 20) &&
               game->find("button_speaker")->isVisible();
    };
    const auto trash = [this] { return app.findAll([](Node& node) { return node.getName() == "trash"; }).size(); };

    ASSERT_TRUE(ready(3)) << app.describe();
    const float start = police->getX();
    app.tap(tappableChoices().at("a"));
    EXPECT_TRUE(heard("sounds/catchingthief/wrong.mp3"));
    // No tap counts while the rubbish crosses.
    app.tap(tappableChoices().at("c"));
    EXPECT_FALSE(heard("sounds/catchingthief/correct.mp3"));
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/catchingthief/crash.mp3"); }, 5));
    ASSERT_TRUE(ready(3));
    EXPECT_LT(police->getX(), start);
    EXPECT_EQ(trash(), 0u);

    // The idle child hears the word again, with the hand at the right button.
    sounds.clear();
    EXPECT_TRUE(app.waitUntil([this] { return heard("sounds/catchingthief/Tap on.mp3"); }, 10));
    const std::optional<Move> move = game->nextMove();
    ASSERT_TRUE(move.has_value());
    const Rect right = tappableChoices().at("c")->getWorldBox();
    EXPECT_TRUE(right.contains(move->from));
    EXPECT_THAT(app.findAll<GAFWrapper>(), testing::Contains(testing::Truly([&](const GAFWrapper* hand) {
                    return hand->getWorldPosition().distanceTo(right.center()) < 1;
                })));

    app.tap(tappableChoices().at("c"));
    EXPECT_TRUE(heard("sounds/catchingthief/correct.mp3"));
    ASSERT_TRUE(ready(3));
    EXPECT_THAT(tappableChoices(), testing::Contains(testing::Key("d")));
    // The rubbish that he jumped has rolled away.
    EXPECT_TRUE(app.waitUntil([&] { return trash() == 0; }, 5));
    app.tap(tappableChoices().at("d"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 30));
    EXPECT_TRUE(heard("sounds/catchingthief/prison.mp3"));
    EXPECT_TRUE(heard("common/cheer.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
    // An ending leaves the reminder silent.
    sounds.clear();
    app.wait(10);
    EXPECT_FALSE(heard("sounds/catchingthief/Tap on.mp3"));
}

TEST_F(Games, AWordShownAsTextStillHasItsPluralInTheChasesFirstBubbles) {
    auto* game = static_cast<DinosaurChasingGame*>(show(
        create(318, R"({"number_tap": 2, "data": [{"images": [{"item": {"img_path": "cat", "is_text": true}}]}]})")));
    ASSERT_TRUE(app.waitUntil([&] { return game->getDistanceToRock() > 0; }, 20)) << app.describe();
    EXPECT_EQ(game->find("bubble_word")->getShownText(), "cats");
}

TEST_F(Games, TheGoatPopsABubbleInTheAirAndCrashesOnTheGroundAndTheSameBubbleComesBack) {
    auto* game = static_cast<DinosaurChasingGame*>(show(create(318, R"({"number_tap": 2, "data": [
        {"images": [{"item": {"img_path": "a", "is_text": true}}, {"item": {"img_path": "b", "is_text": true}}]},
        {"images": [{"item": {"img_path": "7"}}]}]})")));
    const auto coming = [&] { return game->getDistanceToRock() > 0; };
    const auto word = [&] { return game->find("bubble_word")->getShownText(); };
    const auto count = [this](std::string_view file) { return std::ranges::count(sounds, file); };

    // A tap before the chase makes no jump.
    ASSERT_FALSE(game->isWaitingForChild());
    app.tap(visibleSize().center());
    EXPECT_FALSE(game->isGoatInTheAir());
    ASSERT_TRUE(app.waitUntil(coming, 20)) << app.describe();
    const std::string first = word();
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/dinosaurchasing/wrong.mp3"); }, 10));
    EXPECT_EQ(count("sounds/dinosaurchasing/correct.mp3"), 0);
    const auto running = count("sounds/dinosaurchasing/goat_run.mp3");
    ASSERT_TRUE(app.waitUntil([&] { return coming() && !game->isGoatInTheAir(); }, 20));
    EXPECT_EQ(word(), first);
    // The goat stumbles running: its steps are heard on, not started again.
    EXPECT_GE(running, 1);
    EXPECT_EQ(count("sounds/dinosaurchasing/goat_run.mp3"), running);

    // Two chases of two bubbles, and a numeral with no item is heard from the game's voices.
    while (count("sounds/dinosaurchasing/correct.mp3") < 4) {
        ASSERT_TRUE(app.waitUntil([&] { return coming() && game->getDistanceToRock() < 300; }, 40))
            << count("sounds/dinosaurchasing/correct.mp3");
        app.tap(visibleSize().center());
        ASSERT_TRUE(game->isGoatInTheAir());
        app.waitUntil([&] { return !coming(); }, 5);
    }
    EXPECT_EQ(count("sounds/dinosaurchasing/wrong.mp3"), 1);
    EXPECT_EQ(count("sounds/dinosaurchasing/letters/7.mp3"), 2);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 40));
    EXPECT_EQ(count("sounds/dinosaurchasing/guide.mp3"), 2);
    EXPECT_THAT(reports, ElementsAre(true));
    // The reminder keeps quiet from the cave to the end of the next chase's guide.
    const auto nth = [&](std::string_view file, int n) {
        auto at = sounds.begin();
        for (int found = 0; at != sounds.end(); ++at) {
            if (*at == file && ++found == n) break;
        }
        return at;
    };
    EXPECT_EQ(std::count(nth("sounds/dinosaurchasing/correct.mp3", 2), nth("sounds/dinosaurchasing/guide.mp3", 2),
                         "sounds/dinosaurchasing/Come on, tap the bubble.mp3"),
              0);
}

TEST_F(Games, WithNoBubbleToPopTheChaseEndsAfterTheGuideAndTheGameFinishes) {
    auto* game = show(create(318, R"({"data": [{"images": [{"item": {"img_path": "a"}}]}]})"));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 60)) << app.describe();
    EXPECT_THAT(reports, ElementsAre(true));
    EXPECT_TRUE(heard("sounds/dinosaurchasing/guide.mp3"));
    EXPECT_FALSE(heard("sounds/dinosaurchasing/correct.mp3"));
}

TEST_F(Games, TheBoatTakesAsManyFishAsItsSignShowsAndKeepsThem) {
    TWGameBase* game = show(create(242, R"({"number_game": 2, "number_total": 3, "games": [
        {"word": {"text": "a", "number_fish": 2, "is_text": true}}, {"word": {"text": "b", "number_fish": 1, "is_text": true}}]})"));
    using Fish = FishingShip_Item;
    const auto box = [game] { return game->find("box_layout"); };
    const auto freeFish = [this] {
        for (Fish* fish : app.findAll<Fish>()) {
            const float x = fish->getWorldPosition().x;
            if (fish->isResting() && !fish->isLocked() && x > 100 && x < visibleSize().width - 100) return fish;
        }
        return static_cast<Fish*>(nullptr);
    };
    const auto inBoat = [this] { return std::ranges::count_if(app.findAll<Fish>(), &Fish::isLocked); };
    const auto drops = [this] { return std::ranges::count(sounds, "sounds/fishingship/drop.mp3"); };
    const auto ready = [&] { return app.waitUntil([&] { return game->isWaitingForChild() && freeFish(); }, 20); };

    // A fish let go in the sky falls back, and one in the boat stays there.
    ASSERT_TRUE(ready());
    Fish* fish = freeFish();
    app.drag(fish->getWorldPosition(), {visibleSize().width / 2, visibleSize().height - 60}, 0.5f);
    EXPECT_EQ(drops(), 0);
    ASSERT_TRUE(ready());
    fish = freeFish();
    app.drag(fish->getWorldPosition(), box()->getWorldBox().center(), 0.5f);
    EXPECT_EQ(drops(), 1);
    ASSERT_TRUE(app.waitUntil([&] { return inBoat() == 1; }, 2));
    app.drag(fish->getWorldPosition(), {visibleSize().width / 2, 100}, 0.5f);
    EXPECT_TRUE(fish->isLocked());
    EXPECT_EQ(drops(), 1);

    ASSERT_TRUE(ready());
    app.drag(freeFish()->getWorldPosition(), box()->getWorldBox().center(), 0.5f);
    EXPECT_TRUE(heard("sounds/fishingship/complete.mp3"));
    // The next boat wants one fish, and the full one has sailed off the stage.
    ASSERT_TRUE(app.waitUntil([&] { return inBoat() == 0 && ready(); }, 20));
    int boats = 0;
    game->forEachInTree([&](Node& node) { boats += node.getName() == "box_layout"; });
    EXPECT_EQ(boats, 1);
    app.drag(freeFish()->getWorldPosition(), box()->getWorldBox().center(), 0.5f);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 10));
    EXPECT_EQ(drops(), 3);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TheFishingSignPulsesBetweenItsSizeAndAOneTwentiethMore) {
    TWGameBase* game = show(create(242, R"({"number_game": 1, "number_total": 2,
        "games": [{"word": {"text": "a", "number_fish": 1}}]})"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30)) << app.describe();
    const Node* panel = game->find("panel");
    ASSERT_NE(panel, nullptr);
    app.wait(2);
    float least = 2, most = 0;
    for (int i = 0; i < 130; ++i) {
        least = std::min(least, panel->getScale());
        most = std::max(most, panel->getScale());
        app.step(1);
    }
    EXPECT_NEAR(least, 1, 0.01f);
    EXPECT_NEAR(most, 1.05f, 0.01f);
}

TEST_F(Games, ATapOnTheFishingSignSaysItsWordAgainAndCutsTheLastTapsWordShort) {
    TWGameBase* game = show(createGame(entries.at(242).activity));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20));
    app.wait(6);
    const Vec2 sign = game->find("image_phonic")->getWorldPosition();
    const std::size_t before = sounds.size();
    app.tap(sign);
    ASSERT_EQ(sounds.size(), before + 1);
    const std::string word = sounds.back();
    const int playing = audio::activeCount();
    app.tap(sign);
    EXPECT_EQ(std::ranges::count(sounds, word), std::ranges::count(sounds.begin(), sounds.begin() + before, word) + 2);
    EXPECT_EQ(audio::activeCount(), playing);
}

TEST_F(Games, AGuidedFishThatComesBackBesideAnotherHopsClearOfIt) {
    TWGameBase* game = show(create(242, R"({"number_game": 1, "number_total": 2, "games": [
        {"word": {"text": "a", "number_fish": 2, "is_text": true}}]})"));
    using Fish = FishingShip_Item;
    Node* water = game->find("water");
    Fish* guided = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (guided = water->find<Fish>("item_0")) != nullptr; }, 20));
    // The first fish waits in sight for the hand.
    guided->stopAllActions();
    guided->setX(water->getWidth() / 2);
    ASSERT_TRUE(app.waitUntil([&] { return guided->find("guide_layout") != nullptr; }, 20));
    // Another fish waits where the guided one will be let go.
    const Node& boat = *game->find("box_layout")->getParent();
    const Vec2 back{water->toLocal(boat.getWorldPosition()).x, guided->getY()};
    water->add<Fish>()->setPosition(back + Vec2{50, 0});
    ASSERT_TRUE(app.waitUntil([&] { return !guided->find("guide_layout"); }, 5));
    // A hop of a tenth of a second covers far more than a swim would.
    // It may swim off and be let go before the frames are up: only those in which it lives count.
    const WeakRef<Fish> held(guided);
    std::vector<float> xs;
    for (int frame = 0; frame < 90 && held; ++frame) {
        app.step();
        if (held) xs.push_back(held->getX());
    }
    float fastest = 0;
    for (std::size_t i = 6; i < xs.size(); ++i) fastest = std::max(fastest, xs[i - 6] - xs[i]);
    EXPECT_GT(fastest, 120);
}

TEST_F(Games, ThePlacesInTheBoatStandInRowsCentredOnTheHull) {
    for (const int total : {3, 5, 6, 10}) {
        SCOPED_TRACE(total);
        TWGameBase* game = show(create(242, fmt::format(R"({{"number_game": 1, "number_total": {}, "games": [
            {{"word": {{"text": "a", "number_fish": 1, "is_text": true}}}}]}})",
                                                        total)));
        ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20));
        // The boat stands at the middle of the layer that holds it and its places.
        std::map<float, std::vector<float>> rows;
        int places = 0;
        game->forEachInTree([&](Node& node) {
            if (node.getName() != "place") return;
            rows[node.getPosition().y].push_back(node.getPosition().x);
            ++places;
        });
        EXPECT_EQ(places, total);
        for (const auto& [y, xs] : rows) {
            EXPECT_LE(xs.size(), 5u) << y;
            float sum = 0;
            for (const float x : xs) sum += x;
            EXPECT_NEAR(sum / static_cast<float>(xs.size()), 0, 0.5f) << y;
        }
    }
}

TEST_F(Games, TheGearsCelebrateWithoutTheirMusic) {
    TWGameBase* game = show(createGame(entries.at(296).activity));
    playFor(*game, 296, 300, [this] { return heard("common/cheer.mp3"); });
    ASSERT_TRUE(heard("common/cheer.mp3"));
    // The game's music has given way to the lesson's before the cheer.
    const auto cheer = std::ranges::find(sounds, "common/cheer.mp3");
    EXPECT_TRUE(
        std::any_of(sounds.begin(), cheer, [](const std::string& file) { return file.starts_with("bgmusic/"); }));
}

TEST_F(Games, AGearSocketCallsBackOnceItsGearHasSettled) {
    auto* socket = app.show(make<GearsForCar_Gear>());
    int calls = 0;
    socket->setCallBack([&calls] { ++calls; });
    socket->setEmpty(true);
    socket->fill();
    EXPECT_FALSE(socket->isEmpty());
    app.wait(0.4f);
    EXPECT_EQ(calls, 0) << "the gear is still dropping in";
    app.wait(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Games, AFittingCardDroppedOnTheCarFillsOneSocketAndTheOthersOfItsRoundAreDone) {
    TWGameBase* game = show(create(296, R"({"gear": [1, 2], "question": true, "data": [
        {"question": "a", "game": [{"full_text": "b", "is_correct": true}, {"full_text": "c", "is_correct": true}, {"full_text": "d"}]},
        {"question": "a", "game": [{"full_text": "c", "is_correct": true}, {"full_text": "d"}]},
        {"question": "a", "game": [{"full_text": "d", "is_correct": true}, {"full_text": "b"}]}]})"));
    using Card = GearsForCar_Item;
    // The cards that can be taken, those that fit first.
    const auto cards = [this] {
        std::vector<Card*> free;
        for (Card* card : app.findAll<Card>()) {
            if (card->isResting() && !card->isLocked() && card->getActionCount() == 0) free.push_back(card);
        }
        std::ranges::stable_partition(free, &Card::fits);
        return free;
    };
    const auto filled = [this] { return std::ranges::count(sounds, "sounds/GearsForCar/drop_correct.mp3"); };
    const auto strip = [game] { return game->find("bg_slot")->getWorldBox().center(); };

    int sockets = 0;
    for (const std::size_t shown : {3u, 2u, 2u}) {
        ASSERT_TRUE(app.waitUntil([&] { return !app.find<TouchShield>() && cards().size() == shown; }, 20)) << sockets;
        EXPECT_NE(game->find("text_question"), nullptr);
        const std::vector<Card*> round = cards();
        sounds.clear();
        app.drag(round.back()->getWorldPosition(), strip(), 0.5f);
        EXPECT_TRUE(heard("sounds/GearsForCar/wrong.mp3")) << sockets;
        // The card goes back to its place.
        ASSERT_TRUE(app.waitUntil([&] { return cards().size() == shown; }, 5)) << sockets;
        const WeakRef<Card> other = round.size() == 3 ? round[1] : nullptr;
        app.drag(round.front()->getWorldPosition(), strip(), 0.5f);
        EXPECT_EQ(filled(), 1) << sockets;
        // While the car drives off at the end of a level, another card that fits fades, and takes no drop.
        if (other) {
            app.drag(other->getWorldPosition(), strip(), 0.1f);
            EXPECT_EQ(filled(), 1);
        }
        ++sockets;
    }
    // The question stands while the car drives off with the level's gears,
    ASSERT_TRUE(app.waitUntil([&] { return heard("sounds/GearsForCar/win.mp3"); }, 20));
    EXPECT_NE(game->find("text_question"), nullptr);
    // but the last does not stay under the celebration.
    ASSERT_TRUE(app.waitUntil([&] { return heard("common/cheer.mp3"); }, 20));
    EXPECT_EQ(game->find("text_question"), nullptr);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 20));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, PenguinsThatComeToAWrongIglooRunOffWhileTheBigFootIsNearItAndTheRightIglooTakesEachInOnce) {
    TWDefault::getInstance()->setIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 4);
    auto* game = static_cast<PenguinGame*>(
        show(create(307, R"({"games": [{"allLetters": ["a", "b", "x"], "correctAnswer": "b"}]})")));
    ASSERT_TRUE(app.waitUntil([game] { return game->getState() == PenguinGame::State::Playing; }, 20));
    EXPECT_TRUE(heard("sounds/chasepenguintoigloo/ohno.mp3"));
    const auto count = [this](std::string_view file) { return std::ranges::count(sounds, file); };
    const std::string_view wrong = "sounds/chasepenguintoigloo/wrong.mp3";
    auto* foot = app.find<BigFoot>();
    const Penguin* penguin = app.find<Penguin>();
    app.tap(penguin->getDestinationPoint());
    ASSERT_TRUE(app.waitUntil([foot] { return !foot->getAttached().empty(); }, 10));

    // The big foot walks up to the wrong igloo: the penguins run off as it comes.
    const Vec2 igloo = game->find("igloo_a")->getPosition();
    // From below it, passing no other igloo.
    app.tap({igloo.x, 300});
    ASSERT_TRUE(app.waitUntil([foot] { return foot->hasArrived(); }, 10));
    ASSERT_FALSE(foot->getAttached().empty());
    app.tap(igloo);
    ASSERT_TRUE(app.waitUntil([&] { return count(wrong) > 0; }, 10));
    const auto scattered = count(wrong);
    EXPECT_LE(scattered, 10);
    // While it walks on near that igloo, a penguin that it meets there runs off at once.
    ASSERT_TRUE(app.waitUntil([foot] { return foot->hasArrived(); }, 5));
    app.tap(igloo + Vec2{-60, -30});
    app.step(2);
    ASSERT_FALSE(foot->hasArrived());
    const auto penguins = app.findAll<Penguin>();
    Penguin* met = *std::ranges::find_if(penguins, [](const Penguin* each) { return each->isVisible(); });
    met->setPosition(foot->getPosition());
    app.step(2);
    EXPECT_GT(count(wrong), scattered);
    EXPECT_FALSE(met->isAttached());

    playFor(*game, 307, 120);
    EXPECT_THAT(reports, ElementsAre(true));
    EXPECT_EQ(count("sounds/chasepenguintoigloo/correct.mp3"), 10);
}

TEST_F(Games, ThePenguinGuideTakesAPenguinIntoTheRightIglooAndIsCounted) {
    TWDefault::getInstance()->setIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 3);
    auto* game = static_cast<PenguinGame*>(
        show(create(307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "a"}]})")));
    ASSERT_TRUE(app.waitUntil([game] { return game->getState() == PenguinGame::State::Guide; }, 20));
    EXPECT_FALSE(heard("sounds/chasepenguintoigloo/ohno.mp3"));
    // The hand taps, and then sweeps on, over and over, as the big foot follows.
    GAFWrapper* hand = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (hand = game->find<GAFWrapper>("hand")); }, 20));
    const auto within = [hand](std::string_view sequence) {
        const AnimationObject& object = *hand->getAnimationObject();
        const AnimationSequence& range = object.getSequences().find(sequence)->second;
        return object.getCurrentFrameIndex() >= range.start && object.getCurrentFrameIndex() <= range.end;
    };
    ASSERT_TRUE(hand->getAnimationObject()->hasSequence("tap") && hand->getAnimationObject()->hasSequence("swipe"));
    EXPECT_TRUE(within("tap"));
    const Vec2 from = hand->getPosition();
    ASSERT_TRUE(app.waitUntil([&] { return hand->getPosition() != from; }, 5));
    std::set<int> frames;
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(within("swipe"));
        frames.insert(hand->getAnimationObject()->getCurrentFrameIndex());
        app.step(1);
    }
    EXPECT_GT(frames.size(), 1u);
    // Touches do not steer the demonstration.
    app.tap(game->find("igloo_b")->getPosition());
    ASSERT_TRUE(app.waitUntil([this] { return heard("sounds/chasepenguintoigloo/correct.mp3"); }, 20));
    EXPECT_FALSE(heard("sounds/chasepenguintoigloo/wrong.mp3"));
    ASSERT_TRUE(app.waitUntil([game] { return game->getState() == PenguinGame::State::Playing; }, 20));
    EXPECT_TRUE(heard("sounds/chasepenguintoigloo/ohno.mp3"));
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 0), 4);
    EXPECT_EQ(app.findAll<Penguin>().size(), 10u);
}

TEST_F(Games, APenguinComesOutOnlyOfAnIglooThatStillStands) {
    TWDefault::getInstance()->setIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 4);
    auto* game = static_cast<PenguinGame*>(
        show(create(307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "a"}]})")));
    // The penguins come out one after another; the igloos go while they wait to.
    ASSERT_TRUE(app.waitUntil([game] { return game->getState() == PenguinGame::State::Entering; }, 10));
    const auto igloos = app.findAll([](Node& node) { return node.getName().starts_with("igloo_"); });
    ASSERT_EQ(igloos.size(), 2u);
    for (Node* igloo : igloos) igloo->removeFromParent();
    // The last penguin would have come out two seconds after the first.
    app.wait(2.5f);
    EXPECT_EQ(std::ranges::count_if(app.findAll<Penguin>(), &Penguin::isVisible), 0);
    game->onClosedGame(false);
}

TEST_F(Games, ThePenguinsQuestionButtonStandsInTheSpeakersPlaceAndSaysTheQuestionOnEveryStage) {
    TWDefault::getInstance()->setIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 4);
    auto* game = static_cast<PenguinGame*>(show(create(307, R"({"games": [
        {"allLetters": ["a", "b"], "correctAnswer": "a"},
        {"allLetters": ["b", "c"], "correctAnswer": "c"},
        {"allLetters": ["c", "d"], "correctAnswer": "d"}]})")));
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(app.waitUntil([game] { return game->getState() == PenguinGame::State::Playing; }, 30));
        auto* button = dynamic_cast<Widget*>(game->find(speakerButtonName));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisibleInTree());
        EXPECT_TRUE(button->isTouchEnabled());
        const Rect box = button->getWorldBox();
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), visibleSize().width);
        // A tap on it says the question again.
        sounds.clear();
        app.tap(box.center());
        app.step(2);
        EXPECT_TRUE(heard("sounds/chasepenguintoigloo/guide.mp3"));
        playFor(*game, 307, 120, [game] { return game->getState() != PenguinGame::State::Playing; });
    }
    playFor(*game, 307, 30);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, ThePenguinEndingIsTitledInTheDisplayLanguage) {
    TWDefault::getInstance()->setIntegerForKey("CHASE_PENGUIN_GUIDES_PLAYED_KEY", 4);
    for (const auto& [language, title] : {std::pair{kqhelper::language::English, "Well done!"},
                                          std::pair{kqhelper::language::Vietnamese, "Giỏi lắm!"}}) {
        kqhelper::language::overrideDisplayLangId(language);
        auto* game = static_cast<PenguinGame*>(
            show(create(307, R"({"games": [{"allLetters": ["a", "b"], "correctAnswer": "a"}]})")));
        const auto ending = [game] { return game->find<Label>("lbl_welldone"); };
        const double end = stage::time() + 120;
        while (!ending() && !game->isClosed() && stage::time() < end) {
            play::solverFor("307")(app, *game);
            app.step(6);
        }
        ASSERT_NE(ending(), nullptr) << title;
        EXPECT_EQ(ending()->getText(), title);
        game->onClosedGame(false);
    }
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

TEST_F(Games, EachBubbleThatTheCaterpillarEatsIsHeardAndTheRaceEndsAtTheGoalOnceEnoughAreEaten) {
    auto* game = static_cast<CaterpillaRacing*>(show(create(319, R"({"number_tap": 3, "data": [
        {"images": [{"item": {"img_path": "a", "is_text": true}}]}, {"images": [{"item": {"img_path": "b"}}]}]})")));
    // The race starts when the intro has been heard, with no sound device.
    const auto bubbles = [this] {
        std::vector<CaterpillaRacing_Item*> grown;
        for (auto* bubble : app.findAll<CaterpillaRacing_Item>()) {
            const float x = bubble->getWorldBox().center().x;
            if (bubble->getScale() >= 1 && x > 80 && x < visibleSize().width - 80) grown.push_back(bubble);
        }
        return grown;
    };
    ASSERT_TRUE(app.waitUntil([&] { return !bubbles().empty(); }, 20));
    EXPECT_TRUE(heard("sounds/caterpillaracing/intro.mp3"));
    EXPECT_EQ(bubbles().front()->find("child")->getShownText(), "a");
    const auto clicks = [this] { return std::ranges::count(sounds, "sounds/caterpillaracing/Click.mp3"); };
    for (int eaten = 1; eaten <= 4; ++eaten) {
        ASSERT_TRUE(app.waitUntil([&] { return !bubbles().empty(); }, 20));
        const WeakRef<CaterpillaRacing_Item> bubble(bubbles().front());
        app.tap(bubble.get());
        EXPECT_EQ(game->getEatenCount(), eaten);
        EXPECT_EQ(clicks(), eaten);
        ASSERT_TRUE(app.waitUntil([&] { return std::ranges::count(bubbles(), bubble.get()) == 0; }, 5)) << eaten;
    }
    // Quick taps sped the road up.
    EXPECT_GT(game->getSpeed(), 300);
    // At the goal a shield keeps the last bubbles from counting.
    ASSERT_TRUE(app.waitUntil([&] { return app.find<TouchShield>() != nullptr; }, 30));
    for (auto* bubble : app.findAll<CaterpillaRacing_Item>()) app.tap(bubble);
    EXPECT_EQ(game->getEatenCount(), 4);
    ASSERT_TRUE(app.waitUntil([&] { return game->getEatenCount() == 0; }, 30));
    EXPECT_TRUE(heard("sounds/caterpillaracing/firework.mp3"));
    // The race's own cheer at the last goal does not stay under the celebration.
    playFor(*game, 319, 120, [this] { return heard("common/cheer.mp3"); });
    ASSERT_TRUE(heard("common/cheer.mp3"));
    EXPECT_EQ(game->find("ending"), nullptr);
    playFor(*game, 319, 120);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(Games, TheFrogsSentenceIsWhiteInARedEdgeAndEachWordTurnsRedInAWhiteEdgeWhileItIsHeard) {
    auto* game = dynamic_cast<FrogSentenceGame*>(show(create(321, R"({"games": [
        {"audio": "words/and.mp3", "words": [{"word": "one", "answers": ["one", "two", "three"]},
                                             {"word": "two", "answers": ["one", "two", "three"]}]}]})")));
    ASSERT_NE(game, nullptr);
    const auto lettered = [](const Label* label, Color ink, Color edge) {
        return label->getTextColor() == ink && label->getOutlineColor() == edge && label->getOutlineWidth() == 2;
    };
    std::vector<std::string> lit;
    std::vector<std::string> neither;
    std::size_t shown = 0;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            for (const SentenceGroup* group : app.findAll<SentenceGroup>()) {
                std::size_t words = 0;
                for (const Ref<Node>& child : group->getChildren()) {
                    const auto* label = dynamic_cast<const Label*>(child.get());
                    if (!label) continue;
                    ++words;
                    if (lettered(label, palette::coral, colors::white)) {
                        if (std::ranges::find(lit, label->getText()) == lit.end()) lit.push_back(label->getText());
                    } else if (!lettered(label, colors::white, palette::coral)) {
                        neither.push_back(label->getText());
                    }
                }
                shown = std::max(shown, words);
            }
            return game->getState() == FrogSentenceGame::State::Choosing;
        },
        40));
    EXPECT_EQ(shown, 2u);
    EXPECT_THAT(lit, ElementsAre("one", "two"));
    EXPECT_THAT(neither, testing::IsEmpty());
}

TEST_F(Games, TheRightLeafNearTheSlotLiesInTheRiverAndTheFrogCrossesEachSentence) {
    // The second word offers its right leaf twice; in the second sentence every item has the same picture.
    auto* game = dynamic_cast<FrogSentenceGame*>(show(create(321, R"({"games": [
        {"audio": "words/and.mp3", "words": [{"word": "two", "answers": ["one", "two", "three"]},
                                             {"word": "a", "answers": ["a", "b", "a"]}]},
        {"audio": "words/one.mp3", "isShowImage": true,
         "words": [{"word": "one-pair", "answers": ["a", "one-pair", "other-pair"]}]}]})")));
    ASSERT_NE(game, nullptr);
    const Size window = visibleSize();
    const Node* panel = game->find("answer_panel");
    const Node* river = game->find("leaf_slot")->getParent();
    // The leaves that a child could take now, from the left, with the river at rest.
    const auto leaves = [&] {
        std::vector<TextLeaf*> free;
        if (panel->getActionCount() > 0 || river->getActionCount() > 0) return free;
        for (TextLeaf* leaf : app.findAll<TextLeaf>()) {
            if (leaf->isTouchEnabled() && leaf->isResting() && leaf->getParent() == panel) free.push_back(leaf);
        }
        std::ranges::sort(free, {}, [](const Node* leaf) { return leaf->getWorldPosition().x; });
        return free;
    };
    const auto offered = [&](std::size_t count) {
        return app.waitUntil(
            [&] { return game->getState() == FrogSentenceGame::State::Choosing && leaves().size() == count; }, 40);
    };
    const auto count = [this](std::string_view file) { return std::ranges::count(sounds, file); };
    const auto placed = [&] {
        return std::ranges::count_if(app.findAll<TextLeaf>(),
                                     [&](const TextLeaf* leaf) { return leaf->getParent() != panel; });
    };

    // It waits for the child only once the leaves to choose have come up whole.
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 40));
    EXPECT_EQ(panel->getActionCount(), 0) << "the game waits while its leaves still rise";
    ASSERT_TRUE(offered(3)) << app.describe();
    for (const TextLeaf* leaf : leaves())
        EXPECT_TRUE(Rect({}, window).contains(leaf->getWorldBox())) << leaf->getText();
    TextLeaf* right = leaves()[1];
    EXPECT_EQ(right->getText(), "two");

    // The leaf moves as far as the finger, though its panel is scaled.
    const Vec2 home = right->getWorldPosition();
    app.touchDown(home);
    app.touchMove(home + Vec2{40, 60});
    app.touchMove(home + Vec2{100, 150});
    EXPECT_NEAR(right->getWorldPosition().distanceTo(home + Vec2{100, 150}), 0, 1);
    // Let go far from the slot, even the right leaf goes home in silence.
    ASSERT_GT(game->getSlotPosition().distanceTo(home + Vec2{300, 100}), 250);
    app.touchUp(home + Vec2{300, 100});
    ASSERT_TRUE(app.waitUntil([&] { return right->isResting(); }, 2));
    EXPECT_EQ(right->getWorldPosition(), home);
    EXPECT_EQ(count("sounds/frogsentence/wrong.mp3"), 0);
    // A touch that is cancelled over the slot is no drop.
    app.touchDown(home);
    app.touchMove(home + Vec2{0, 50});
    app.touchMove(game->getSlotPosition());
    input::touchCancel();
    ASSERT_TRUE(app.waitUntil([&] { return right->isResting(); }, 2));
    EXPECT_EQ(right->getWorldPosition(), home);
    EXPECT_EQ(count("sounds/frogsentence/correct.mp3"), 0);
    // A drag along the river looks along the sentence, never before its start nor past the far bank, and the river
    // comes back when it is let go.
    const auto pan = [&](float across) {
        const Vec2 slot = game->getSlotPosition();
        app.touchDown({window.width / 2, 500});
        app.touchMove({window.width / 2 + across / 2, 500});
        app.touchMove({window.width / 2 + across, 500});
        const float moved = game->getSlotPosition().x - slot.x;
        app.touchUp({window.width / 2 + across, 500});
        EXPECT_EQ(game->getSlotPosition(), slot);
        return moved;
    };
    EXPECT_EQ(pan(300), 0);
    EXPECT_LT(pan(-300), 0);
    EXPECT_GT(pan(-300), -300);

    app.drag(leaves()[0]->getWorldPosition(), game->getSlotPosition(), 0.5f);
    EXPECT_EQ(count("sounds/frogsentence/wrong.mp3"), 1);
    ASSERT_TRUE(offered(3));
    // Near enough is enough; and once the word is taken, another leaf of it counts for nothing.
    const WeakRef<TextLeaf> other = leaves()[2];
    app.drag(right->getWorldPosition(), game->getSlotPosition() + Vec2{0, 200}, 0.5f);
    EXPECT_EQ(count("sounds/frogsentence/correct.mp3"), 1);
    EXPECT_TRUE(heard("sounds/frogsentence/words/two.mp3"));
    app.drag(other->getWorldPosition(), game->getSlotPosition() - Vec2{200, 0}, 0.2f);
    EXPECT_EQ(count("sounds/frogsentence/correct.mp3"), 1);
    EXPECT_EQ(count("sounds/frogsentence/wrong.mp3"), 1);
    EXPECT_EQ(placed(), 1);

    ASSERT_TRUE(offered(3));
    app.drag(leaves()[2]->getWorldPosition(), game->getSlotPosition(), 0.5f);
    EXPECT_EQ(count("sounds/frogsentence/correct.mp3"), 2);
    EXPECT_EQ(placed(), 2);
    // The frog hears each word as it lands: the word was heard in the reading, when placed and now.
    ASSERT_TRUE(app.waitUntil([&] { return count("sounds/frogsentence/jump.mp3") == 3; }, 20));
    EXPECT_EQ(count("sounds/frogsentence/words/two.mp3"), 3);

    ASSERT_TRUE(offered(3));
    EXPECT_EQ(placed(), 0);
    // This one fits the window.
    EXPECT_EQ(pan(-300), 0);
    // Pictures with one file are one answer.
    app.drag(leaves()[0]->getWorldPosition(), game->getSlotPosition(), 0.5f);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 40));
    EXPECT_EQ(count("sounds/frogsentence/correct.mp3"), 3);
    EXPECT_TRUE(heard("common/cheer.mp3"));
    EXPECT_THAT(reports, ElementsAre(true));
}

}  // namespace

TEST(Eggs, ASumIsSaidWithItsNumbersAsItIsShown) {
    gametest::GameSession session;
    TWGameBase* game = session.showActivity("eggs-add-5");
    ASSERT_TRUE(game);
    ASSERT_TRUE(session.app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    session.app.wait(3);
    // The board shows "1 + 2": its first number, its sign and its second number are heard in turn.
    const auto sum = [&session](std::size_t from) {
        std::vector<std::string> heard(session.sounds.begin() + static_cast<std::ptrdiff_t>(from),
                                       session.sounds.end());
        for (std::string& file : heard) file = std::filesystem::path(file).filename().string();
        return heard;
    };
    const auto asked = std::ranges::find(session.sounds, "sounds/hatchingeggs/question_calculation.mp3");
    ASSERT_NE(asked, session.sounds.end());
    EXPECT_THAT(sum(asked - session.sounds.begin() + 1), ElementsAre("1.mp3", "plus.mp3", "2.mp3"));
}

TEST(Eggs, AfterAWrongAnswerTheSumIsSaidAgain) {
    gametest::GameSession session;
    TWGameBase* game = session.showActivity("eggs-add-5");
    ASSERT_TRUE(game);
    const auto named = [&session](std::size_t from) {
        std::vector<std::string> heard;
        for (std::size_t i = from; i < session.sounds.size(); ++i) {
            heard.push_back(std::filesystem::path(session.sounds[i]).filename().string());
        }
        return heard;
    };
    // The wrong tap cuts "1 + 2" short.
    ASSERT_TRUE(session.app.waitUntil(
        [&] { return game->isWaitingForChild() && !named(0).empty() && named(0).back() == "1.mp3"; }, 30));
    const Vec2 right = game->nextMove()->from;
    const auto eggs = session.app.findAll<HatchingEggs_Item>();
    const auto wrong = std::ranges::find_if(eggs, [&](const Node* egg) { return !egg->getWorldBox().contains(right); });
    ASSERT_NE(wrong, eggs.end());
    session.sounds.clear();
    session.app.tap((*wrong)->getWorldBox().center());
    session.app.wait(6);
    EXPECT_THAT(named(0), ElementsAre("Wrong.mp3", "1.mp3", "plus.mp3", "2.mp3"));
}

TEST(HeardOutSpeakers, TakeNoTapWhileTheySayTheQuestionAgain) {
    // The birdie, the gears for the car, the word wheel, the water pipe, the word machine and the ski race.
    struct Game {
        const char* name;
        /// The solver of a game that asks for a choice before its question (the ski racer's).
        const char* choiceFirst = nullptr;
    };
    for (const auto& [name, choiceFirst] :
         {Game{"birdie-number-words"}, Game{"gears-count-5"}, Game{"wordwheel-sums-5"},
          Game{"waterpipe-sums-in-words-5"}, Game{"word-machine-add-and-take-5"}, Game{"ski-count-5", "298"}}) {
        SCOPED_TRACE(name);
        gametest::GameSession session;
        TWGameBase* game = session.showActivity(name);
        ASSERT_TRUE(game);
        auto& app = session.app;
        SpeakerButton* speaker = nullptr;
        const play::Solver solve = choiceFirst ? play::solverFor(choiceFirst) : play::Solver{};
        ASSERT_TRUE(app.waitUntil(
            [&] {
                const bool asked = game->isWaitingForChild() && (speaker = app.find<SpeakerButton>()) &&
                                   speaker->isVisibleInTree() && speaker->isTouchEnabled() && !speaker->isSpeaking();
                if (!asked && solve && game->isWaitingForChild()) solve(app, *game);
                return asked;
            },
            60));
        ASSERT_FALSE(speaker->getVoices().empty());
        const std::string question = speaker->getVoices().front();
        const auto heard = [&] { return std::ranges::count(session.sounds, question); };
        session.sounds.clear();
        app.tap(speaker);
        app.step(2);
        ASSERT_EQ(heard(), 1);
        // A second tap while it speaks neither cuts it nor starts it again.
        app.wait(0.3f);
        app.tap(speaker);
        app.step(2);
        EXPECT_EQ(heard(), 1);
        EXPECT_TRUE(speaker->isSpeaking());
        // Once it has been heard to its end, a tap says it again.
        app.waitUntil([&] { return !speaker->isSpeaking(); }, audio::lengthOf(question) + 1);
        app.tap(speaker);
        app.step(2);
        EXPECT_EQ(heard(), 2);
    }
}

TEST(Eggs, AnAnswerCutsTheSumThatIsBeingSaidShort) {
    gametest::GameSession session;
    TWGameBase* game = session.showActivity("eggs-add-5");
    ASSERT_TRUE(game);
    const auto heard = [&session](std::string_view name) {
        return std::ranges::any_of(
            session.sounds, [name](const std::string& file) { return std::filesystem::path(file).filename() == name; });
    };
    // "1 + 2" is being said: its first number is heard, and the child taps the answer at once.
    ASSERT_TRUE(session.app.waitUntil([&] { return game->isWaitingForChild() && heard("1.mp3"); }, 30));
    ASSERT_FALSE(heard("plus.mp3"));
    session.sounds.clear();
    session.app.tap(game->nextMove()->from);
    // Long enough for the rest of the sum, and short of the next one.
    session.app.wait(2.5f);
    EXPECT_TRUE(heard("3.mp3"));
    EXPECT_FALSE(heard("plus.mp3"));
    EXPECT_FALSE(heard("2.mp3"));
}
