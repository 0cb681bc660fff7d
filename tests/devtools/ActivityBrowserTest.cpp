/*
 * Checks the screen that walks from grade to skill to unit to activity and plays the chosen
 * activities a set number of times. The ordering functions and the slider's conversion are tested
 * directly with tables of cases. The remaining tests share a fixture that pushes the screen and
 * keeps a pointer to it, then tap rows and buttons and read back captions, status and selection.
 * Choosing a row refills the panels below it, so taps have to go from the upper levels down, and a
 * selection lasts only until its unit is chosen again or the screen reloaded.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include <fmt/format.h>

#include "analytics/KQAutoTestManager.h"
#include "data/DataPaths.h"
#include "devtools/KQTestingActivity.h"
#include "engine/Files.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "lesson/KQGameScene.h"
#include "quiz/framework/Math_Quiz.h"
#include "tests/devtools/DevtoolsFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using tw::network::api::Activity;
using tw::network::api::Category;

namespace {

// Wraps the names in entries with nothing else set, so the order can depend on the name alone. The
// sort is not stable, so names with equal numbers come out predictably only if the comparison
// itself settles the tie.
template <class Entry>
std::vector<std::string> sortedNames(std::vector<std::string> names, bool (*before)(const Entry&, const Entry&)) {
    std::vector<Entry> entries;
    for (std::string& name : names) entries.push_back(Entry{.name = std::move(name)});
    std::ranges::sort(entries, before);
    std::vector<std::string> result;
    for (const Entry& entry : entries) result.push_back(entry.name);
    return result;
}

// Names without a usable number count as 0 and come first: Shapes is 0, S2-Add is 2 and S10-Sub is
// 10. S1 and S01 both give 1, so the text decides and S01 leads. Grades ignore the number, which
// is why L10 Extra stands before L2 Kindergarten.
TEST(ActivityBrowserOrder, NamesSortByTheNumberAfterTheirLetterAndThenByName) {
    struct Case {
        std::vector<std::string> names;
        bool (*before)(const Category&, const Category&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"S10-Sub", "S2-Add", "Shapes"}, tw::order::skillBefore, {"Shapes", "S2-Add", "S10-Sub"}},
        {{"S1", "S01"}, tw::order::skillBefore, {"S01", "S1"}},
        {{"U12-b", "U5", "Unit-1", "U3-a"}, tw::order::unitBefore, {"Unit-1", "U3-a", "U5", "U12-b"}},
        // Grades by name alone, a prefix first.
        {{"L2 Kindergarten", "L10 Extra", "L1 Pre-K", "L1"},
         tw::order::gradeBefore,
         {"L1", "L1 Pre-K", "L10 Extra", "L2 Kindergarten"}},
    };
    for (const Case& each : cases) EXPECT_EQ(sortedNames(each.names, each.before), each.expected);
    // Three of these count as 0 and are sorted by text: A123_x, Ax, x_A1. A3_x and A12_x follow
    // with 3 and 12.
    EXPECT_THAT(sortedNames<Activity>({"A12_x", "x_A1", "A3_x", "Ax", "A123_x"}, tw::order::activityBefore),
                ElementsAre("A123_x", "Ax", "x_A1", "A3_x", "A12_x"));

    // The end mark matters only where it is required: U5 gives 5 without a dash, but A7 gives 0
    // because the underscore is missing.
    struct Key {
        const char* name;
        char letter, endMark;
        bool needsEndMark;
        int key;
    };
    // The edge cases are a blank or a plus before the digits, which are accepted (7 and 4), and a
    // dash right after the letter, which leaves no number, so S-3 gives 0 and not -3. Empty names
    // and a lone letter give 0 as well.
    const Key keys[] = {
        {"S2-Add", 'S', '-', false, 2}, {"Shapes", 'S', '-', false, 0}, {"U5", 'U', '-', false, 5},
        {"Unit-1", 'U', '-', false, 0}, {"A123_x", 'A', '_', true, 0},  {"Ax", 'A', '_', true, 0},
        {"A7", 'A', '_', true, 0},      {"x_A1", 'A', '_', true, 0},    {"A3_x", 'A', '_', true, 3},
        {"S 7-x", 'S', '-', false, 7},  {"S-3", 'S', '-', false, 0},    {"S+4-x", 'S', '-', false, 4},
        {"Sx1-y", 'S', '-', false, 0},  {"", 'S', '-', false, 0},       {"S", 'S', '-', false, 0},
    };
    for (const Key& each : keys) {
        EXPECT_EQ(tw::order::numberKey(each.name, each.letter, each.endMark, each.needsEndMark), each.key) << each.name;
    }
}

TEST(ActivityBrowserOrder, TheSliderAsksForOneToTenPlays) {
    // The values follow percent / 10 + 1 in whole numbers, held at 10: 9 gives 1, 10 gives 2, 50
    // gives 6, and 100 would give 11 but stays at 10.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {50, 6}, {95, 10}, {99, 10}, {100, 10}};
    for (const auto& [percent, plays] : cases) EXPECT_EQ(KQTestingActivity::repeatCountFor(percent), plays) << percent;
}

// Each test starts with the screen already open and its first lists loaded.
class ActivityBrowser : public DevtoolsFixture {
protected:
    ActivityBrowser() {
        push(KQTestingActivity::createScene());
        screen = app.find<KQTestingActivity>();
    }

    // The panels use the same child names, so the search has to start from the panel and not from
    // the screen.
    ListView* list(const char* panel) const { return screen->find(panel)->getChildByName<ListView>("data"); }
    std::vector<std::string> captions(const char* panel) const {
        std::vector<std::string> result;
        for (Node* row : list(panel)->getItems())
            result.push_back(dynamic_cast<KQTestingCell*>(row)->getLabel()->getText());
        return result;
    }
    std::string chosen(const char* panel) const {
        return screen->find(panel)->getChildByName<Text>("select")->getText();
    }
    std::string status() const { return screen->find<Text>("status")->getText(); }
    KQTestingCell* row(const char* panel, int index) const { return list(panel)->getItem<KQTestingCell>(index); }
    // Does not scroll, so it suits rows that are already in view. The wait gives the lower panels
    // time to refill before the caller reads them.
    void tapRow(const char* panel, int index) {
        ASSERT_TRUE(row(panel, index)) << panel << " " << index;
        EXPECT_TRUE(app.tap(row(panel, index))) << app.describe();
        app.wait(0.5f);
    }
    std::vector<int> selection() const {
        std::vector<int> ids;
        for (const Activity& activity : screen->getPlaySelection()) ids.push_back(activity.id);
        return ids;
    }
    /// Chooses the first two activities, and gives their ids.
    std::pair<int, int> chooseTwo() {
        tapRow("panel_activity", 0);
        tapRow("panel_activity", 1);
        const std::vector<int> ids = selection();
        if (ids.size() != 2) ADD_FAILURE() << "the first two activities are not chosen";
        return ids.size() == 2 ? std::pair{ids[0], ids[1]} : std::pair{0, 0};
    }
    // Drags from the middle of the slider far to the left, which brings it under 10 percent and so
    // to one play. Both the count and its label are checked, because later expectations rest on
    // this number.
    void setPlaysToOne() {
        auto* slider = screen->find<Slider>("slider");
        const Vec2 middle = slider->toWorld({slider->getContentSize().width / 2, slider->getContentSize().height / 2});
        app.drag(middle, middle - Vec2{400, 0});
        ASSERT_EQ(screen->getRepeatCount(), 1);
        EXPECT_EQ(screen->find<Text>("slider_value")->getText(), "1");
    }

    static KQGameScene* player() { return KQGameScene::of(stage::running()); }
    /// Plays every entry through, and gives the ids of the activities as they were played.
    std::vector<int> playThrough() {
        std::vector<int> played;
        if (!app.waitUntil([] { return player() != nullptr; })) return played;
        player()->setEntryObserver([&](const kq::db::RunActivity& entry, KQGameScene::Outcome outcome) {
            EXPECT_EQ(outcome, KQGameScene::Outcome::Finished);
            played.push_back(entry.getActivity().activity_id);
        });
        while (app.waitUntil([] {
            return !player() ||
                   (player()->getRunningQuiz() && player()->getRunningQuiz()->getState() == Math_Quiz::State::playing);
        })) {
            // The wait ends for either of two reasons, and with the player gone there is no quiz
            // to complete.
            if (!player()) break;
            player()->getRunningQuiz()->onComplete();
        }
        app.waitUntil([] { return !player() && !stage::isInTransition(); });
        return played;
    }

    // Not owned here. It stays usable while the player runs on top of the screen, but not after
    // Back has closed it.
    KQTestingActivity* screen = nullptr;
};

TEST_F(ActivityBrowser, WalksFromGradeToSkillToUnitToItsActivities) {
    EXPECT_THAT(captions("panel_grade"),
                ElementsAre(" 1-L1 Pre-K", " 2-L2 Kindergarten", " 3-L3 Grade 1", " 4-L4 Grade 2"));
    // On opening, the first grade, skill and unit are chosen by themselves. No activity is, so
    // that panel still shows its placeholder.
    EXPECT_EQ(chosen("panel_grade"), "L1 Pre-K");
    EXPECT_EQ(chosen("panel_skill"), "S1-Numbers to 3");
    EXPECT_EQ(chosen("panel_unit"), "U1-Count to 3");
    EXPECT_EQ(chosen("panel_activity"), "activity");
    EXPECT_EQ(status(), "Get activities done.");
    const std::vector<std::string> countToThree = captions("panel_activity");
    ASSERT_FALSE(countToThree.empty());

    tapRow("panel_grade", 1);
    EXPECT_EQ(chosen("panel_grade"), "L2 Kindergarten");
    EXPECT_EQ(chosen("panel_skill"), "S1-Numbers to 5");
    const std::vector<std::string> skills = captions("panel_skill");
    ASSERT_GE(skills.size(), 2u);
    for (size_t index = 0; index < skills.size(); ++index) {
        // Row and skill number agree here, as in " 2-S2-", which would fail for a list sorted as
        // text once it reached ten skills.
        EXPECT_TRUE(skills[index].starts_with(fmt::format(" {0}-S{0}-", index + 1))) << skills[index];
    }
    EXPECT_TRUE(captions("panel_unit").front().starts_with(" 1-U1-"));
    EXPECT_EQ(" 1-" + chosen("panel_unit"), captions("panel_unit").front());
    EXPECT_NE(captions("panel_activity"), countToThree);

    tapRow("panel_skill", 1);
    EXPECT_EQ(chosen("panel_grade"), "L2 Kindergarten");
    EXPECT_EQ(chosen("panel_skill"), "S2-Numbers to 9");
    // Choosing a skill refills the panels below it and leaves its own list as it was.
    EXPECT_EQ(captions("panel_skill"), skills);
    const std::vector<std::string> firstUnit = captions("panel_activity");

    tapRow("panel_unit", 1);
    EXPECT_TRUE(chosen("panel_unit").starts_with("U2-"));
    EXPECT_EQ(chosen("panel_skill"), "S2-Numbers to 9");
    EXPECT_NE(captions("panel_activity"), firstUnit);
    ASSERT_FALSE(captions("panel_activity").empty());

    tapRow("panel_activity", 0);
    EXPECT_EQ(" 1-" + chosen("panel_activity"), captions("panel_activity").front());
    // Red marks a chosen activity; the next test relies on the same colour to see that a row has
    // been let go.
    EXPECT_EQ(row("panel_activity", 0)->getLabel()->getTextColor(), (Color{255, 0, 0, 255}));

    // Reloading starts over from the first grade, with nothing chosen.
    EXPECT_TRUE(app.tap("button_reload"));
    app.wait(1);
    EXPECT_EQ(chosen("panel_grade"), "L1 Pre-K");
    EXPECT_EQ(captions("panel_activity"), countToThree);
    EXPECT_EQ(captions("panel_grade").size(), 4u);
    EXPECT_THAT(selection(), IsEmpty());

    tap({"button_back"});
    EXPECT_FALSE(app.find<KQTestingActivity>());
}

TEST_F(ActivityBrowser, ChoosesActivitiesInTheOrderOfTheirFirstTapAndLetsThemGo) {
    // The ids are remembered here, and choosing the unit again then empties the selection for the
    // first case.
    const auto [p, q] = chooseTwo();
    tapRow("panel_unit", 0);
    struct Case {
        std::vector<int> taps;
        std::vector<int> chosen;
    };
    // A second tap lets an activity go and the others keep their order: taps 0, 1, 0 leave q
    // alone, while 1, 0 give q before p.
    const Case cases[] = {
        {{0, 0}, {}},
        {{0, 1, 0}, {q}},
        {{1, 0}, {q, p}},
    };
    for (const Case& each : cases) {
        for (const int index : each.taps) tapRow("panel_activity", index);
        EXPECT_THAT(selection(), ElementsAreArray(each.chosen));
        // Choosing the unit again brings a new list, and with it an empty selection.
        tapRow("panel_unit", 0);
        EXPECT_THAT(selection(), IsEmpty());
        EXPECT_NE(row("panel_activity", 0)->getLabel()->getTextColor(), (Color{255, 0, 0, 255}));
    }

    // A row beyond the current list chooses nothing.
    const int count = list("panel_activity")->getItemCount();
    // Rows count from 0, so count is the first index past the end.
    screen->onSelected(count, KQTestingCell::kSelectable, true);
    screen->onSelected(99, 0, false);
    EXPECT_THAT(selection(), IsEmpty());
    EXPECT_EQ(chosen("panel_grade"), "L1 Pre-K");

    // Start with nothing chosen does nothing.
    EXPECT_TRUE(app.tap("button_start"));
    app.wait(1);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_FALSE(player());
    EXPECT_EQ(status(), "Get activities done.");
}

TEST_F(ActivityBrowser, StartPlaysEachChosenActivityRepeatedAndPlaysThemAgainOnReturn) {
    const auto [p, q] = chooseTwo();
    setPlaysToOne();

    // Empties the log, so that the text found in it afterwards comes from this run.
    KQAutoTestManager::getInstance()->clear();
    EXPECT_TRUE(app.tap("button_start"));
    // One play of each would be too few: the player plays each of them twice.
    EXPECT_THAT(playThrough(), ElementsAre(p, p, q, q));
    EXPECT_EQ(KQAutoTestManager::getInstance()->getTestMode(), AutotestMode::PLAY_ACTIVITY);
    EXPECT_THAT(KQAutoTestManager::getInstance()->getLog(), testing::HasSubstr("PLAY ACTIVITY"));

    EXPECT_EQ(status(), "Chọn activities...");
    // The choice and the number of plays survive the trip to the player, which lets the second
    // Start below work without another tap.
    EXPECT_THAT(selection(), ElementsAre(p, q));
    EXPECT_EQ(screen->getRepeatCount(), 1);
    EXPECT_EQ(chosen("panel_unit"), "U1-Count to 3");

    EXPECT_TRUE(app.tap("button_start"));
    EXPECT_THAT(playThrough(), ElementsAre(p, p, q, q));
    EXPECT_EQ(status(), "Chọn activities...");
}

TEST_F(ActivityBrowser, StartIsIgnoredWhileTheChosenActivitiesAreBeingPrepared) {
    const auto [p, q] = chooseTwo();
    setPlaysToOne();

    // Called directly instead of tapped, so that no step passes before the busy flag and the
    // status are read.
    screen->onStart();
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(status(), "Starting dowload...");
    // Letting one go now changes what the next Start would play, but this one is under way.
    screen->onSelected(1, KQTestingCell::kSelectable, false);
    screen->onStart();
    EXPECT_TRUE(screen->isBusy());
    EXPECT_THAT(playThrough(), ElementsAre(p, p, q, q));
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(ActivityBrowser, AnActivityThatCannotBeUnpackedLeavesStartFreeToTryAgain) {
    tapRow("panel_activity", 0);
    ASSERT_EQ(selection().size(), 1u);
    const int p = selection().front();
    setPlaysToOne();
    // A file where the folder of unpacked activities should be. One in the place of the activity's own folder would
    // simply be replaced.
    std::string folder = kq::paths::extracted();
    // Drops the last character, so that the path can name a plain file in place of the folder.
    folder.pop_back();
    files::remove(folder);
    ASSERT_TRUE(files::write(folder, "in the way"));

    EXPECT_TRUE(app.tap("button_start"));
    app.wait(1);
    EXPECT_FALSE(player());
    // A failed run has to clear the busy flag, otherwise the onStart below would be ignored.
    EXPECT_FALSE(screen->isBusy());

    files::remove(folder);
    screen->onStart();
    // One activity set to one play is played three times, whereas two activities are played twice
    // each. The choice made before the failure is still in place.
    EXPECT_THAT(playThrough(), ElementsAre(p, p, p));
}

}  // namespace
