/*
 * Checks the screen that gathers activities by game and plays the ticked ones, along with two
 * plain functions behind it. Those functions run on small hand-made lists, while the later tests
 * drive the real screen through the fixture's app. Their expected values come from a ServerTree
 * fetched before the screen opens and grouped with the same groupByGame, so a position in that map
 * is also a row of the games list. A test opens the screen, waits for the games, picks one, ticks
 * activities and starts, and an observer keeps the history of the status line for later checks.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "analytics/KQAutoTestManager.h"
#include "data/DataPaths.h"
#include "devtools/KQTestingCell.h"
#include "devtools/KQTestingCode.h"
#include "devtools/ZipUtils.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "games/factory/GameFactory.h"
#include "games/framework/TWGameBase.h"
#include "lesson/KQGameScene.h"
#include "quiz/framework/Math_Quiz.h"
#include "tests/devtools/DevtoolsFixture.h"
#include "tests/devtools/ServerTree.h"

using namespace engine;
using namespace tw::network::api;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

std::vector<std::string> namesOf(const std::vector<Category>& categories) {
    std::vector<std::string> names;
    for (const Category& category : categories) names.push_back(category.name);
    return names;
}

// An entry is an id, a name and the id of its parent, with 0 at the top. The prefix is matched as
// plain text and by case: L10 passes because it begins with L1, while l1, L and K1 fail. Unit 21
// stands before its skill 11, so a single pass that counts on parents coming first would lose it.
// Entry 32 is named like a grade but hangs below skill 11, so it is taken as a unit and its child
// 33 is left out.
TEST(ActivitiesByGameUnits, OnlyTheUnitsBelowGradesBeginningL1ToL3AreWalkedInTheListsOrder) {
    const std::vector<Category> categories{{1, "L1 Pre-K", 0},
                                           {2, "L2 Kinder", 0},
                                           {3, "L3 Grade 1", 0},
                                           {4, "L4 Grade 2", 0},
                                           {5, "l1", 0},
                                           {6, "L10", 0},
                                           {7, "L", 0},
                                           {8, "K1", 0},
                                           {9, "L2", 0},
                                           // A skill of each grade, given after some of their units.
                                           {21, "U-Pre-K", 11},
                                           {11, "S-Pre-K", 1},
                                           {12, "S-Kinder", 2},
                                           {13, "S-Grade 1", 3},
                                           {14, "S-Grade 2", 4},
                                           {15, "S-l1", 5},
                                           {16, "S-L10", 6},
                                           {17, "S-L", 7},
                                           {18, "S-K1", 8},
                                           {19, "S-L2", 9},
                                           {22, "U-Kinder", 12},
                                           {23, "U-Grade 1", 13},
                                           {24, "U-Grade 2", 14},
                                           {25, "U-l1", 15},
                                           {26, "U-L10", 16},
                                           {27, "U-L", 17},
                                           {28, "U-K1", 18},
                                           {29, "U-L2", 19},
                                           {30, "U-Pre-K 2", 11},
                                           // Below a grade is a skill, and below a unit nothing is walked.
                                           {31, "S-Pre-K 2", 1},
                                           {32, "L1 below a skill", 11},
                                           {33, "U-below it", 32}};
    // The order is that of the units in the list, not of their grades: U-Pre-K 2 belongs to the
    // first grade but has position 30, so it follows U-L2.
    EXPECT_THAT(namesOf(devtools::unitsToTest(categories)),
                ElementsAre("U-Pre-K", "U-Kinder", "U-Grade 1", "U-L10", "U-L2", "U-Pre-K 2", "L1 below a skill"));
    EXPECT_THAT(devtools::unitsToTest({}), testing::IsEmpty());
}

// Byte order puts Math before the longer names that begin with it, Math_A before Math_a because A
// is 65 and a is 97, and null last because a lowercase n follows the capitals.
TEST(ActivitiesByGameGroups, GamesAreInByteOrderEachGroupInArrivalOrderAndAnUnknownGameIsNull) {
    const std::vector<Game> games{{7, "Clock", ""}, {3, "Math_a", ""}, {4, "Math", ""}, {5, "Math_A", ""}};
    // The fourth value is the game id. Neither 9 nor 0 is in the game list, so activities 1 and 7
    // end up together under "null".
    const std::vector<Activity> activities{{1, "a", "", 9, ""}, {2, "b", "", 7, ""}, {3, "c", "", 3, ""},
                                           {4, "d", "", 5, ""}, {5, "e", "", 4, ""}, {6, "f", "", 7, ""},
                                           {7, "g", "", 0, ""}};
    const KQTestingCode::Groups groups = KQTestingCode::groupByGame(activities, games);

    std::vector<std::string> names;
    for (const auto& [name, group] : groups) names.push_back(name);
    EXPECT_THAT(names, ElementsAre("Clock", "Math", "Math_A", "Math_a", "null"));
    // The map is const, so the lookup goes through at(), which throws for a missing name and so
    // fails the test.
    const auto idsOf = [&](const std::string& name) {
        std::vector<int> ids;
        for (const Activity& activity : groups.at(name)) ids.push_back(activity.id);
        return ids;
    };
    EXPECT_THAT(idsOf("Clock"), ElementsAre(2, 6));
    EXPECT_THAT(idsOf("null"), ElementsAre(1, 7));
    // Before the game list has come, every group is "null".
    EXPECT_THAT(KQTestingCode::groupByGame(activities, {}), testing::SizeIs(1));
}

class ActivitiesByGame : public DevtoolsFixture {
protected:
    // The groups are built from the tree, which works because tree is declared before groups:
    // members are initialised in the order of their declaration, not in the order written here.
    ActivitiesByGame() : tree(ServerTree::fetch(app)), groups(KQTestingCode::groupByGame(tree.all(), tree.games)) {}

    /// Pushes the screen; unless told to go on at once, lets it come to rest.
    void open(bool settles = true) {
        // Set before the push, so that the first status lines are caught too. A text is kept when
        // it differs from the last one kept, so a line that stands for many steps is recorded
        // once, while one that returns after another is recorded again.
        app.setStepObserver([this] {
            const Text* label = status();
            if (label && (statuses.empty() || statuses.back() != label->getText()))
                statuses.push_back(label->getText());
        });
        // The fixture's push waits until the screen rests, by which time loading may be well on
        // its way. The bare stage push returns at once and lets a test step in during loading.
        if (settles) return push(KQTestingCode::createScene());
        stage::push(KQTestingCode::createScene());
    }
    // Looked up afresh on each call, since the running scene changes between the screen and the
    // player. Null means that no scene runs or that it has no such label, and callers that poll
    // have to check for it.
    static Text* status() { return stage::running() ? stage::running()->find<Text>("status") : nullptr; }
    static ListView* list(const char* name) { return stage::running()->need<ListView>(name); }
    static std::string caption(ListView* list, int row) {
        return list->getItem<KQTestingCell>(row)->getLabel()->getText();
    }
    // The games appear once the walk over the units has ended, so the first row is the sign that
    // loading is over.
    bool awaitLoaded() {
        return app.waitUntil([] { return list("games")->getItemCount() > 0; }, 120);
    }
    // Scrolls first, because a row outside the visible part could not be tapped, and steps once so
    // that the scroll takes effect. A failed ASSERT leaves this helper only; the calling test goes
    // on.
    void tapRow(const char* name, int row) {
        list(name)->scrollToItem(row);
        app.step();
        ASSERT_TRUE(app.tap(list(name)->getItem(row))) << name << " " << row;
        app.wait(0.3f);
    }
    void tapStart() { tap({"button_start"}); }
    static KQGameScene* player() { return KQGameScene::of(stage::running()); }

    /// Opens the screen, waits for its games and picks the first quiz with at least four activities.
    KQTestingCode::Groups::const_iterator openSomeQuiz() {
        open();
        EXPECT_TRUE(awaitLoaded());
        // Four activities are the least that suffice, since the tests tap rows up to index 3.
        const auto quiz = std::ranges::find_if(
            groups, [](const auto& group) { return group.first.ends_with("Quiz") && group.second.size() >= 4; });
        if (quiz == groups.end()) throw std::runtime_error("no quiz with four activities");
        // The list shows the groups in the order of the map, so the distance from its beginning is
        // the row to tap.
        tapRow("games", static_cast<int>(std::distance(groups.begin(), quiz)));
        return quiz;
    }
    /// Ends each quiz of the lesson player as it comes, and gives the activities played.
    std::vector<int> playThrough() {
        std::vector<int> played;
        while (player()) {
            const bool playing = app.waitUntil([] {
                Math_Quiz* quiz = player() ? player()->getRunningQuiz() : nullptr;
                return !player() || (quiz && quiz->getState() == Math_Quiz::State::playing);
            });
            // The wait also succeeds when the player has left, so its result alone does not prove
            // that there is a quiz to complete.
            if (!playing || !player()) break;
            played.push_back(player()->currentEntry().getActivity().activity_id);
            player()->getRunningQuiz()->onComplete();
        }
        app.waitUntil([] { return !stage::isInTransition(); });
        return played;
    }

    // Has to stay above groups, whose initialiser reads it.
    ServerTree tree;
    KQTestingCode::Groups groups;
    std::vector<std::string> statuses;
};

TEST_F(ActivitiesByGame, LoadingCountsTheUnitsAndThenListsTheirGamesByName) {
    open();
    ASSERT_TRUE(awaitLoaded());
    ASSERT_GT(tree.units.size(), 2u);

    // Whether a step shows the empty line before the categories come depends on how fast the server answers.
    if (!statuses.empty() && statuses.front().empty()) statuses.erase(statuses.begin());
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < tree.units.size(); ++i) {
        // With three units the counter runs (1/3), (2/3), (3/3). The line is emptied after the
        // last one, hence the extra empty string at the end.
        expected.push_back(
            fmt::format("Get activities of \n {}. ({}/{})", tree.units[i].name, i + 1, tree.units.size()));
    }
    expected.push_back("");
    EXPECT_THAT(statuses, ElementsAreArray(expected));

    std::vector<std::string> rows;
    for (int i = 0; i < list("games")->getItemCount(); ++i) rows.push_back(caption(list("games"), i));
    std::vector<std::string> names;
    // The number is taken before the name is added, so the first row reads " 1-" and the count
    // starts at one.
    for (const auto& [name, group] : groups) names.push_back(fmt::format(" {}-{}", names.size() + 1, name));
    EXPECT_THAT(rows, ElementsAreArray(names));
    EXPECT_EQ(list("activities")->getItemCount(), 0);
}

TEST_F(ActivitiesByGame, BackWhileLoadingEndsItWithTheUnitsSoFarAndASecondBackLeaves) {
    Scene* below = stage::running();
    open(false);
    // Waits for the second unit, so that at least one unit has been gathered and Back has
    // something to list.
    ASSERT_TRUE(app.waitUntil([] { return status() && status()->getText().find("(2/") != std::string::npos; }));
    tap({"button_back"});
    ASSERT_TRUE(awaitLoaded());
    EXPECT_NE(stage::running(), below);
    EXPECT_EQ(status()->getText(), "");
    // The last line recorded is the empty one that closes the loading, so the one before it names
    // the last unit asked for. Its counter must not have reached the total.
    const std::string last = statuses.at(statuses.size() - 2);
    EXPECT_THAT(last, testing::Not(HasSubstr(fmt::format("({}/", tree.units.size())))) << last;

    tap({"button_back"});
    EXPECT_EQ(stage::running(), below);
}

TEST_F(ActivitiesByGame, TickedActivitiesPlayInTheOrderOfTickingFiveTimesEach) {
    const auto& [game, group] = *openSomeQuiz();
    EXPECT_EQ(stage::running()->need<Text>("game_select")->getText(), fmt::format("{} - {}", game, group.size()));
    ASSERT_EQ(list("activities")->getItemCount(), std::ssize(group));
    EXPECT_EQ(caption(list("activities"), 0), " 1-" + group[0].name);
    tapStart();
    EXPECT_FALSE(player()) << "nothing is ticked";

    // Ticks rows 1, 3 and 0, then unticks row 1. The count goes 1, 2, 3 and back to 2, and the
    // order left for playing is 3, then 0.
    for (const int row : {1, 3, 0}) tapRow("activities", row);
    tapRow("activities", 1);
    EXPECT_THAT(statuses, testing::IsSupersetOf({fmt::format("Selected: {} (1)", group[1].name),
                                                 fmt::format("Selected: {} (2)", group[3].name),
                                                 fmt::format("Selected: {} (3)", group[0].name),
                                                 fmt::format("Deselected: {} (2)", group[1].name)}));
    EXPECT_EQ(status()->getText(), fmt::format("Deselected: {} (2)", group[1].name));

    tapStart();
    ASSERT_TRUE(app.waitUntil([] { return player() != nullptr; }));
    EXPECT_THAT(KQAutoTestManager::getInstance()->getLog(), HasSubstr("Start save log: mode PLAY CODE at"));
    const int fourth = group[3].id, first = group[0].id;
    EXPECT_THAT(playThrough(), ElementsAre(fourth, fourth, fourth, fourth, fourth, first, first, first, first, first));

    // Back on the screen, as it was.
    ASSERT_TRUE(stage::running()->find("testing_code_view"));
    EXPECT_EQ(list("activities")->getItemCount(), std::ssize(group));
    EXPECT_EQ(status()->getText(), fmt::format("Deselected: {} (2)", group[1].name));
}

TEST_F(ActivitiesByGame, AFailedDownloadEndsTheRunAndTheNextStartBeginsAgainFromTheFirst) {
    const std::vector<Activity>& group = openSomeQuiz()->second;
    for (const int row : {0, 1, 2}) tapRow("activities", row);

    // A folder where the second archive would be saved.
    const std::string blocked = tw::ZipUtils::getArchivePath(group[1].id);
    // A folder at the path of the archive makes saving it fail, and the file inside keeps that
    // folder from being empty.
    ASSERT_TRUE(files::createFolders(blocked + "/"));
    ASSERT_TRUE(files::write(blocked + "/in the way", "x"));
    tapStart();
    app.wait(3);
    EXPECT_FALSE(player());
    // The first activity was fetched and unpacked before the failure, and the third was never
    // begun: the downloads go one after another and stop at the first that fails.
    EXPECT_TRUE(files::isFolder(tw::ZipUtils::getConfigPath(group[0])));
    EXPECT_FALSE(files::exists(tw::ZipUtils::getArchivePath(group[2].id)));

    ASSERT_TRUE(files::remove(blocked));
    // With the first archive gone, finding it again after the next start proves that the run began
    // anew and did not resume at the second activity. The ticks outlive the failure, so no row is
    // tapped again.
    files::remove(tw::ZipUtils::getArchivePath(group[0].id));
    tapStart();
    ASSERT_TRUE(app.waitUntil([] { return player() != nullptr; }));
    EXPECT_TRUE(files::exists(tw::ZipUtils::getArchivePath(group[0].id)));
    EXPECT_EQ(player()->currentEntry().getActivity().activity_id, group[0].id);
}

TEST_F(ActivitiesByGame, AMiniGameComesWithTheArchiveOfItsGameAndPlays) {
    open();
    ASSERT_TRUE(awaitLoaded());
    const auto game = std::ranges::find_if(
        groups, [](const auto& group) { return commongames::isGame(group.second.front().convert()); });
    ASSERT_NE(game, groups.end());
    const std::string archive = kq::paths::gameArchive(game->second.front().game_id);
    // Without this the last check would prove nothing, as the archive could have been there from
    // the start.
    ASSERT_FALSE(files::exists(archive));

    tapRow("games", static_cast<int>(std::distance(groups.begin(), game)));
    tapRow("activities", 0);
    tapStart();
    EXPECT_TRUE(app.waitUntil([] { return player() && player()->getRunningGame(); })) << app.describe();
    EXPECT_TRUE(files::exists(archive));
}

}  // namespace
