// The scene games that stop at a question of three answers.
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>

#include "core/Palette.h"
#include "core/kqhelper/Language.h"
#include "core/media/GAFWrapper.h"
#include "data/DataPaths.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/media/AnimationAsset.h"
#include "engine/widgets/Button.h"
#include "games/factory/GameFactory.h"
#include "games/framework/FrameGrid.h"
#include "games/framework/Overlays.h"
#include "games/framework/QuestionGate.h"
#include "games/framework/Sounds.h"
#include "games/framework/SplitParts.h"
#include "games/phonics/rythmmatching/RythmMatching.h"
#include "games/phonics/seapearl/Seapearl.h"
#include "games/scene/foodrestaurant/CustomerItem.h"
#include "games/scene/foodrestaurant/FoodItem.h"
#include "games/scene/foodrestaurant/FoodRestaurant.h"
#include "games/scene/footballkick/FootballKick.h"
#include "games/scene/gym/GymGame.h"
#include "games/scene/gym/LetterCloud.h"
#include "games/scene/rest_in_nest/GameRestInNest.h"
#include "games/scene/rest_in_nest/GameRestInNest_Item.h"
#include "games/scene/shook_book/GameShookBook.h"
#include "games/scene/skiingracing/SkiingRacing.h"
#include "games/scene/skiingracing/SkiingRacing_Race.h"
#include "quiz/content/model/ResHelper.h"
#include "tests/games/CourseGame.h"
#include "tools/play/Player.h"

using namespace engine;
using namespace commongames;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;
using testing::UnorderedElementsAre;

namespace {

// The id and the text are the same word, so a test can tell an answer by either. Items made
// without a path share one picture, so for a gate that goes by pictures such items show the same
// thing.
DataAdapter itemOf(std::string text, std::string path = "pictures/x.png") {
    DataAdapter item;
    // The id copies the word before the next line moves it away. With the two lines swapped, the
    // id would be read from a moved-from string.
    item.id = text;
    item.text = std::move(text);
    item.path = std::move(path);
    return item;
}

using gametest::textsOf;

// The right word "a" stands among its own candidates, and "b" stands there twice. Taking out what
// shows the same thing leaves "b" and "c", so the three answers are known whatever the draw. The
// gate is built twenty times, because one good draw would not show that the repeats are kept out
// each time.
TEST(QuestionGate, OffersTheRightAnswerAndTwoOthersThatShowSomethingElse) {
    for (int draw = 0; draw < 20; ++draw) {
        const GateQuestion gate =
            makeGate("ask.mp3", itemOf("a"), {itemOf("a"), itemOf("b"), itemOf("b"), itemOf("c")}, false);
        EXPECT_THAT(textsOf(gate.answers), UnorderedElementsAre("a", "b", "c"));
        // The gate must know its own right answer among the three: none would make it
        // unanswerable, and two would give the child a second way through.
        EXPECT_EQ(std::ranges::count_if(gate.answers, [&](const auto& answer) { return gate.isRight(answer); }), 1);
    }
    // Told apart by their pictures, two answers with one word are two answers.
    const GateQuestion pictures =
        makeGate("", itemOf("a", "one.png"), {itemOf("a", "two.png"), itemOf("b", "three.png")}, true);
    // The last argument of makeGate chooses what is compared. Here it is the picture: "two.png"
    // differs from "one.png", so the candidate "a" may stand beside the right "a". Compared by
    // text it would be left out, and "b" alone would not fill the gate.
    EXPECT_THAT(textsOf(pictures.answers), UnorderedElementsAre("a", "a", "b"));

    // In these rows fewer than two different wrong answers are left. Beside the right "a", the
    // first row keeps "b" alone, the second counts "b" once, and the third has nothing. In the
    // fourth, two words share one picture. In the last, "c" has the default picture, which is the
    // right answer's too, so at most one candidate remains.
    const std::pair<Items, bool> refused[] = {
        {{itemOf("a"), itemOf("b")}, false},
        {{itemOf("b"), itemOf("b")}, false},
        {{}, false},
        {{itemOf("b", "same.png"), itemOf("c", "same.png")}, true},
        {{itemOf("b", ""), itemOf("c")}, true},
    };
    for (const auto& [candidates, showPictures] : refused) {
        // A gate that cannot be filled is an error of the setup, thrown while it is built, and not
        // a gate with fewer answers.
        EXPECT_THROW(makeGate("", itemOf("a"), candidates, showPictures), math::SetupError) << candidates.size();
    }
}

// The verdicts are asked for in an order that crosses both edges of the gate's open time: one
// before it opens, two while it is open, and two after the right answer has shut it. No frame
// passes between them, so the gate must shut inside judge itself and not on a later step.
TEST(QuestionGate, TheFirstRightAnswerShutsTheGateAtOnce) {
    const Driver driver;
    QuestionGate gate("", "");
    using enum QuestionGate::Verdict;
    // A gate starts shut, so even a right answer is ignored until open is called.
    EXPECT_EQ(gate.judge(true), ignored);
    gate.open();
    EXPECT_EQ(gate.judge(false), wrong);
    EXPECT_EQ(gate.judge(true), right);
    EXPECT_EQ(gate.judge(true), ignored);
    EXPECT_EQ(gate.judge(false), ignored);
    EXPECT_FALSE(gate.isOpen());
    // Five answers were judged and two are counted. The three ignored ones, of which two were
    // right and one wrong, leave both counts alone.
    EXPECT_EQ(gate.getRight(), 1);
    EXPECT_EQ(gate.getWrong(), 1);
}

TEST(FrameGrid, FramesStandInCentredRowsWithTheSpaceThatIsLeft) {
    // One row of frames: how many there are, the width they have to fit in, and the space expected
    // between them. The frames' own width is 250 throughout.
    struct Case {
        int count;
        float width;
        float spacing;
    };
    for (const auto& [count, width, spacing] :
         std::vector<Case>{{4, 1024, 4}, {4, 1366, 61}, {1, 1024, 100}, {5, 1024, 0}, {4, 1000, 0}, {0, 1024, 0}}) {
        // The expected spaces are the width left over, shared in count + 2 parts: four frames take
        // 1000, so 1024 leaves 24 / 6 = 4 and 1366 leaves 366 / 6 = 61. A lone frame gets 100
        // though far more is left. Five frames need 1250, more than there is, and the space is 0
        // rather than negative. No frames give 0 as well.
        EXPECT_EQ(rowSpacing(count, 250, width), spacing) << count << " " << width;
    }
    // The arguments are the count, the frames in a row, the middle of the whole grid, the size of
    // a frame and the space between frames. One frame stands on the middle itself, and the space
    // of 4 does not shift it.
    EXPECT_THAT(frameLocations(1, 1, {512, 125}, {250, 250}, {4, 0}), ElementsAre(Vec2{512, 125}));
    // A frame of 100 and a space of 10 make a step of 110 from one middle to the next, so the
    // outer two stand at 500 - 110 = 390 and 500 + 110 = 610.
    EXPECT_THAT(frameLocations(3, 3, {500, 100}, {100, 50}, {10, 0}),
                ElementsAre(Vec2{390, 100}, Vec2{500, 100}, Vec2{610, 100}));
    // Five in rows of three: the short last row is centred too.
    EXPECT_THAT(frameLocations(5, 3, {0, 0}, {100, 100}, {0, 20}),
                ElementsAre(Vec2{-100, 60}, Vec2{0, 60}, Vec2{100, 60}, Vec2{-50, -60}, Vec2{50, -60}));
}

// The result has one list for each part, holding the places in the word that its letters fill. An
// underscore in a part is a place left open, which the part after it must take.
TEST(SplitParts, APartFillsItsOwnLettersAndASplitPartLeavesRoomForTheNext) {
    using Positions = std::vector<std::vector<int>>;
    // In "cake", "c" takes place 0, "a_e" takes 1 and 3 and leaves 2 open, and "k" fills that 2
    // instead of going on at 4. Parts without an underscore simply run on: "s", "qu", "are" fill
    // 0, then 1 and 2, then 3 to 5.
    const std::tuple<std::vector<std::string>, std::size_t, Positions> cases[] = {
        {{"c", "a_e", "k"}, 4, {{0}, {1, 3}, {2}}},        {{"sh", "i", "p"}, 4, {{0, 1}, {2}, {3}}},
        {{"f", "i_e", "v"}, 4, {{0}, {1, 3}, {2}}},        {{"six"}, 3, {{0, 1, 2}}},
        {{"s", "qu", "are"}, 6, {{0}, {1, 2}, {3, 4, 5}}},
    };
    for (const auto& [parts, length, positions] : cases) EXPECT_EQ(splitPartPositions(parts, length), positions);
    // Parts that do not spell a word of that length, or leave a gap that no part fills.
    const std::pair<std::vector<std::string>, std::size_t> refused[] = {
        {{"c", "a_e"}, 3}, {{"c", "a_e", "k"}, 3}, {{"si"}, 3}, {{"six"}, 2}, {{"a_"}, 2}};
    // "c", "a_e" would put its "e" at place 3, outside a word of three letters, and nothing fills
    // place 2. Adding "k" fills the gap but still needs four places. "si" is a letter short, "six"
    // a letter long for its word, and the gap of "a_" has no part after it.
    for (const auto& [parts, length] : refused) EXPECT_THROW(splitPartPositions(parts, length), math::SetupError);
}

// The rule under test is a preference and not a filter: other letters of the part's own length
// come first, and longer ones serve when there are none. The part itself must never be offered,
// since that fish would be a second right one.
TEST(Seapearl, TheWrongLettersBesideAPartAreOthersOfTheNearestLength) {
    // Turns plain strings into the game's letters and the chosen letters back into strings, so
    // that each case below is one line.
    const auto texts = [](const std::string& part, const std::vector<std::string>& letters) {
        std::vector<Seapearl_Item::CHARACTER_INFO> distractors;
        for (const std::string& letter : letters) distractors.push_back({letter, ""});
        std::vector<std::string> chosen;
        for (const auto& letter : Seapearl::getDistracting(part, distractors)) chosen.push_back(letter.text);
        return chosen;
    };
    // With enough letters of one character, the longer "sh" stays out.
    EXPECT_THAT(texts("a", {"e", "o", "sh"}), UnorderedElementsAre("e", "o"));
    // Here "a" is the part itself and drops out, so "sh" and "ing" are taken for want of anything
    // nearer in length.
    EXPECT_THAT(texts("a", {"a", "sh", "ing"}), UnorderedElementsAre("sh", "ing"));
    EXPECT_THAT(texts("sh", {"ch", "th", "a", "ing"}), UnorderedElementsAre("ch", "th"));
    // When the part is all there is, the answer is an empty list and no exception, so a caller
    // must be ready to get fewer than two letters.
    EXPECT_THAT(texts("a", {"a", "a"}), testing::IsEmpty());
}

// The fish is steered by hand, one step of a sixtieth of a second at a time, with no game around
// it. Its velocity is counted in points per step, so the top speed of 800 points a second reads as
// 800 / 60, about 13.3.
TEST(Seapearl, TheRightFishSteersIntoReachOfEachOtherFishWithItsSpeedAndTurnLimited) {
    const Driver driver;  // a window 1024 points wide
    constexpr float step = 1.f / 60;
    {
        Seapearl_Item fish({"a", ""}, {});
        // With the numbers put in, 13.3 doubled is 26.7, and a sixtieth of that is about 0.44
        // points for the first step.
        fish.steer({1000, 0}, step);
        // From rest, one step of push: twice the top speed of a step, times the step.
        EXPECT_NEAR(fish.getVelocity().length(), 800.f / 60 * 2 / 60, 1e-4);
        // The goal is 100000 away, so a hundred steps at no more than 13.3 points each never bring
        // the fish near it. It pushes all the time, and the speed must still settle at the limit.
        for (int i = 0; i < 100; ++i) fish.steer({100000, 0}, step);
        EXPECT_NEAR(fish.getVelocity().length(), 800.f / 60, 1e-3);
    }
    // Swimming up, a fish lifts its nose on the side that it faces, part of the way, and does not turn over.
    for (const bool flipped : {false, true}) {
        Seapearl_Item fish({"a", ""}, {});
        fish.setFlipped(flipped);
        for (int i = 0; i < 60; ++i) fish.steer({0, 100000}, step);
        // A flipped fish is mirrored, so lifting its nose turns it the other way. The sign is
        // taken out here, and both ways of facing must tilt by more than 20 degrees.
        EXPECT_GT(flipped ? -fish.getRotation() : fish.getRotation(), 20) << flipped;
        EXPECT_LT(std::abs(fish.getRotation()), 90) << flipped;
    }
    // The three fish stand 300 apart; whichever is right chases the nearer other and then the farther, and reaches
    // both, however it faces.
    for (const int chosen : {0, 1, 2}) {
        for (const bool flipped : {false, true}) {
            Seapearl_Item fish({"a", ""}, {});
            fish.setFlipped(flipped);
            // The three places are 212, 512 and 812 across. The fish starts at height 400, and the
            // others stand at 380, 400 and 420, so a chase is not always a level one.
            fish.setPosition({212.f + 300 * chosen, 400});
            std::vector<Vec2> others;
            for (int i = 0; i < 3; ++i) {
                if (i != chosen) others.push_back({212.f + 300 * i, 380.f + 20 * i});
            }
            // The others were gathered from left to right. For the fish at 812 that puts the
            // farther one, at 212, first, so the two change places to keep the nearer one first.
            if (chosen == 2) std::swap(others[0], others[1]);
            // Counted over both chases, so the limit of 180 below, three seconds, is for the whole
            // errand. The larger limit of 600 in the loop is there to end a chase that never
            // arrives.
            int steps = 0;
            for (const Vec2 other : others) {
                while (fish.getPosition().distanceTo(other) >= Seapearl_Item::reach && steps < 600) {
                    fish.steer(other, step);
                    ++steps;
                }
            }
            EXPECT_LT(steps, 180) << chosen << flipped;
            EXPECT_LT(std::abs(fish.getRotation()), 90) << chosen << flipped;
        }
    }
}

// The stage on which the scene games are played. Its constructor puts the games' files in place,
// show starts a game from a test's own configuration, and from then on sounds and reports record
// what it plays and how it ends. A test may also take a real activity of the course from the map
// instead of writing a configuration.
class SceneGames : public testing::Test {
protected:
    // The numbers are the games' ids. They pick a game in the factory, name its folder, and are
    // the keys of the course map, so a game added here must also be added to the test of ids in
    // the constructor, or its files are not installed.
    static constexpr int football = 294;
    static constexpr int gym = 306;
    static constexpr int nest = 231;
    static constexpr int ski = 298;
    static constexpr int book = 241;
    static constexpr int food = 301;
    static constexpr int pairs = 310;
    static constexpr int pearl = 311;

    SceneGames() {
        app.skipFirstRun();
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            // An entry that is not a game gets 0, which is none of the ids, so its activity is not
            // asked for a game id.
            const int id = entry.isGame() ? entry.activity.getActivity().game_id : 0;
            // The set is asked last. An id is therefore put into it only if it is one of the games
            // wanted, and a second activity of the same game fails here, which leaves the first in
            // the map.
            if ((id == football || id == gym || id == nest || id == ski || id == book || id == food || id == pairs ||
                 id == pearl) &&
                installed.insert(id).second) {
                // The files come before createGame, which reads them. What the activity unpacks
                // here also serves make, whose games take their pictures from the same folder.
                play::installFiles(entry);
                course.emplace(id, entry);
                // Creating the course's activity unpacks the archive.
                createGame(entry.activity)->onClosedGame(false);
            }
        }
        // Listening starts after the loop, so the activities created there just for their files
        // leave nothing in the list.
        events::on(ear, audio::startedEvent, [this](const Value& file) { sounds.push_back(file.asString()); });
    }

    /// Shows a game of the test's configuration. Its items "a" to "d" have a picture and no voice; the pictures differ.
    /// Items named in `families` have that comparison value "pair".
    TWGameBase* show(int id, const std::string& config, const std::map<std::string, int>& families = {}) {
        // The game before is taken off the stage first, so searches by name or by type cannot find
        // its nodes next to the new game's.
        app.clearStage();
        const Ref<TWGameBase> game = make(id, config, families);
        if (!game) ADD_FAILURE() << "the game was refused";
        // Emptied after the game is made and before it is shown, so a test counts from the first
        // sound of the game in view. The reports are not emptied here: a test that plays several
        // games clears them itself.
        sounds.clear();
        // Set before the game is shown, so that no end of the game can come before there is
        // someone to hear of it.
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        return app.show(game.get());
    }
    // Builds a game without showing it. The result is null when the factory refuses the setup,
    // which lets a test expect a refusal, where show would count one as a failure.
    static Ref<TWGameBase> make(int id, const std::string& config, const std::map<std::string, int>& families) {
        GameSetup setup{Json::fromText(config), {}};
        const std::map<std::string, std::string> pictures{{"a", "games/common/speaker.png"},
                                                          {"b", "ui/hand.png"},
                                                          {"c", "ui/lesson_diamond.png"},
                                                          {"d", "ui/lesson_item_check2.png"}};
        for (const auto& [name, picture] : pictures) {
            // Each picture is known by the single letter that the configurations use, as its id
            // and as its first name. A word in a configuration that is not one of these four
            // letters has no picture here.
            setup.images.push_back(math::resource::ResHelper::createImage(picture));
            setup.images.back()->id = name;
            setup.images.back()->addProperty("name_1", name);
            // Only the items that a test names get a comparison value. Items with the same number
            // belong together, as rhyming words do.
            if (const auto family = families.find(name); family != families.end()) {
                setup.images.back()->addComparison("pair", family->second);
            }
        }
        // The folder is the one that the constructor had unpacked for the same id, so a game made
        // from a test's own text still has its animations and pictures.
        return createGame(id, fmt::format("{}game_{}/", kq::paths::extracted(), id), setup);
    }

    /// The ball that shows the word.
    Button* ballOf(std::string_view word) {
        // The word is a label and the ball is the button it hangs on. The result is null when the
        // word is not on the stage, or when its parent is no button, so a test can also use it to
        // ask that a ball is gone.
        Node* label = app.findText(word);
        return label ? dynamic_cast<Button*>(label->getParent()) : nullptr;
    }

    // How often a file was started since the last show, or since the test emptied the list.
    long count(std::string_view file) const { return std::ranges::count(sounds, file); }

    // Declared first, so it is built before the members that depend on a running engine and
    // destroyed after them.
    play::Session app;
    // The owner in whose name the fixture listens for started sounds.
    const Owner ear;
    std::set<int> installed;
    /// The course's first activity of each game.
    std::map<int, play::CourseEntry> course;
    // The files of the sounds in the order in which they started. A test may empty the list in the
    // middle of a game to count afresh.
    std::vector<std::string> sounds;
    // One entry for each time a game reported its end. Comparing the whole list with a single true
    // checks both that the game was finished and that it said so once.
    std::vector<bool> reports;
};

// Three questions are configured and two are played. The first is answered wrongly and then
// rightly, with the flight of the ball followed in detail, and the second is answered by the
// game's own next move.
TEST_F(SceneGames, AKickAtTheRightBallScoresIntoItsOwnSlotAndAWrongOneIsCaughtUntilTheTurnsArePlayed) {
    TWGameBase* game = show(football, R"({"game_mode": 2, "data": [
        {"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"},
                                    {"full_text": "a"}]},
        {"question": "a", "words": [{"full_text": "c", "is_correct": true}, {"full_text": "b"}, {"full_text": "d"}]},
        {"question": "a", "words": [{"full_text": "d", "is_correct": true}, {"full_text": "b"}, {"full_text": "c"}]}]})");
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    // Only the first three words lie on the pitch, and as many slots as turns wait at the top.
    EXPECT_EQ(app.findText("a"), nullptr);
    // A missing ball must end the test here, since the pointers are used without a check further
    // down.
    ASSERT_TRUE(ballOf("b") && ballOf("c") && ballOf("d"));
    EXPECT_TRUE(game->find("slot_1") && !game->find("slot_2"));

    // The fox catches a wrong ball on the side where it lay, and gives it back.
    Button* wrong = ballOf("c");
    // The balls are named by number from 100 on, so taking 99 away gives the side, 1 to 3, that
    // the sound files and the fox's own balls are numbered by: ball "101" lies on side 2.
    const int side = std::stoi(wrong->getName()) - 99;
    app.tap(wrong);
    app.step(2);
    // From the kick until the fox has given the ball back, the game takes no answer. Without this
    // a child could kick a second ball into the middle of the catch.
    EXPECT_FALSE(game->isWaitingForChild());
    EXPECT_FALSE(wrong->isVisible());
    EXPECT_EQ(count(fmt::format("sounds/footballkick/football_wrong{}.mp3", side)), 1);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));
    EXPECT_TRUE(wrong->isVisible());

    // The right ball is accepted at the tap: a second ball tapped at once counts for nothing.
    const int scored = std::stoi(ballOf("b")->getName()) - 99;
    app.tap(ballOf("b"));
    app.tap(ballOf("d"));
    app.step(3);
    EXPECT_EQ(count("sounds/footballkick/football_correct.mp3"), 1);
    // The one wrong sound is the earlier catch. The file's number depends on where "d" lay, so the
    // count looks for the part of the name that all sides share.
    EXPECT_EQ(std::ranges::count_if(sounds, [](const auto& file) { return file.find("football_wrong") != file.npos; }),
              1);
    // 2.25 s after the kick the fox's own ball on that side, where the kicked one went into the net, takes its place
    // and flies to the slot.
    const Node* foxBall = game->find(fmt::format("ball_score{}", scored));
    ASSERT_NE(foxBall, nullptr);
    // From the fox, which stands 10 below the middle as the ball lies as far from a 1024 by 768 window's middle as
    // (718, 424), (305, 424) or (276, 424) from its corner; the fox's patrol takes it along.
    const Vec2 fromFox = std::array{Vec2{206, 50}, Vec2{-207, 50}, Vec2{-236, 50}}[scored - 1];
    // The offsets are taken from the window's middle at (512, 384): the first ball is 718 - 512 =
    // 206 to the right and 424 - 384 = 40 above it, which is 50 above the fox. The function asks
    // for the parent's place at each call, because the patrol moves it between one check and the
    // next.
    const auto inTheNet = [foxBall, fromFox] { return foxBall->getParent()->getWorldPosition() + fromFox; };
    EXPECT_NEAR(foxBall->getWorldPosition().distanceTo(inTheNet()), 0, 0.5f);
    // With the three steps above this stops about 2.15 s after the tap, just short of the change.
    // The wait of 0.2 s below then carries the game past 2.25 s, so the two pairs of checks hold
    // the moment between them.
    app.wait(2.1f);
    EXPECT_FALSE(foxBall->isVisible());
    EXPECT_NE(ballOf("b"), nullptr);
    app.wait(0.2f);
    EXPECT_TRUE(foxBall->isVisible());
    EXPECT_EQ(ballOf("b"), nullptr);
    // The score takes the slot's place: the ball flies to the empty slot, which then hides as the
    // score shows. The second slot must still be untouched.
    ASSERT_TRUE(app.waitUntil([game] { return game->find("score_0")->isVisible(); }, 10));
    EXPECT_NEAR(foxBall->getWorldPosition().distanceTo(game->find("slot_0")->getWorldPosition()), 0, 0.5f);
    EXPECT_FALSE(game->find("slot_0")->isVisible());
    EXPECT_FALSE(game->find("score_1")->isVisible());
    // Once it has delivered the score, the fox's ball hides and goes back beside the fox, ready
    // for another kick on that side. Left at the slot, it would start its next flight from there.
    app.wait(0.2f);
    EXPECT_FALSE(foxBall->isVisible());
    EXPECT_NEAR(foxBall->getWorldPosition().distanceTo(inTheNet()), 0, 0.5f);

    // In the second turn the balls carry the next question's words, and its first word is the
    // right one again. The word "a" is its question and must not lie on the pitch.
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 20));
    EXPECT_FALSE(ballOf("a"));
    app.tap(game->nextMove()->from);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 20));
    EXPECT_TRUE(game->find("score_1")->isVisible());
    EXPECT_FALSE(game->find("slot_1")->isVisible());
    // Two right kicks end the game although a third question is listed.
    EXPECT_EQ(count("sounds/footballkick/football_correct.mp3"), 2);
    EXPECT_THAT(reports, ElementsAre(true));
}

// The balls come into view before the game takes answers, and the speaker must stay shut for that
// while. It opens and shuts together with the game's waiting: on when a ball may be kicked, off
// again from the right kick.
TEST_F(SceneGames, TheSpeakerSaysTheAnswerOneAndManyOnlyOnceTheBallsAreReady) {
    TWGameBase* game = show(football, R"({"game_mode": 1, "data": [{"question": "a", "show_audio_right_answer": true,
        "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"}]}]})");
    auto* speaker = game->find<Button>("button_speaker");
    // Stops at the first moment when a ball can be seen, which is earlier than the moment when it
    // can be kicked. The check below only means something between those two.
    ASSERT_TRUE(app.waitUntil([&] { return ballOf("b") != nullptr; }, 30));
    EXPECT_FALSE(speaker->isTouchEnabled());
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));
    EXPECT_TRUE(speaker->isTouchEnabled());
    app.tap(ballOf("b"));
    app.step(2);
    EXPECT_FALSE(speaker->isTouchEnabled());
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 20));
    EXPECT_THAT(reports, ElementsAre(true));
}

// One question is listed and six ticks are asked for, so the same question comes back until the
// row is full. The test makes one mistake first, then five right taps with the pace checked after
// each, and a sixth that ends the game.
TEST_F(SceneGames, EachRightCloudLightsATickAndZumboGoesFasterAndAWrongOneMakesHimFallWithoutATick) {
    auto* game = static_cast<GymGame*>(show(gym, R"({"number": 6, "read_answer": true, "games": [
        {"correctAnswer": "a", "show_image": false, "answers": [{"image": "b"}, {"image": "c"}, {"image": "d"}]}]})"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    EXPECT_EQ(game->getGameState(), GymGame::State::waiting);
    // Finds a cloud by whether it holds the right letter. It is asked anew before each tap,
    // because the letters may stand in other clouds after a turn. For a wrong one it gives the
    // first of the two that fit.
    const auto cloudWith = [&](bool right) {
        for (int i = 0; i < 3; ++i) {
            auto* cloud = game->find<LetterCloud>(fmt::format("cloud_{}", i));
            if ((cloud->getLetter() == "a") == right) return cloud;
        }
        // The cast gives this return the same type as the one in the loop. A lambda without a
        // stated return type needs that, and a bare nullptr would not compile.
        return static_cast<LetterCloud*>(nullptr);
    };
    // The clouds stand apart.
    for (int i = 0; i + 1 < 3; ++i) {
        const auto cloud = [game](int at) {
            // The box measured is the cloud's picture. The clouds stand in a row, so comparing
            // each with its right neighbour is enough.
            return game->find(fmt::format("cloud_{}", at))->need("cloud")->getWorldBox();
        };
        EXPECT_FALSE(cloud(i).intersects(cloud(i + 1))) << i;
    }
    // Each piece from the middle of the window, at its size and its tilt.
    for (const auto& [name, at, scale, angle] : {
             std::tuple{"cloud_0", Vec2{-372, 198}, 0.8f, -18.f},
             std::tuple{"cloud_1", Vec2{-72, 238}, 0.8f, 0.f},
             std::tuple{"cloud_2", Vec2{228, 218}, 0.8f, 18.f},
             std::tuple{"zumbo", Vec2{-400, -120}, 0.8f, 0.f},
             std::tuple{"treadmill", Vec2{-400, -120}, 0.8f, 0.f},
             std::tuple{"ticks", Vec2{350, -120}, 0.7f, 0.f},
             std::tuple{"ending_animation", Vec2{0, -230}, 0.84f, 0.f},
         }) {
        const Node* piece = game->find(name);
        ASSERT_NE(piece, nullptr) << name;
        // The places are offsets from the window's middle, so they hold for another size of window
        // too. Half a point is allowed for rounding.
        EXPECT_NEAR(piece->getWorldPosition().distanceTo(visibleSize().center() + at), 0, 0.5f) << name;
        EXPECT_FLOAT_EQ(piece->getScaleX(), scale) << name;
        EXPECT_FLOAT_EQ(piece->getRotation(), angle) << name;
    }
    auto* ticks = game->find<TickGroup>("ticks");
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->getNumberOfTicks(), 6);

    app.tap(cloudWith(false)->getButton());
    app.step(2);
    // A wrong tap changes the pace to the fall and shuts the game until it is over.
    EXPECT_EQ(game->getPace(), GymGame::Pace::fall);
    EXPECT_FALSE(game->isWaitingForChild());
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 10));
    // The mistake costs time and no more: no tick is lit, and none could be lost yet.
    EXPECT_EQ(ticks->getTickCount(), 0);
    // The game may take answers again before Zumbo is back on his feet, so the walk is waited for
    // by itself. The list of paces below starts from it.
    ASSERT_TRUE(app.waitUntil([&] { return game->getPace() == GymGame::Pace::walk; }, 10));

    using enum GymGame::Pace;
    // The paces expected after the first five right answers: the first leaves him walking, the
    // second and third make him jog, and the fourth and fifth make him run.
    for (const GymGame::Pace pace : {walk, jog, jog, run, run}) {
        const int before = ticks->getTickCount();
        // The same answer is tapped twice with no step asked for between. The second tap must not
        // light another tick, so the game has to stop taking answers within the first tap.
        app.tap(cloudWith(true)->getButton());
        app.tap(cloudWith(true)->getButton());
        app.step(2);
        EXPECT_EQ(ticks->getTickCount(), before + 1);
        ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 10));
        EXPECT_TRUE(app.waitUntil([&] { return game->getPace() == pace; }, 5)) << before;
    }
    // The sixth right answer fills the row, and the rest is the ending, which is played without
    // further taps.
    app.tap(game->nextMove()->from);
    // The penguin with its medal goes before the celebration's penguin comes where it stood.
    Node* ending = game->find("ending");
    ASSERT_TRUE(app.waitUntil([&] { return ending->isVisible(); }, 30));
    ASSERT_TRUE(app.waitUntil([&] { return count("common/cheer.mp3") > 0; }, 30));
    EXPECT_FALSE(ending->isVisible());
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 30));
    EXPECT_TRUE(ticks->isFull());
    EXPECT_THAT(reports, ElementsAre(true));
}

// Two clouds are used so that the second, which never held a long word, gives the size that a
// short word should have.
TEST_F(SceneGames, ACloudShowsTheLastWordItWasGivenAtItsFullSize) {
    TWGameBase* game = show(gym, R"({"games": [
        {"correctAnswer": "a", "show_image": false, "answers": [{"image": "b"}, {"image": "c"}]}]})");
    auto* first = game->find<LetterCloud>("cloud_0");
    auto* second = game->find<LetterCloud>("cloud_1");
    // A word given at once, while a fade to an empty cloud is on its way, stays.
    first->setLetter("", false);
    // The flag says whether the word is to change at once. The call before began a fade to
    // nothing, and this one must cancel it, or the end of the fade would wipe out the word.
    first->setLetter("b", true);
    // A second is long enough for a fade still under way to show its effect.
    app.wait(1);
    EXPECT_EQ(first->getLetter(), "b");
    // What the cloud says it holds and what its label draws are kept apart, so both are checked.
    // The button is checked as well, since an empty cloud's fade could have left it shut.
    EXPECT_EQ(first->getLabel()->getShownText(), "b");
    EXPECT_TRUE(first->getButton()->isTouchEnabled());

    // A short word after a long one that was shrunk grows back.
    first->setLetter("twenty thousand", true);
    // The long word has to be made smaller to stay within the button. That leaves the label in the
    // state from which the next word must recover.
    EXPECT_LE(first->getLabel()->getContentSize().width, first->getButton()->getWidth());
    first->setLetter("c", true);
    second->setLetter("c", true);
    // Equal sizes show that nothing of the shrinking is left. If the smaller size were kept, the
    // first cloud's "c" would be smaller than the second's.
    EXPECT_EQ(first->getLabel()->getContentSize(), second->getLabel()->getContentSize());
}

TEST_F(SceneGames, TheBirdFliesIntoEachRightNestOfTheBranchAboveItAndAWrongNestShakesUntilTheBirdIsHome) {
    auto* game = static_cast<GameRestInNest*>(
        show(nest, R"({"number_level": 1, "main_text": ["a"], "other_text": ["b", "c", "d", "a"]})"));
    // Asked for anew each time, because the branches move and change their order during the game.
    const auto rows = [&] { return app.findAll<GameRestInNest_Item>(); };
    // The answers of a row's question and its nests share their order, so the place of an answer
    // that is right, or wrong, is the place of its nest. The row must have its question by then.
    const auto nestWith = [](GameRestInNest_Item& row, bool right) {
        const GateQuestion& question = *row.getQuestion();
        for (std::size_t i = 0; i < question.answers.size(); ++i) {
            if (question.isRight(question.answers[i]) == right) return row.getNests()[i];
        }
        return static_cast<Button*>(nullptr);
    };
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 40));
    ASSERT_EQ(rows().size(), 4u);
    // The bird starts from below, so the lowest branch is the first one to be played. Its height
    // is kept to show at the end that this same branch was carried up and used again.
    GameRestInNest_Item& first = *std::ranges::min(rows(), {}, &GameRestInNest_Item::getY);
    const float firstHeight = first.getY();

    Button* wrong = nestWith(first, false);
    app.tap(wrong);
    app.step(2);
    EXPECT_EQ(count("sounds/rest_in_nest/wrong.mp3"), 1);
    // While a nest shakes it takes no tap itself, but the game as a whole stays open. Within a
    // second the nest can be tried again.
    EXPECT_FALSE(wrong->isTouchEnabled());
    app.wait(1);
    EXPECT_TRUE(wrong->isTouchEnabled());
    EXPECT_TRUE(game->isWaitingForChild());

    // The right nest is taken at the tap: another nest tapped at once counts for nothing.
    app.tap(nestWith(first, true));
    app.tap(wrong);
    app.step(2);
    EXPECT_EQ(game->getState(), GameRestInNest::State::flyingToNest);
    // The wrong nest was tapped while the bird was already on its way, so the count is still that
    // of the first mistake.
    EXPECT_EQ(count("sounds/rest_in_nest/wrong.mp3"), 1);

    // The branch that the bird sits on takes no more taps.
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 10));
    // The game is waiting again, but now for the next branch. A tap on the branch just reached
    // must neither sound as a mistake nor stop the waiting.
    app.tap(nestWith(first, false));
    app.step(2);
    EXPECT_EQ(count("sounds/rest_in_nest/wrong.mp3"), 1);
    EXPECT_TRUE(game->isWaitingForChild());

    // A game that waits with no move to make fails the count below, rather than holding the test.
    for (int turn = 0; turn < 100 && !game->isClosed() &&
                       app.waitUntil([game] { return game->isWaitingForChild() || game->isClosed(); }, 20);
         ++turn) {
        // The next move is absent when the game has closed in the meantime, and then there is
        // nothing to tap.
        if (const auto move = game->nextMove()) app.tap(move->from);
        app.step(2);
        // A branch far below comes back above the others: the four stand one above the other, a branch apart.
        std::vector<float> heights;
        for (const GameRestInNest_Item* row : rows()) heights.push_back(row->getY());
        std::ranges::sort(heights);
        EXPECT_LE(heights.size(), 4u);
        // Sorted, the four heights must rise by exactly one branch of 330 at each step. A branch
        // that came back too low or too high would leave a gap or lie over another.
        for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_FLOAT_EQ(heights[i] - heights[i - 1], 330);
    }
    EXPECT_GT(first.getY(), firstHeight);
    // Ten flights to a nest, and one home.
    EXPECT_EQ(count("sounds/rest_in_nest/jump_fly_land.mp3"), 11);
    EXPECT_TRUE(app.find("finish"));
    EXPECT_EQ(count("sounds/rest_in_nest/win.mp3"), 1);
    EXPECT_THAT(reports, ElementsAre(true));
}

// A looped tune could fail in two ways that sound alike in a short test: started again at each
// flight, or left running when the game goes. The test therefore counts both the players that are
// playing and the starts.
TEST_F(SceneGames, TheNestsFlightTuneLoopsFromTheFirstFlightUntilTheGameIsGone) {
    TWGameBase* game = show(nest, R"({"number_level": 1, "main_text": ["a"], "other_text": ["b", "c", "d"]})");
    const std::string tune = "sounds/rest_in_nest/music.mp3";
    // Counts the looped sounds on the stage that play this file. Other loops are left out, and so
    // is a player that is there but silent.
    const auto playing = [this, &tune] {
        return std::ranges::count_if(app.findAll<LoopedSound>(), [&tune](const LoopedSound* sound) {
            return sound->getFile() == tune && sound->isPlaying();
        });
    };
    // Before the first flight the game must be without the tune.
    EXPECT_EQ(playing(), 0);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 40));
    EXPECT_EQ(playing(), 1);
    // Past its end it plays on, started once.
    app.wait(audio::lengthOf(tune) + 1);
    EXPECT_EQ(playing(), 1);
    EXPECT_EQ(count(tune), 1);
    // The game is taken away in the middle of play, without an ending. The tune must stop with it.
    game->removeFromParent();
    EXPECT_EQ(playing(), 0);
}

TEST_F(SceneGames, TheChosenSkierIsPlacedOnceHoweverOftenTheLastRightAnswerIsTapped) {
    // Two gates are configured. The first is used for a wrong tap and a right one, and the second
    // for tapping the last right answer again and again.
    auto* game = static_cast<SkiingRacing*>(show(ski, R"({"games": [
        {"question": "a", "correctAnswer": "b", "answers": ["b", "c", "d"]},
        {"question": "a", "correctAnswer": "c", "answers": ["d", "b", "c"]}]})"));
    // The choice of a skier, and then each gate, waits for the child.
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    // Each skier to choose is lettered with its own name, which takes a capital.
    for (const std::string_view name : {"Nat", "Dan", "Finn"}) EXPECT_NE(app.findText(name), nullptr) << name;
    // The first move is the choice of a skier and not an answer, so the index of the gate is
    // checked only after the next wait.
    app.tap(game->nextMove()->from);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    EXPECT_EQ(game->getGateIndex(), 0u);
    Node* wrong = nullptr;
    for (int i = 0; i < 3; ++i) {
        Node* button = game->find(fmt::format("answer_{}", i));
        // The next move starts at the middle of the right button, so a button whose middle is
        // elsewhere is a wrong one.
        if (button->getWorldBox().center() != game->nextMove()->from) wrong = button;
    }
    app.tap(wrong);
    app.step(2);
    EXPECT_EQ(count("sounds/skiingracing/wrong.mp3"), 1);
    EXPECT_TRUE(game->isWaitingForChild());
    // After a mistake the game may have no move to offer for a moment, so the move is waited for
    // and not read at once.
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 5));
    app.tap(game->nextMove()->from);

    ASSERT_TRUE(app.waitUntil([game] { return game->getGateIndex() == 1 && game->nextMove(); }, 30));
    // Kept, because the move may be gone as soon as the answer is taken, while the later taps must
    // still hit the same spot.
    const Vec2 right = game->nextMove()->from;
    app.tap(right);
    app.tap(right);
    app.step(3);
    app.tap(right);
    // One right sound for the first gate and one for the second, though the second was tapped
    // three times. If the later taps counted, the chosen skier would come in more than once.
    EXPECT_EQ(count("sounds/skiingracing/correct.mp3"), 2);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 120));
    // The order of the places is left open. What matters is that there are three, with each skier
    // in one of them.
    EXPECT_THAT(game->getPlaces(), UnorderedElementsAre("nat", "dan", "finn"));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(SceneGames, TheSkiRacesEndScreenStartsItsThreeColumnsOfBubblesHalfASecondApart) {
    // The start of the end screen is caught by its sound, since the screen gives no other sign,
    // and the bubbles are then looked at on the stage's own clock.
    auto* game = static_cast<SkiingRacing*>(
        show(ski, R"({"games": [{"question": "a", "correctAnswer": "b", "answers": ["b", "c", "d"]}]})"));
    double endAt = 0;
    const Owner listener;
    events::on(listener, audio::startedEvent, [&](const Value& file) {
        // The stage's time and not the computer's, so the result does not depend on how fast the
        // test runs.
        if (file.asString() == "sounds/skiingracing/winner.mp3") endAt = stage::time();
    });
    ASSERT_TRUE(app.waitUntil(
        [&] {
            // The condition also plays the game: at each look it taps the move on offer, which
            // chooses the skier and then answers the gate. The race then runs to its end, hence
            // the long limit.
            if (game->nextMove()) app.tap(game->nextMove()->from);
            return endAt > 0;
        },
        180));
    std::vector<GAFWrapper*> bubbles;
    for (int n = 1; n <= 3; ++n) {
        auto* bubble = game->find<GAFWrapper>(fmt::format("bubble_{}", n));
        ASSERT_NE(bubble, nullptr) << n;
        bubbles.push_back(bubble);
    }
    // A column counts as started when it can be seen and its animation runs. One that is visible
    // but still standing has not begun.
    const auto started = [&] {
        std::vector<bool> running;
        for (const GAFWrapper* bubble : bubbles)
            running.push_back(bubble->isVisible() && bubble->getAnimationObject()->isAnimationRunning());
        return running;
    };
    // The columns are due 0.5, 1.0 and 1.5 s after the sound. The first look comes 0.1 s before
    // the first of them, and each of the others 0.1 s after one, so a start that is late by more
    // than that shows up.
    for (const auto& [at, expected] : {std::pair{0.4, std::vector{false, false, false}},
                                       {0.6, {true, false, false}},
                                       {1.1, {true, true, false}},
                                       {1.6, {true, true, true}}}) {
        app.waitUntil([&] { return stage::time() >= endAt + at; }, 5);
        EXPECT_EQ(started(), expected) << at;
    }
}

// The lowest answer of a gate comes down to the race map, and once covered the map's finish.
TEST_F(SceneGames, TheAnswersOfAGateLeaveTheRaceMapInSight) {
    auto* game = static_cast<SkiingRacing*>(
        show(ski, R"({"games": [{"question": "a", "correctAnswer": "b", "answers": ["b", "c", "d"]}]})"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    // The skier must be chosen before there are any answers. The second wait is for the first
    // gate, with its three buttons in place.
    app.tap(game->nextMove()->from);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    // Empty until the first part is found. Starting from an empty rectangle would draw the
    // window's corner into the map's box, and the answers would seem to cover it.
    std::optional<Rect> map;
    game->forEachInTree([&map](Node& node) {
        if (!dynamic_cast<SkiingRacing_Map*>(&node)) return;
        node.forEachInTree([&map](Node& part) {
            // Nodes without a width just hold others together. Their boxes have nothing to show
            // and could stretch the union to places where nothing is drawn.
            if (part.getWidth() > 0) {
                map = map ? map->unitedWith(part.getWorldBox()) : part.getWorldBox();
            }
        });
    });
    ASSERT_TRUE(map);
    for (int i = 0; i < 3; ++i) {
        const Node* button = game->find(fmt::format("answer_{}", i));
        ASSERT_TRUE(button) << i;
        EXPECT_FALSE(button->getWorldBox().intersects(*map)) << i;
    }
}

// In both gates "b" is listed twice among the answers, so two buttons show the right picture while
// the game points at one. The test leaves that one alone, and each gate must open by the other.
TEST_F(SceneGames, EveryAnswerOfAGateThatShowsTheRightPictureIsRight) {
    auto* game = static_cast<SkiingRacing*>(show(ski, R"({"games": [
        {"question": "a", "correctAnswer": "b", "answers": ["b", "c", "b"]},
        {"question": "a", "correctAnswer": "b", "answers": ["b", "b", "c"]}]})"));
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    app.tap(game->nextMove()->from);
    for (std::size_t gate = 0; gate < 2; ++gate) {
        ASSERT_TRUE(app.waitUntil([&] { return game->getGateIndex() == gate && game->nextMove(); }, 30));
        // The right answer that the game does not point at, and the wrong one, in either order.
        const Vec2 pointedAt = game->nextMove()->from;
        for (int i = 0; i < 3; ++i) {
            const Node* button = game->find(fmt::format("answer_{}", i));
            // The button that the game points at is passed over. A button may also be missing,
            // since the buttons can go once the first of the two taps was right.
            if (!button || button->getWorldBox().center() == pointedAt) continue;
            app.tap(button->getWorldBox().center());
            app.step(2);
        }
        // One right sound for each gate so far. The wrong button may be tapped before or after the
        // right one, and neither order may add a sound or lose one.
        EXPECT_EQ(count("sounds/skiingracing/correct.mp3"), static_cast<long>(gate + 1));
    }
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 120));
    EXPECT_THAT(reports, ElementsAre(true));
}

// Five levels are asked for and two are listed, so the game must end after two instead of
// repeating or running past the list.
TEST_F(SceneGames, TheBookTakesTheTrueAnswerOnceAndPlaysEachListedLevelWhenMoreAreAskedFor) {
    TWGameBase* game = show(book, R"({"number_level": 5, "object": [{"true_ans": "a", "flase_ans": "b"},
        {"true_ans": "c", "flase_ans": "d", "read_ans": true}]})");
    // Gives the page that the next move does not point at, which is the wrong one. It reads the
    // next move, so it may be called only while there is one.
    const auto other = [&] {
        for (const char* name : {"img1", "img2"}) {
            Node* answer = game->find(name);
            if (answer->getWorldBox().center() != game->nextMove()->from) return answer;
        }
        return static_cast<Node*>(nullptr);
    };
    for (int level = 0; level < 2; ++level) {
        ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30)) << level;
        app.tap(other());
        app.step(2);
        EXPECT_EQ(count("sounds/shook_book/wrong.mp3"), level + 1);
        EXPECT_TRUE(game->isWaitingForChild());
        const Vec2 right = game->nextMove()->from;
        // Found before the right page is tapped, since afterwards there may be no next move to
        // compare with.
        Node* wrong = other();
        app.tap(right);
        app.tap(wrong);
        app.step(2);
        EXPECT_EQ(count("sounds/shook_book/correct.mp3"), level + 1);
        // The mistake made before the right answer is the level's only one. The tap on the wrong
        // page after it comes too late to count.
        EXPECT_EQ(count("sounds/shook_book/wrong.mp3"), level + 1);
    }
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 20));
    EXPECT_EQ(count("sounds/shook_book/well_done.mp3"), 1);
    // A page is turned between two levels and not after the last, so two levels turn one.
    EXPECT_EQ(count("sounds/shook_book/page_turn.mp3"), 1);
    EXPECT_THAT(reports, ElementsAre(true));
}

// Played from the course's own activity, because the sums come from its content. The words are
// read from whatever labels each page holds.
TEST(Book, ASumOnItsPagesIsWrittenWithASpaceEachSideOfItsSigns) {
    gametest::GameSession session;
    TWGameBase* game = session.showActivity("book-true-sums-5");
    ASSERT_TRUE(game);
    ASSERT_TRUE(session.app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    for (const char* page : {"img1", "img2"}) {
        std::vector<std::string> texts;
        game->need(page)->forEachInTree([&](Node& node) {
            const auto* label = dynamic_cast<const Label*>(&node);
            // Labels without text are left out, so that the single pattern below speaks for the
            // page's only written text.
            if (label && !label->getText().empty()) texts.push_back(label->getText());
        });
        // The pattern has to match the whole text, as in "2 + 3 = 5". A missing space, or a sum
        // split over two labels, fails.
        EXPECT_THAT(texts, ElementsAre(testing::MatchesRegex("[0-9]+ \\+ [0-9]+ = [0-9]+"))) << page;
    }
}

// These operations are called directly, since playing a game does not show what each does alone.
// The scenes are shown one after the other, and each is done with before the next takes the stage.
TEST_F(SceneGames, TheOperationsThatTheScenesKeepBesideTheirPlayDoWhatTheySay) {
    // The football's balls are hidden, and switched off and on, all together.
    auto* kick = static_cast<FootballKick*>(show(football, R"({"game_mode": 2, "data": [
        {"question": "a", "words": [{"full_text": "b", "is_correct": true}, {"full_text": "c"}, {"full_text": "d"}]}]})"));
    ASSERT_TRUE(app.waitUntil([kick] { return kick->isWaitingForChild(); }, 30));
    // The buttons are gathered while their words can be found, and kept, since a hidden ball could
    // not be looked up by its word afterwards.
    std::vector<Button*> balls{ballOf("b"), ballOf("c"), ballOf("d")};
    ASSERT_THAT(balls, testing::Not(testing::Contains(nullptr)));
    kick->showImage();
    kick->disableTouchBall();
    // showImage makes the balls visible and disableTouchBall shuts them, so being seen and taking
    // taps are two separate states.
    for (const Button* ball : balls) EXPECT_TRUE(ball->isVisible() && !ball->isTouchEnabled());
    kick->enableTouchBall();
    for (const Button* ball : balls) EXPECT_TRUE(ball->isTouchEnabled());
    kick->hideBall();
    for (const Button* ball : balls) EXPECT_FALSE(ball->isVisible());

    // A refresh of the restaurant or of the nest changes nothing.
    const auto refreshChangesNothing = [&](TWGameBase* game, const std::function<void()>& refresh) {
        ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 60));
        const Move before = *game->nextMove();
        const std::size_t children = game->getChildren().size();
        refresh();
        EXPECT_EQ(game->getChildren().size(), children);
        ASSERT_TRUE(game->nextMove());
        EXPECT_EQ(game->nextMove()->from, before.from);
    };
    auto* food = static_cast<FoodRestaurant*>(show(SceneGames::food, R"({
        "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 1}], "list_item": [{"image_id": "c", "repeat": 1}]}},
        "game_config": {"number_customer_onboard": {"minimum": 1, "maximum": 1}, "replace_customer": true}})"));
    refreshChangesNothing(food, [food] { food->onRefresh(); });
    auto* rest = static_cast<GameRestInNest*>(
        show(nest, R"({"number_level": 1, "main_text": ["a"], "other_text": ["b", "c", "d"]})"));
    refreshChangesNothing(rest, [rest] { rest->onRefresh(); });

    // The book draws its levels' order again before it is played; its end of a level and its refresh do nothing.
    std::set<std::string> firsts;
    // The draw is random, so one book could give the same first level over and over. A new book is
    // tried up to three times, until two different first answers have been seen.
    for (int attempt = 0; attempt < 3 && firsts.size() < 2; ++attempt) {
        auto* book = static_cast<GameShookBook*>(show(SceneGames::book, R"({"number_level": 4, "object": [
            {"true_ans": "a", "flase_ans": "b"}, {"true_ans": "b", "flase_ans": "a"}, {"true_ans": "c", "flase_ans": "d"},
            {"true_ans": "d", "flase_ans": "c"}]})"));
        for (int draw = 0; draw < 10; ++draw) {
            // Draws the order of the levels once more. The answer of the level now in front shows
            // which one came first.
            book->setInputConfigGame();
            firsts.insert(book->getLevelAnswer());
        }
        const std::string first = book->getLevelAnswer();
        book->onFinishLevel();
        book->onRefresh();
        // Neither the end of a level nor a refresh may move the book on or close it.
        EXPECT_EQ(book->getLevelAnswer(), first);
        EXPECT_FALSE(book->isClosed());
    }
    EXPECT_GE(firsts.size(), 2u);

    // A gym cloud takes its colour's number and its resting look back.
    TWGameBase* gymGame = show(gym, R"({"games": [
        {"correctAnswer": "a", "show_image": false, "answers": [{"image": "b"}, {"image": "c"}]}]})");
    auto* cloud = gymGame->find<LetterCloud>("cloud_0");
    ASSERT_TRUE(cloud);
    // The picture is first set to another cloud's, so that the right one afterwards can only come
    // from setTextureColor.
    cloud->getButton()->setPicture("games/gymwiththezumbo/gym_cloudG.png");
    cloud->setTextureColor(2);
    EXPECT_EQ(cloud->getTextureColor(), 2);
    EXPECT_EQ(cloud->getButton()->getPicture(), "games/gymwiththezumbo/gym_cloudB.png");
}

// The game is played to its end with one wrong serving at the start. On the way the test watches
// the plates, the coins and the belt, which has to stop before the game closes.
TEST_F(SceneGames, EachCustomerIsServedItsOwnFoodAndTheServedPlatesGo) {
    // Three servings when customers come and go: one for each customer, whatever the first wave.
    auto* game = static_cast<FoodRestaurant*>(show(food, R"({
        "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 2}, {"image_id": "b", "repeat": 1}],
                          "list_item": [{"image_id": "c", "repeat": 1}, {"image_id": "d", "repeat": 1}]}},
        "game_config": {"number_customer_onboard": {"minimum": 1, "maximum": 2}, "replace_customer": true}})"));
    // The customer "a" comes twice and "b" once, which makes three servings and three coins.
    EXPECT_EQ(game->getTotalCoins(), 3);
    const Node* belt = game->need("conveyor1");
    std::vector<float> beltAt;
    // Notes where the belt is after each step for the whole game. It refers to things local to
    // this test, so it is taken off again once the game is over.
    app.setStepObserver([&] { beltAt.push_back(belt->getX()); });
    const Rect window({}, visibleSize());
    bool refused = false;
    while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 60)) {
        const std::optional<Move> move = game->nextMove();
        if (!move) break;
        // The first moves go unused until a wrong plate could be served. It has to be on the belt
        // and inside the window, or the drag could not take hold of it.
        if (!refused) {
            // A food without an id of its own is another food than a customer's without one.
            for (const FoodItem* plate : app.findAll<FoodItem>()) {
                const std::string& id = plate->getInfo().adapter.id;
                if ((id == "c" || id == "d") && window.contains(plate->getWorldPosition()) && plate->isOnBelt()) {
                    app.drag(plate->getWorldPosition(), move->to);
                    app.step(3);
                    // A food that nobody ordered is refused with a sound and earns nothing.
                    EXPECT_EQ(count("sounds/foodrestaurant/wrong.mp3"), 1);
                    EXPECT_EQ(game->getCoins(), 0);
                    refused = true;
                    break;
                }
            }
            // The move read above is old by now, so the loop goes round and reads a new one
            // instead of using it.
            app.step(2);
            continue;
        }
        app.drag(move->from, move->to);
        app.wait(2);
        // Served plates must leave the stage. If they stayed, the number of plates would climb
        // above the belt's ten.
        EXPECT_LE(app.findAll<FoodItem>().size(), 10u);
    }
    // Shows that the wrong plate was really tried. Without it the test would pass even if no such
    // plate ever came by.
    EXPECT_TRUE(refused);
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 30));
    app.setStepObserver({});
    // The belt stands still under the celebration: the last second before the game closes.
    ASSERT_GT(beltAt.size(), 60u);
    EXPECT_EQ(beltAt.back(), beltAt[beltAt.size() - 60]);
    EXPECT_EQ(game->getCoins(), 3);
    // A coin is earned with the food's name and the right sound, and no sound of its own.
    EXPECT_EQ(count("sounds/foodrestaurant/coin.mp3"), 0);
    EXPECT_THAT(reports, ElementsAre(true));
}

// One customer orders twice and is not replaced between. The first order is left alone so that the
// guide plays, and it is then served, so that the bubble has to come a second time.
TEST_F(SceneGames, AnOrderPopsUpWithItsSoundsEachTimeAndTheGuidesPlateSoundsAsADraggedOne) {
    auto* game = static_cast<FoodRestaurant*>(show(food, R"({
        "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 2}], "list_item": [{"image_id": "c", "repeat": 1}]}},
        "game_config": {"number_customer_onboard": {"minimum": 1, "maximum": 1}, "replace_customer": false}})"));
    // Untouched, the guide carries a plate to the customer and back, as a child's drag would.
    app.wait(10);
    EXPECT_GE(count("sounds/foodrestaurant/dish_move.mp3"), 1);
    // Each time the guide carries a plate both sounds are played, as many of the one as of the
    // other.
    EXPECT_EQ(count("sounds/foodrestaurant/drag.mp3"), count("sounds/foodrestaurant/dish_move.mp3"));
    // The guide may have gone to and fro in these ten seconds, but the order appeared once, so its
    // two sounds were heard once.
    EXPECT_EQ(count("sounds/foodrestaurant/pop.mp3"), 1);
    EXPECT_EQ(count("sounds/foodrestaurant/huzz.mp3"), 1);
    // Served, the customer orders again, and its bubble comes back as it first came.
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    app.drag(game->nextMove()->from, game->nextMove()->to);
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    EXPECT_EQ(game->getCoins(), 1);
    EXPECT_EQ(count("sounds/foodrestaurant/pop.mp3"), 2);
    EXPECT_EQ(count("sounds/foodrestaurant/huzz.mp3"), 2);
}

// A plate that the child takes while the guide carries it is the child's: served, it comes down in front of its
// customer, and the guide's way back to the belt takes it nowhere.
TEST_F(SceneGames, APlateTakenFromTheGuideIsServedInFrontOfItsCustomer) {
    auto* game = static_cast<FoodRestaurant*>(show(food, R"({
        "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 2}], "list_item": [{"image_id": "c", "repeat": 1}]}},
        "game_config": {"number_customer_onboard": {"minimum": 1, "maximum": 1}, "replace_customer": false}})"));
    // The plate that the guide has in hand: it is off the belt while an action still moves it,
    // though the child has touched nothing.
    FoodItem* carried = nullptr;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            const std::vector<FoodItem*> plates = app.findAll<FoodItem>();
            const auto found = std::ranges::find_if(
                plates, [](const FoodItem* plate) { return !plate->isOnBelt() && plate->getActionCount() > 0; });
            carried = found == plates.end() ? nullptr : *found;
            return carried != nullptr;
        },
        20));
    // A few steps further on the plate is well on its way, so the drag takes it out of the middle
    // of the guide's movement.
    app.step(6);
    // Held by a reference, because the plate leaves the stage when it has been served while the
    // observer below still reads its place.
    const Ref<FoodItem> plate = carried;
    const CustomerItem* customer = app.findAll<CustomerItem>().at(0);
    app.drag(plate->getWorldPosition(), customer->getServingBox().center());
    float lowest = plate->getWorldPosition().y;
    // The lowest point is followed step by step, because the plate may rise or go after it has
    // landed, and a look at the end would miss it.
    app.setStepObserver([&] { lowest = std::min(lowest, plate->getWorldPosition().y); });
    app.wait(1);
    app.setStepObserver({});
    EXPECT_EQ(game->getCoins(), 1);
    EXPECT_NEAR(lowest, 280, 1) << "where the served plate comes down";
}

TEST_F(SceneGames, AnEmptyBeltPlaceBringsAnOrderOfThoseSeatedOrWithNobodySeatedAnotherFood) {
    // A customer sits in the layer in front of the walkers.
    const auto seated = [&] {
        std::set<std::string> ids;
        // Customers who are walking are on the stage too. Being visible and in layer 3 sets apart
        // those who have taken their seats.
        for (const CustomerItem* customer : app.findAll<CustomerItem>()) {
            if (customer->isVisible() && customer->getParent()->getZ() == 3) ids.insert(customer->getInfo().adapter.id);
        }
        return ids;
    };
    // Summed over all the seeds, since a single game may happen to fill no place in the short time
    // between its two waves.
    int whileNobodySeated = 0;
    // The food on a new plate is drawn at random, so four different games are played. The trace
    // names the seed of the one that fails, which can then be repeated.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        // Two waves of two: between them nobody is seated for a while.
        auto* game = static_cast<FoodRestaurant*>(show(food, R"({
            "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 1}, {"image_id": "b", "repeat": 1},
                                                {"image_id": "a", "repeat": 1}, {"image_id": "b", "repeat": 1}],
                              "list_item": [{"image_id": "c", "repeat": 1}, {"image_id": "d", "repeat": 1}]}},
            "game_config": {"number_customer_onboard": {"minimum": 2, "maximum": 2}, "replace_customer": true}})"));
        // Held, so that no new plate takes the place in memory of one that is gone.
        std::set<Ref<FoodItem>> known;
        for (FoodItem* plate : app.findAll<FoodItem>()) known.insert(plate);
        int refills = 0;
        while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 60)) {
            if (const auto move = game->nextMove()) app.drag(move->from, move->to);
            // Runs step by step up to the next move, for 12 s at most, so that each new plate is
            // seen in the very step that brings it.
            for (int step = 0; step < 60 * 12 && !game->isClosed() && !game->nextMove(); ++step) {
                // Taken before the step, because the food is chosen within it. Someone who sits
                // down or leaves during that step must not be judged by afterwards.
                const std::set<std::string> before = seated();
                app.step();
                for (FoodItem* plate : app.findAll<FoodItem>()) {
                    // Inserting fails for a plate that was seen before, and what is left is the
                    // plates new in this step.
                    if (!known.insert(plate).second) continue;
                    ++refills;
                    const std::string& id = plate->getInfo().adapter.id;
                    if (before.empty()) {
                        ++whileNobodySeated;
                        EXPECT_THAT(id, testing::AnyOf("c", "d")) << "with nobody seated";
                    } else {
                        // A customer just served has left its place, though it is still eating there.
                        EXPECT_TRUE(before.contains(id) || id == "c" || id == "d") << id << " is nobody's order";
                    }
                }
            }
        }
        EXPECT_TRUE(game->isClosed());
        // A game without a single new plate would have checked nothing.
        EXPECT_GE(refills, 1);
    }
    // The rule for an empty room must have been put to use at least once over the four games.
    EXPECT_GE(whileNobodySeated, 1);
}

TEST_F(SceneGames, TheRestaurantPlaysTheSameForTheSameSeed) {
    // Four customers, one inside at a time: the order in which they come is the draw.
    const auto play = [&](std::uint32_t seed) {
        // The seed is set before the game is made, so the draws made while it is built repeat as
        // well.
        seedRandom(seed);
        auto* game = static_cast<FoodRestaurant*>(show(food, R"({
            "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 1}, {"image_id": "b", "repeat": 1},
                                                {"image_id": "c", "repeat": 1}, {"image_id": "d", "repeat": 1}],
                              "list_item": []}},
            "game_config": {"number_customer_onboard": {"minimum": 1, "maximum": 1}, "replace_customer": true}})"));
        const double start = stage::time();
        std::vector<std::string> served;
        while (app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 60) && !game->isClosed()) {
            const Move move = *game->nextMove();
            for (const CustomerItem* customer : app.findAll<CustomerItem>()) {
                // The move ends at the customer to be served, so the customer who stands there is
                // the one whose id is noted.
                if (customer->getWorldPosition() == move.to) served.push_back(customer->getInfo().adapter.id);
            }
            app.drag(move.from, move.to);
            app.wait(2);
        }
        EXPECT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 30));
        // Both the order of the customers and the length of the game are given back, so that a
        // draw which changes just the timing is noticed too.
        return std::pair{served, stage::time() - start};
    };
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        const auto first = play(seed);
        // Four customers of one order each must all have been served. Two equal lists that were
        // both cut short would prove nothing.
        EXPECT_EQ(first.first.size(), 4u);
        const auto again = play(seed);
        EXPECT_EQ(again.first, first.first) << seed;
        // Nearly equal and not equal: the two games start at different times on the stage's clock,
        // and the subtraction rounds differently.
        EXPECT_NEAR(again.second, first.second, 1e-6) << seed;
    }
}

// The list of other foods is empty, so the ten places of the belt can be filled from the two
// orders alone.
TEST_F(SceneGames, AnOrderStandsOnItsBubbleAndTheBeltIsFilledWithOrdersWhenNoOtherFoodIsListed) {
    TWGameBase* game = show(food, R"({
        "data": {"game": {"list_customer": [{"image_id": "a", "repeat": 1}, {"image_id": "b", "repeat": 1}],
                          "list_item": []}},
        "game_config": {"number_customer_onboard": {"minimum": 2, "maximum": 2}, "replace_customer": false,
                        "show_customer_type": true}})");
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    EXPECT_EQ(app.findAll<FoodItem>().size(), 10u);
    for (const FoodItem* plate : app.findAll<FoodItem>()) {
        EXPECT_THAT(plate->getInfo().adapter.id, testing::AnyOf("a", "b"));
    }
    for (CustomerItem* customer : app.findAll<CustomerItem>()) {
        const Node* bubble = customer->find("bubble");
        const Node* order = customer->find("order");
        // The order must lie over the bubble's middle, and also be drawn after it, or the bubble
        // would hide it.
        EXPECT_LT(order->getWorldBox().center().distanceTo(bubble->getWorldBox().center()), 20);
        EXPECT_TRUE(gametest::isDrawnOver(*app.scene(), order, bubble)) << "the order shows in its bubble";
    }
}

TEST_F(SceneGames, AnOrdersBubbleGrowsOutOfItsTailAndThenItsPictureFadesInFittedTo100) {
    // A customer of its own, over the restaurant, whose pictures it finds while the game stands.
    show(food, R"({"data": {"game": {"list_customer": [{"image_id": "a", "repeat": 1}], "list_item": []}},
                   "game_config": {"number_customer_onboard": {"minimum": 1, "maximum": 1}, "replace_customer": false}})");
    FoodRestaurantInfo info;
    info.adapter = itemOf("a", "games/foodrestaurant/plate.png");
    // The name is qualified, because inside this fixture a plain make is the fixture's own
    // function.
    auto* customer = app.show(engine::make<CustomerItem>(info, true, 1, 80.f));
    customer->setPosition(visibleSize().center());
    const Node* bubble = customer->find("bubble");
    const Node* order = customer->find("order");
    // What is seen at one step: the time since the order was called for, the box of the bubble,
    // and how opaque the order is drawn.
    struct Look {
        double at;
        Rect bubble;
        int orderAlpha;
    };
    // Shown twice, the second time after it was hidden, it comes alike.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        std::vector<Look> looks;
        std::optional<double> shownAt;
        const double start = stage::time();
        // The callback comes when the order is fully shown, 0.25 s for the bubble and 0.25 s for
        // the picture, which makes the 0.5 checked below.
        customer->showOrder([&] { shownAt = stage::time() - start; });
        app.setStepObserver([&] {
            looks.push_back({stage::time() - start, bubble->getWorldBox(), order->getDisplayedTint().a});
        });
        app.wait(1);
        app.setStepObserver({});
        ASSERT_TRUE(shownAt);
        EXPECT_NEAR(*shownAt, 0.5, 0.05);
        // A wide picture fills the width of its 100 x 100.
        const Rect picture = order->getWorldBox();
        EXPECT_NEAR(picture.size.width, 100, 1);
        EXPECT_LE(picture.size.height, 100);
        // By the last look the bubble is at rest, so its box is the measure for all the earlier
        // ones.
        const Rect full = looks.back().bubble;
        for (const Look& look : looks) {
            SCOPED_TRACE(look.at);
            // The looks close to 0.25 and 0.5 are left out of all three branches, since a step
            // there may fall on either side of the change.
            if (look.at < 0.24) {
                // The tail stays where it points while the bubble grows out of it, and the order waits unseen.
                EXPECT_NEAR(look.bubble.minY(), full.minY(), 1);
                EXPECT_NEAR(look.bubble.center().x, full.center().x, 3);
                // The height grows evenly with the time: after 0.125 s the bubble is half as high
                // as at the end.
                EXPECT_NEAR(look.bubble.size.height / full.size.height, look.at / 0.25, 0.1);
                EXPECT_EQ(look.orderAlpha, 0);
            } else if (look.at > 0.26 && look.at < 0.49) {
                EXPECT_NEAR(look.bubble.size.height, full.size.height, 1);
                // The picture begins when the bubble is done. Halfway through, at 0.375 s, its
                // opacity is about 127, and 25 to either side is allowed.
                EXPECT_NEAR(look.orderAlpha, 255 * (look.at - 0.25) / 0.25, 25);
            } else if (look.at > 0.51) {
                EXPECT_EQ(look.orderAlpha, 255);
            }
        }
        // Hidden and given time to go, so the second showing has to start from nothing again.
        customer->hideOrder();
        app.wait(0.5f);
    }
}

// Two levels are listed and five are asked for, so three couples are played in all, two in the
// first level and one in the second.
TEST_F(SceneGames, ASlotIsTakenByTheFirstFittingCardAtItsDropAndTheLevelsFollowUntilTheLast) {
    TWGameBase* game = show(pairs, R"({"game_config": {"number_turnplay": 5}, "data": [
        {"couple_of_icon": [{"icon_1": "a", "icon_2": "b"}, {"icon_1": "c", "icon_2": "d"}]},
        {"couple_of_icon": [{"icon_1": "b", "icon_2": "a"}]}]})");
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    const Move first = *game->nextMove();
    Node* other = nullptr;
    for (auto* card : app.findAll<RythmMatching_Item>()) {
        // The places in the slots are of the same type as the cards, so the name is asked for
        // first. Of the cards, the one that the game does not want moved now is the other.
        if (card->getName().starts_with("card_") && card->getWorldPosition() != first.from) other = card;
    }
    ASSERT_TRUE(other);
    const Vec2 otherHome = other->getWorldPosition();
    // The second card lands on the slot while the first still flies in: the slot is taken, and it goes back.
    app.drag(first.from, first.to, 0.05f);
    app.drag(otherHome, first.to, 0.05f);
    app.step(30);
    // Coming too late is no mistake, so the card goes home without the wrong sound, and one right
    // card is counted.
    EXPECT_EQ(count("sounds/rythmmatching/Oops.mp3"), 0);
    EXPECT_EQ(count("sounds/rythmmatching/rm_correct.mp3"), 1);
    EXPECT_LT(other->getWorldPosition().distanceTo(otherHome), 1);

    while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 30)) {
        if (const auto move = game->nextMove()) app.drag(move->from, move->to);
        app.step(3);
    }
    EXPECT_EQ(count("sounds/rythmmatching/rm_correct.mp3"), 3);
    EXPECT_THAT(reports, ElementsAre(true));
}

// The first icon of a couple is the slot's word and the second is a card. A set can be solved when
// each family has as many cards as slots, even if no couple fits within itself.
TEST_F(SceneGames, CrossedRhymeCouplesPlayWhenEachFamilyHasAsManyCardsAsSlots) {
    // "a" and "b" are of one family, "c" of another, "d" of a third.
    const std::map<std::string, int> families{{"a", 1}, {"b", 1}, {"c", 2}, {"d", 3}};
    // The couples as they stand in the configuration, and whether the game should accept them.
    struct Case {
        const char* couples;
        bool plays;
    };
    // In the first case the slots are of families 1 and 2 and the cards of 2 and 1, which
    // balances. In the third, leaving out the last couple balances the rest. In the fourth, family
    // 1 has three slots and one card, and taking one couple away can mend that by no more than
    // one.
    for (const auto& [couples, plays] : {
             // Each card belongs under the other couple's word.
             Case{R"({"icon_1": "a", "icon_2": "c"}, {"icon_1": "c", "icon_2": "b"})", true},
             // Two cards of the first family, and one slot.
             Case{R"({"icon_1": "a", "icon_2": "b"}, {"icon_1": "c", "icon_2": "a"})", false},
             // Of five couples only four fill their slots together: those are played, whichever the shuffle.
             Case{R"({"icon_1": "a", "icon_2": "c"}, {"icon_1": "c", "icon_2": "b"}, {"icon_1": "d", "icon_2": "d"},
                     {"icon_1": "b", "icon_2": "a"}, {"icon_1": "d", "icon_2": "a"})",
                  true},
             // Five couples, and no four of them balance.
             Case{R"({"icon_1": "a", "icon_2": "c"}, {"icon_1": "a", "icon_2": "c"}, {"icon_1": "c", "icon_2": "d"},
                     {"icon_1": "b", "icon_2": "d"}, {"icon_1": "d", "icon_2": "b"})",
                  false},
         }) {
        // Sets that play are tried with four shuffles, since a bad choice of couples might show in
        // just some of them.
        for (std::uint32_t seed = 1; seed <= (plays ? 4u : 1u); ++seed) {
            SCOPED_TRACE(fmt::format("{}, seed {}", couples, seed));
            seedRandom(seed);
            reports.clear();
            // The doubled braces come out as single ones. The one pair standing alone inside the
            // square brackets is where the couples go.
            const std::string config = fmt::format(
                R"({{"game_config": {{"number_turnplay": 1}}, "data": [{{"couple_of_icon": [{}]}}]}})", couples);
            if (!plays) {
                // A refusal is expected here, so the game is made without show, which would record
                // the refusal as a failure.
                EXPECT_EQ(make(pairs, config, families), nullptr);
                continue;
            }
            TWGameBase* game = show(pairs, config, families);
            ASSERT_TRUE(game);
            while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 30)) {
                if (const auto move = game->nextMove()) app.drag(move->from, move->to);
                app.step(3);
            }
            // Each card found a slot of its family at the first try, so the move that the game
            // offers agrees with what it accepts.
            EXPECT_EQ(count("sounds/rythmmatching/Oops.mp3"), 0);
            EXPECT_THAT(reports, ElementsAre(true));
        }
    }
}

// The test goes through a place's looks in the order they come: the blinking in, a wrong drop, and
// a right drop with its bounce and lift. The heights compared at the end are taken just before the
// right drop, when everything is at rest.
TEST_F(SceneGames, ARhymePlaceBlinksInABadDropBlinksItsFrameAndAFilledSlotBouncesAndDrawsThePlaceUp) {
    TWGameBase* game = show(pairs, R"({"game_config": {"number_turnplay": 1}, "data": [
        {"couple_of_icon": [{"icon_1": "a", "icon_2": "b"}, {"icon_1": "c", "icon_2": "d"}]}]})");
    ASSERT_TRUE(app.waitUntil([this] { return app.find<RythmMatching_Group>() != nullptr; }, 5));
    auto* slot = app.find<RythmMatching_Group>();
    RythmMatching_Item* place = slot->getPlace();
    // The empty place comes in dark, and blinks in: full, dim, full, dim, full.
    std::vector<int> levels{place->getOpacity()};
    // Goes on while an action runs, and also before the first change is seen, since the blinking
    // may not have begun yet. Five seconds of steps end it if it never does.
    for (int step = 0; step < 300 && (place->getActionCount() > 0 || levels.size() == 1); ++step) {
        app.step();
        // Only the turning points of the blinking are noted, fully opaque and dim at 100. The
        // values between are passed over, and a turning point that lasts several steps is noted
        // once.
        if (const int now = place->getOpacity(); (now == 255 || now == 100) && now != levels.back()) {
            levels.push_back(now);
        }
    }
    EXPECT_THAT(levels, ElementsAre(0, 255, 100, 255, 100, 255));

    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    const Move right = *game->nextMove();
    RythmMatching_Group* target = nullptr;
    RythmMatching_Group* other = nullptr;
    // Sorts the two slots by where the right move ends: the one whose place holds that point is
    // the target.
    for (auto* each : app.findAll<RythmMatching_Group>()) {
        (each->getPlace()->getWorldBox().contains(right.to) ? target : other) = each;
    }
    ASSERT_TRUE(target && other);
    // The card let go on the other place does not fit it: that place blinks its red dashes, and the card goes back.
    app.drag(right.from, other->getPlace()->getWorldPosition());
    app.step(2);
    const Node* dashes = other->getPlace()->find("box_gr");
    ASSERT_NE(dashes, nullptr);
    EXPECT_TRUE(dashes->isVisible());
    // The dashes show the mistake for a short time, and are gone within these 0.6 s.
    app.wait(0.6f);
    EXPECT_FALSE(dashes->isVisible());
    // A box blinks the red frame round it.
    auto* card = game->find<RythmMatching_Item>("card_0");
    // Called on a card that lies at rest, to show that a box has a red frame of its own, different
    // from the dashes of an empty place.
    card->onItemWrong();
    app.step(2);
    ASSERT_NE(card->find("box_r"), nullptr);
    EXPECT_TRUE(card->find("box_r")->isVisible());

    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 5));
    const float slotY = target->getY();
    const float placeY = target->getPlace()->getY();
    const float chainY = target->need("chain")->getY();
    app.drag(game->nextMove()->from, game->nextMove()->to);
    // The slot bounces up once it is filled; then the place, yellow now, is drawn up as the chain lifts.
    float highest = slotY;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            // The bounce is over before the place changes its look, so its highest point has to be
            // gathered on the way.
            highest = std::max(highest, target->getY());
            return target->getPlace()->getLook() == RythmMatching_Item::Look::topBox;
        },
        5));
    EXPECT_NEAR(highest, slotY + 25, 1);
    app.wait(0.45f);
    // After the bounce the slot is back where it was, while the place and the chain have each
    // moved up by 25 inside it.
    EXPECT_NEAR(target->getY(), slotY, 0.5f);
    EXPECT_NEAR(target->getPlace()->getY(), placeY + 25, 0.5f);
    EXPECT_NEAR(target->need("chain")->getY(), chainY + 25, 0.5f);
}

// For "six", "ten", "five" and "nine" the parts are three each, "i_e" counting as one, which makes
// twelve. In Vietnamese "mười" has four letters and the others three, which makes thirteen.
TEST_F(SceneGames, EachPartFliesIntoTheWordAtItsRightFishAndEachWholeWordIsRead) {
    // One right fish for each part of six, ten, five and nine, and in Vietnamese for each letter of sáu, mười, năm and
    // chín, whose marks take no place of their own.
    for (const auto& [language, parts, letter] :
         {std::tuple{kqhelper::language::English, 12, "x"}, std::tuple{kqhelper::language::Vietnamese, 13, "á"}}) {
        // The language is set before the game is created, since the words and their parts are
        // chosen then.
        kqhelper::language::overrideDisplayLangId(language);
        app.clearStage();
        reports.clear();
        const Ref<TWGameBase> made = createGame(course.at(pearl).activity);
        ASSERT_NE(made, nullptr) << letter;
        TWGameBase* game = app.show(made.get());
        game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        sounds.clear();
        ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
        Seapearl_Item* wrong = nullptr;
        for (auto* fish : app.findAll<Seapearl_Item>()) {
            // The next move starts at the right fish, so a fish that is elsewhere is a wrong one.
            if (fish->getWorldPosition() != game->nextMove()->from) wrong = fish;
        }
        app.tap(wrong->getTouchArea());
        app.step(2);
        EXPECT_EQ(count("sounds/seapearl/sp_fishwrong.mp3"), 1);
        // Its letters blink in the app's red, and are black again after.
        std::vector<Color> blinks;
        // Forty looks in 0.8 s cover the whole blinking. No colour between the two may turn up, so
        // the letters switch and do not fade.
        for (int i = 0; i < 40; ++i) {
            app.wait(0.02f);
            blinks.push_back(wrong->getLblInfo()->getTextColor());
        }
        EXPECT_THAT(blinks, Contains(palette::coral));
        EXPECT_THAT(blinks, Each(AnyOf(palette::coral, colors::black)));
        EXPECT_EQ(blinks.back(), colors::black);
        EXPECT_TRUE(game->isWaitingForChild());

        int taps = 0;
        bool letterShown = false;
        while (!game->isClosed() && app.waitUntil([game] { return game->nextMove() || game->isClosed(); }, 40)) {
            if (const auto move = game->nextMove()) {
                app.tap(move->from);
                ++taps;
            }
            app.step(3);
            // The letter is on the stage for just a part of the game, so once seen it stays noted.
            // An accented letter that could not be shown would never be found.
            letterShown = letterShown || app.findText(letter) != nullptr;
        }
        EXPECT_EQ(taps, parts) << letter;
        EXPECT_EQ(count("sounds/seapearl/sp_fishcorrect.mp3"), parts);
        EXPECT_EQ(count("sounds/seapearl/sp_wordshow.mp3"), 4);
        EXPECT_TRUE(letterShown) << letter;
        EXPECT_THAT(reports, ElementsAre(true));
    }
    // The language is a setting of the whole program, so it is given back for the tests that
    // follow.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

// Measured on what is drawn and not on the positions set, so a picture that sticks out of its
// frame is caught.
TEST_F(SceneGames, TheRhymePairsStandInFramesOf250) {
    const Ref<TWGameBase> made = createGame(course.at(pairs).activity);
    ASSERT_NE(made, nullptr);
    TWGameBase* game = app.show(made.get());
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    const auto slots = app.findAll<RythmMatching_Group>();
    ASSERT_GE(slots.size(), 2u);
    // What the child sees: each pair in a frame of 250 in one row, inside the window, none over another, evenly apart.
    // The chain that each hangs from, behind it, runs up past the top of the window, as a chain from above does.
    std::vector<Rect> drawn;
    for (const auto* slot : slots) {
        // Starts as a point at the slot's place and grows by each part that is visible and not
        // behind the slot. The chain lies in a layer below 0 and so stays out of the box.
        Rect box = Rect::around(slot->getWorldPosition(), {});
        for (const Node* part : slot->getChildren()) {
            if (part->isVisible() && part->getZ() >= 0) box = box.unitedWith(part->getWorldBox());
        }
        drawn.push_back(box);
    }
    // The order in which the slots are found need not be the order on the screen, so they are
    // sorted by their left edges before neighbours are compared.
    std::ranges::sort(drawn, {}, &Rect::minX);
    const Rect window({}, visibleSize());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_LE(drawn[i].size.width, 250.5f) << i;
        EXPECT_TRUE(window.contains(drawn[i])) << i;
        if (i == 0) continue;
        EXPECT_GE(drawn[i].minX(), drawn[i - 1].maxX()) << "pair " << i << " lies over the one before";
        // Each distance from middle to middle is compared with the first one, so the row must be
        // even without its spacing being written here.
        EXPECT_NEAR(drawn[i].center().x - drawn[i - 1].center().x, drawn[1].center().x - drawn[0].center().x, 0.5f)
            << i;
    }
}

TEST_F(SceneGames, TheSeaPearlsFishSwimBetweenHalfAndSixTenthsOfTheHeight) {
    const Ref<TWGameBase> made = createGame(course.at(pearl).activity);
    ASSERT_NE(made, nullptr);
    TWGameBase* game = app.show(made.get());
    const float height = visibleSize().height;
    // The two start at the wrong ends of the window, so the first fish looked at sets both.
    float lowest = height, highest = 0;
    // Over the parts of the first word, each fish about its resting place, within 50 of it.
    for (int part = 0; part < 3; ++part) {
        ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
        // Two seconds for each part, long enough to see the fish move about their places.
        for (int i = 0; i < 120; ++i) {
            for (const auto* fish : app.findAll<Seapearl_Item>()) {
                lowest = std::min(lowest, fish->getWorldPosition().y);
                highest = std::max(highest, fish->getWorldPosition().y);
            }
            app.step(1);
        }
        app.tap(game->nextMove()->from);
        app.step(2);
    }
    // The allowance of 51 is the 50 that a fish may stray and one for rounding. In a window 768
    // high the fish keep between 333 and about 512.
    EXPECT_GE(lowest, 0.5f * height - 51);
    EXPECT_LE(highest, 0.6f * height + 51);
}

TEST_F(SceneGames, TheSeaPearlsSeabedStandsInItsLayersAndItsBubblesRiseAndThenRestFor4Seconds) {
    const Ref<TWGameBase> made = createGame(course.at(pearl).activity);
    ASSERT_NE(made, nullptr);
    TWGameBase* game = app.show(made.get());
    const Size window = visibleSize();
    // Where each piece of the seabed stands once the sea has risen, and over what: each is drawn over those before it.
    app.wait(3);
    // The piece checked before this one. The first has nothing to lie over, so its order is not
    // asked.
    const Node* behind = nullptr;
    for (const auto& [name, at, anchored] : {
             std::tuple{"l2_filter", window.center(), anchor::center},
             std::tuple{"l4_ship", Vec2{window.width / 2, 0}, anchor::bottom},
             std::tuple{"l5_mountain", Vec2{window.width / 2, 0}, anchor::bottom},
             std::tuple{"l6_silhouette", Vec2{window.width / 2, 0}, anchor::bottom},
             std::tuple{"gaf_l1_sand", Vec2{window.width / 2, 120}, anchor::center},
             std::tuple{"gaf_l2_seaweed", Vec2{window.width / 2, 300}, anchor::center},
         }) {
        const Node* piece = game->find(name);
        ASSERT_NE(piece, nullptr) << name;
        if (behind) {
            EXPECT_TRUE(gametest::isDrawnOver(*app.scene(), piece, behind)) << name;
        }
        behind = piece;
        // A piece anchored at its bottom stands on the lower edge in a window of any height, and a
        // wrong anchor would show as a shift of half its size.
        EXPECT_EQ(piece->getAnchorPoint(), anchored) << name;
        EXPECT_NEAR(piece->getWorldPosition().x, at.x, 0.5f) << name;
        EXPECT_NEAR(piece->getWorldPosition().y, at.y, 0.5f) << name;
    }
    // The sand and the seaweed move all the while.
    for (const std::string_view name : {"gaf_l1_sand", "gaf_l2_seaweed"}) {
        const auto* looped = game->find<GAFWrapper>(name);
        // The frames are compared half a second apart. An animation that had stopped would show
        // the same frame both times.
        const int before = looped->getAnimationObject()->getCurrentFrameIndex();
        app.wait(0.5f);
        EXPECT_NE(looped->getAnimationObject()->getCurrentFrameIndex(), before) << name;
    }
    std::vector<float> streams;
    for (const auto* stream : app.findAll<GAFWrapper>()) {
        if (stream->getName() != "gaf_sp_bubble") continue;
        // The place is given in sixths of the window's width, so the five streams should read 1 to
        // 5. Their height, -150, is below the window, from where the bubbles rise into it.
        streams.push_back(stream->getWorldPosition().x / (window.width / 6));
        EXPECT_NEAR(stream->getWorldPosition().y, -150, 0.5f);
    }
    std::ranges::sort(streams);
    EXPECT_THAT(streams, Pointwise(FloatNear(0.01f), std::vector<float>{1, 2, 3, 4, 5}));

    const auto* bubbles = game->find<GAFWrapper>("gaf_sp_bubble");
    ASSERT_NE(bubbles, nullptr);
    double still = 0, longest = 0;
    int frame = bubbles->getAnimationObject()->getCurrentFrameIndex();
    for (int i = 0; i < 60 * 16; ++i) {
        app.step(1);
        const int now = bubbles->getAnimationObject()->getCurrentFrameIndex();
        // Adds up the time for which the frame has not changed, and starts from 0 at each change.
        // The short holds while the bubbles rise stay small, so the longest is the rest between
        // two rounds.
        still = now == frame ? still + 1.0 / 60 : 0;
        longest = std::max(longest, still);
        frame = now;
    }
    // The sixteen seconds watched must hold one whole rest. The margins allow for the frame held
    // at each end of it.
    EXPECT_GT(longest, 3.8);
    EXPECT_LT(longest, 4.5);
}

// The taps are checked first. Then the first word is played with its own moves, and the later
// words are started by calling onNextWord, which is quicker than playing them.
TEST_F(SceneGames, TheSeaPearlTakesNoTapWhileItsTouchIsOffAndGoesOnWordByWordToItsEnd) {
    const Ref<TWGameBase> made = createGame(course.at(pearl).activity);
    ASSERT_NE(made, nullptr);
    auto* game = static_cast<Seapearl*>(app.show(made.get()));
    game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    const Vec2 right = game->nextMove()->from;
    game->disableTouch();
    // With the touch off the game offers no move either, so a player that follows the moves waits
    // as a child would have to.
    EXPECT_FALSE(game->nextMove().has_value());
    app.tap(right);
    app.step(2);
    EXPECT_EQ(count("sounds/seapearl/sp_fishcorrect.mp3"), 0);
    game->enableTouch();
    ASSERT_TRUE(game->nextMove().has_value());

    std::set<int> states;
    // The clam's state is drawn at random. Sixty draws should bring up all three states, and the
    // exact match shows that there is no fourth.
    for (int i = 0; i < 60; ++i) states.insert(Seapearl::playClam());
    EXPECT_THAT(states, ElementsAre(1, 2, 3));

    // The first word played, the open clam peeks as the next word starts, without closing first.
    while (count("sounds/seapearl/sp_wordshow.mp3") == 0 &&
           app.waitUntil([&] { return game->nextMove() || count("sounds/seapearl/sp_wordshow.mp3") > 0; }, 40)) {
        // Taps the right fish until the first word is whole. The loop ends with that word's sound,
        // before the second word starts.
        if (const auto move = game->nextMove()) app.tap(move->from);
        app.step(3);
    }
    sounds.clear();
    ASSERT_TRUE(app.waitUntil([&] { return count("sounds/seapearl/sp_shellopen.mp3") > 0; }, 20));
    // The clam is already open from the first word, so hearing it open without hearing it close
    // shows that it was not shut between.
    EXPECT_EQ(count("sounds/seapearl/sp_shellclose.mp3"), 0);

    // Each next word is the next turn, and after the last the game ends.
    for (int word = 3; word <= 4; ++word) {
        // The second word has begun, so the two calls start the third and the fourth. The list is
        // emptied each time, so that the fish's coming in is counted for that word alone.
        sounds.clear();
        game->onNextWord();
        app.step(2);
        EXPECT_EQ(count("sounds/seapearl/sp_fishfadein.mp3"), 1) << word;
    }
    EXPECT_TRUE(reports.empty());
    // There is no fifth word, so this call leads to the end. The check before it shows that the
    // game had not reported anything too early.
    game->onNextWord();
    ASSERT_TRUE(app.waitUntil([game] { return game->isClosed(); }, 20));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(SceneGames, ASeaPearlFishGrowsIntoSightAndTakesTapsOnlyWhileItsTouchIsOn) {
    // Over the game, whose folder holds the fish.
    const Ref<TWGameBase> made = createGame(course.at(pearl).activity);
    ASSERT_NE(made, nullptr);
    TWGameBase* game = app.show(made.get());
    int taps = 0;
    // A fish of the test's own with a counter for its taps, so that what it does is not mixed with
    // the game's own fish.
    auto* fish = game->add<Seapearl_Item>(Seapearl_Item::CHARACTER_INFO{"a", ""}, [&taps] { ++taps; });
    // Far in front of everything in the game, so the tap at the middle of the window reaches this
    // fish and nothing over it.
    fish->setZ(1000);
    fish->setPosition(visibleSize().center());
    fish->getLblInfo()->setOpacity(0);
    fish->showFish();
    app.wait(0.2f);
    // After 0.2 s the letters are partly there, and after 0.45 s fully. The first pair of checks
    // would fail if they appeared all at once.
    EXPECT_GT(fish->getLblInfo()->getOpacity(), 0);
    EXPECT_LT(fish->getLblInfo()->getOpacity(), 255);
    app.wait(0.25f);
    EXPECT_EQ(fish->getLblInfo()->getOpacity(), 255);
    fish->hideFish();
    // Looked at right after the call, before any step: hiding does not take the fish out of sight
    // in that instant.
    EXPECT_TRUE(fish->isVisible());

    fish->enableTouch();
    app.tap(fish->getTouchArea());
    app.step(2);
    EXPECT_EQ(taps, 1);
    fish->disableTouch();
    // The same tap at the same place now leaves the counter alone, so the difference comes from
    // the touch and not from where the tap landed.
    app.tap(fish->getTouchArea());
    app.step(2);
    EXPECT_EQ(taps, 1);
}

// The reading is started by hand while the game waits for the first word's part, with the list of
// sounds empty, so the list holds the reading alone.
TEST_F(SceneGames, TheWordIsReadPartByPartThenSlowlyThenAsUsual) {
    const Ref<TWGameBase> made = createGame(course.at(pearl).activity);
    ASSERT_NE(made, nullptr);
    auto* game = static_cast<Seapearl*>(app.show(made.get()));
    ASSERT_TRUE(app.waitUntil([game] { return game->nextMove().has_value(); }, 30));
    sounds.clear();
    // "six" is read as its three sounds, 0.75 s apart, then slowly, and then as usual.
    game->playSyncText();
    app.step(2);
    // The two steps above put each look just after a sound is due: at 0, 0.75, 1.5 and 2.25 s. The
    // first three are the parts and the fourth is the slow reading, so each look must find exactly
    // one sound more.
    for (const std::size_t heard : {1u, 2u, 3u, 4u}) {
        EXPECT_EQ(sounds.size(), heard);
        app.wait(0.75f);
    }
    EXPECT_NE(sounds.at(0).find("__s__"), std::string::npos) << sounds[0];
    EXPECT_TRUE(sounds.at(3).ends_with("six.mp3")) << sounds[3];
    // The last reading comes after the slow one has had its time, so it is waited for and has no
    // fixed moment here.
    ASSERT_TRUE(app.waitUntil([&] { return sounds.size() == 5; }, 5));
    EXPECT_TRUE(sounds[4].ends_with("six.mp3")) << sounds[4];
}

// One race from the real course, followed from the choice of a skier to the first gate. The checks
// after the race call operations that take its answers away, so they have to come last.
TEST(Ski, TheRacerGlidesToItsLaneComesEasedToTheFirstGateAndItsSpeakerSaysTheQuestionAlone) {
    gametest::GameSession session;
    play::Session& app = session.app;
    auto* game = static_cast<SkiingRacing*>(session.showActivity("ski-shapes"));
    ASSERT_TRUE(game);
    ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 30));
    app.tap(game->nextMove()->from);
    // Finds a skier's animation by name. Nodes of other types with that name are passed over, and
    // of several animations the last one met is kept. The result is null when there is none.
    const auto skier = [&](std::string_view name) {
        GAFWrapper* found = nullptr;
        game->forEachInTree([&](Node& node) {
            if (node.getName() == name && dynamic_cast<GAFWrapper*>(&node)) found = static_cast<GAFWrapper*>(&node);
        });
        return found;
    };
    // The first skier is chosen; it glides from its card to the lowest lane over 2 s.
    ASSERT_TRUE(app.waitUntil([&] { return skier("nat") && skier("nat")->isVisible(); }, 10));
    GAFWrapper* racer = skier("nat");
    const Vec2 card = racer->getPosition();
    // Halfway through the glide the skier has left its card by more than 50 and is still more than
    // 20 above its lane. A jump at the start or at the end would fail one of the two checks.
    app.wait(1);
    EXPECT_GT(racer->getPosition().distanceTo(card), 50);
    EXPECT_GT(racer->getY(), 250 + 20);
    app.wait(1.2f);
    EXPECT_FLOAT_EQ(racer->getY(), 250);
    EXPECT_FLOAT_EQ(racer->getScale(), 0.8f);
    // The rivals' lanes keep them below the pause and the speaker in the top corners, on the course's lines.
    EXPECT_FLOAT_EQ(skier("dan")->getY(), 590);
    EXPECT_FLOAT_EQ(skier("finn")->getY(), 430);

    // It sets off slowly, 5 s after the choice, and stops 2498 on.
    const float start = racer->getX();
    ASSERT_TRUE(app.waitUntil([&] { return racer->getX() > start; }, 10));
    app.wait(1);
    // In the first second it covers less than 0.75 x 350 = 262.5, so it gathers speed and does not
    // set off at full pace.
    EXPECT_LT(racer->getX() - start, 0.75f * 350);
    ASSERT_TRUE(app.waitUntil([&] { return game->isWaitingForChild(); }, 10));
    // The answers stand 200 apart from 500 down, each picture 0.85 of its button's height.
    for (int i = 0; i < 3; ++i) {
        // The first answer stands at 500, the next at 300 and the last at 100.
        Node* button = game->need(fmt::format("answer_{}", i));
        EXPECT_FLOAT_EQ(button->getY(), 500.f - 200 * i) << i;
        const Node* picture = button->getChildren().back();
        EXPECT_NEAR(picture->getScaledSize().height, 0.85f * button->getHeight(), 0.5f) << i;
    }
    app.wait(8);
    // After eight seconds more the skier has long come to rest, so this is the stopping place and
    // not a point on the way.
    EXPECT_FLOAT_EQ(racer->getX() - start, 2498);

    const auto* speaker = static_cast<const SpeakerButton*>(game->find(speakerButtonName));
    ASSERT_TRUE(speaker);
    ASSERT_EQ(speaker->getVoices().size(), 1u);
    const long before = session.heard(speaker->getVoices().front());
    EXPECT_GE(before, 1);
    // All sounds are counted, and not just the question, so the check after the tap shows that the
    // speaker adds the question and nothing else.
    const std::size_t heard = session.sounds.size();
    app.tap(std::string(speakerButtonName));
    app.wait(2);
    EXPECT_EQ(session.heard(speaker->getVoices().front()), before + 1);
    EXPECT_EQ(session.sounds.size(), heard + 1);

    // The operations that the race keeps beside its play: the buttons taken off, a hand shown for 1.5 s.
    game->showTapGuide({100, 100}, "GAFs/games/guidegame/hand2/hand2.gaf");
    app.step(1);
    // The hand is added last and so lies over everything. The number of children is taken while it
    // is there, which is why one fewer is expected once it has gone.
    EXPECT_EQ(game->getChildren().back()->getPosition(), Vec2(100, 100));
    const std::size_t children = game->getChildren().size();
    app.wait(1.5f);
    EXPECT_EQ(game->getChildren().size(), children - 1);
    game->createObstacle();
    // The obstacle adds nothing to the game, so the count stays as it was without the hand.
    EXPECT_EQ(game->getChildren().size(), children - 1);
    game->removeAllAnswerBtns();
    EXPECT_EQ(game->find("answer_0"), nullptr);
    // Without its answers the game has no move to offer.
    EXPECT_FALSE(game->nextMove());
    // A stretch of the course for each gate and one for the finish, which keep a listener and play no effect; nor does
    // the map.
    const auto stretches = app.findAll<SkiingRacing_Race>();
    ASSERT_EQ(stretches.size(), 6u);
    SkiingRacing_RaceDelegate listener;
    stretches.front()->setDelegate(&listener);
    EXPECT_EQ(stretches.front()->getDelegate(), &listener);
    EXPECT_EQ(stretches[1]->getDelegate(), nullptr);
    const std::size_t pictures = stretches.front()->getChildren().size();
    // Playing the effect must leave the stretch as it is, and the map below likewise. The number
    // of children shows whether something was added.
    stretches.front()->playEffect(true);
    EXPECT_EQ(stretches.front()->getChildren().size(), pictures);
    const auto* finish = game->find<SkiingRacing_Race>("gate_finish");
    ASSERT_TRUE(finish);
    EXPECT_NE(finish->find("bg_finish"), nullptr);
    auto* map = app.find<SkiingRacing_Map>();
    ASSERT_TRUE(map);
    const std::size_t markers = map->getChildren().size();
    map->playEffect(true);
    EXPECT_EQ(map->getChildren().size(), markers);
    // The animations that it caches stay loaded while it lives, though nothing shows them and the cache is emptied.
    game->cacheGaf();
    // A weak reference does not keep the animation alive, so what keeps it is the game's own hold
    // from cacheGaf. If the game kept none, emptying the cache would let it go, and the last check
    // would fail.
    const WeakRef<AnimationAsset> confetti = AnimationAsset::create("gaf/skiingracing/Rc_deco.gaf");
    ASSERT_TRUE(confetti);
    AnimationAsset::purgeCache();
    app.step(2);
    EXPECT_TRUE(confetti);
}

}  // namespace

namespace {

// Runs its test once for each size of window. It has its own session and not the other fixture,
// because the size has to be given when the session is made.
class SeaPearlFish : public testing::TestWithParam<Size> {
protected:
    SeaPearlFish() : app(play::Options{.window = GetParam()}) { app.skipFirstRun(); }

    play::Session app;
};

// Plays each activity of this game in the course, in both languages, and looks at the letters in
// three states: at rest on the fish, in flight, and landed in the word.
TEST_P(SeaPearlFish, EveryPartOfTheCourseIsLetteredOnItsFishsBodyAndFliesIntoTheWordAtTheWordsSize) {
    // The body is the middle of the fish, 150 across: the letters keep within 120 of it, about their place.
    const Rect body = Rect::around({125, 110}, {120, 130});
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        int played = 0;
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            // The id is asked for only after the entry is known to be a game. All activities of
            // the game are played here, not just the first.
            if (!entry.isGame() || entry.activity.getActivity().game_id != 311) continue;
            SCOPED_TRACE(entry.name());
            ++played;
            play::installFiles(entry);
            // The files are in place before this, and the activity before is off the stage, so a
            // search finds the new game's fish and letters only.
            app.clearStage();
            TWGameBase* game = app.show(createGame(entry.activity));
            ASSERT_NE(game, nullptr);
            // The size of the fish's letters, by the part asked for.
            std::map<std::string, float> askedAt;
            while (app.waitUntil([game] { return game->isClosed() || game->nextMove(); }, 40) && !game->isClosed()) {
                const Seapearl_Item* right = nullptr;
                for (const Seapearl_Item* fish : app.findAll<Seapearl_Item>()) {
                    const Label* label = fish->getLblInfo();
                    const std::string& text = fish->getLetter().text;
                    // The box in which the letters must lie reaches from 65 to 185 across and from
                    // 45 to 175 up, in the fish's own coordinates. So the check holds wherever the
                    // fish swims and whichever way it is turned.
                    EXPECT_TRUE(body.contains(label->getBoundingBox())) << text << " " << label->getFontSize();
                    EXPECT_LE(label->getFontSize(), 100) << text;
                    if (fish->getWorldPosition() == game->nextMove()->from) right = fish;
                }
                ASSERT_NE(right, nullptr);
                // Read before the tap, since the fish may change once it has been taken. The
                // flying copy is compared with this size.
                const float onFish = right->getLblInfo()->getFontSize();
                askedAt[right->getLetter().text] = onFish;
                app.tap(game->nextMove()->from);
                // A copy of the letter, at the fish's size, pops out half as large again and lands at the word's.
                Label* flying = nullptr;
                ASSERT_TRUE(app.waitUntil(
                    [&] { return (flying = dynamic_cast<Label*>(app.find("flying_letter"))) != nullptr; }, 1));
                // Held by a reference, because the letter leaves the stage on landing and its last
                // scale is read after that.
                const Ref<Label> copy(flying);
                EXPECT_EQ(copy->getFontSize(), onFish);
                float largest = 0;
                // Steps until the letter has left the stage, keeping the largest scale on the way.
                // The peak lies in the middle of the flight and could not be read at the end.
                for (; copy->getParent(); app.step()) largest = std::max(largest, copy->getScale());
                EXPECT_NEAR(largest, 1.5f, 0.01f);
                // Gone, it keeps the size that it landed at.
                EXPECT_NEAR(copy->getScale() * onFish, 100, 0.01f);
            }
            EXPECT_TRUE(game->isClosed());
            // A letter or two is lettered at its full size; only a long part, and the others beside it, smaller.
            if (language == kqhelper::language::English && entry.name() == "pearl-number-words") {
                // The sizes were gathered under the part that was asked for, so a short part made
                // smaller because it swam beside "i_e" is not looked at unless it was itself the
                // one to find.
                for (const auto& [part, size] : askedAt) {
                    if (part == "i_e") {
                        EXPECT_LT(size, 100);
                    } else {
                        EXPECT_EQ(size, 100) << part;
                    }
                }
            }
        }
        // Guards against passing with nothing played: the course must hold two activities of this
        // game in each language.
        EXPECT_EQ(played, 2);
    }
    // Gives the display language back, since it outlives this test's session.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

// A window of 4:3, a wide one of the same height, and a very wide one that is also higher, since
// letters and flights that fit one shape may not fit another.
INSTANTIATE_TEST_SUITE_P(Windows, SeaPearlFish, testing::Values(Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}));

}  // namespace
