#include <gmock/gmock.h>

#include "analytics/KQAutoTestManager.h"
#include "devtools/KQTestingAuto.h"
#include "devtools/ZipUtils.h"
#include "lesson/KQGameScene.h"
#include "tests/devtools/DevtoolsFixture.h"
#include "tests/devtools/ServerTree.h"

using namespace engine;
using namespace tw::network::api;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class AutoTester : public DevtoolsFixture {
protected:
    AutoTester() : tree(ServerTree::fetch(app)) {}

    void open() {
        below = stage::running();
        push(KQTestingAuto::createScene());
        tester = stage::running()->find<KQTestingAuto>("testing_auto_view");
        ASSERT_TRUE(tester);
    }
    static KQGameScene* player() { return KQGameScene::of(stage::running()); }
    /// Puts a folder where the activity's archive would be saved, so that its download fails.
    static void block(const Activity& activity) {
        const std::string path = tw::ZipUtils::getArchivePath(activity.id);
        ASSERT_TRUE(files::createFolders(path + "/") && files::write(path + "/in the way", "x"));
    }
    /// Waits for the lesson player, and gives the activity of each entry that it plays by itself to the end.
    std::vector<int> awaitPlayer(float seconds = 60) {
        if (!app.waitUntil([] { return player() != nullptr; }, seconds)) return {};
        pushedAt = stage::time();
        auto played = std::make_shared<std::vector<int>>();
        player()->setEntryObserver([played](const kq::db::RunActivity& entry, KQGameScene::Outcome outcome) {
            if (outcome == KQGameScene::Outcome::Finished) played->push_back(entry.getActivity().activity_id);
        });
        EXPECT_TRUE(app.waitUntil([] { return !player(); }, 600));
        returnedAt = stage::time();
        app.waitUntil([] { return !stage::isInTransition(); });
        return *played;
    }
    /// The log's text after its last run header.
    static std::string lastRun() {
        const std::string log = KQAutoTestManager::getInstance()->getLog();
        return log.substr(log.rfind("Start save log:"));
    }

    ServerTree tree;
    Scene* below = nullptr;
    /// When the lesson player was last pushed, and when it last left.
    double pushedAt = 0, returnedAt = 0;
    KQTestingAuto* tester = nullptr;
};

TEST_F(AutoTester, TheWalkPlaysEachActivityThreeTimesByItselfAndGoesOn2sAfterEachReturnUntilStopped) {
    const std::vector<Activity>& unit = tree.activities.at(0);
    ASSERT_GE(unit.size(), 3u);
    block(unit[0]);
    open();
    tap({"button_curriculum"});

    // The first download fails, and the second activity follows at once.
    const int second = unit[1].id;
    EXPECT_THAT(awaitPlayer(), ElementsAre(second, second, second));
    EXPECT_THAT(lastRun(), HasSubstr("mode TEST CURRICULUM"));
    EXPECT_THAT(lastRun(), HasSubstr("#000001 ** "));

    const double returned = returnedAt;
    const int third = unit[2].id;
    EXPECT_THAT(awaitPlayer(), ElementsAre(third, third, third));
    EXPECT_NEAR(pushedAt - returned, KQTestingAuto::kPause, 0.2);

    tap({"button_stop"});
    app.wait(2 * KQTestingAuto::kPause);
    EXPECT_FALSE(player());
    EXPECT_FALSE(tester->isRunning());
}

TEST_F(AutoTester, TheWalkGoesOnAtOnceAfterAFailedDownloadThroughEveryUnitAndEnds2sAfterTheLastReturn) {
    const std::vector<Activity> every = tree.all();
    ASSERT_GT(tree.units.size(), 2u);
    // A quiz that the walk meets once, as lessons share activities.
    const auto quiz = std::ranges::find_if(every.rbegin(), every.rend(), [&](const Activity& activity) {
        return devtools::gameName(tree.games, activity.game_id).ends_with("Quiz") &&
               std::ranges::count(every, activity.id, &Activity::id) == 1;
    });
    ASSERT_NE(quiz, every.rend());
    for (const Activity& activity : every) {
        if (activity.id != quiz->id) block(activity);
    }
    open();
    tap({"button_curriculum"});

    // Every download but one fails, and the walk hurries on past them to the end.
    const int last = quiz->id;
    EXPECT_THAT(awaitPlayer(600), ElementsAre(last, last, last)) << stage::time();
    EXPECT_TRUE(tester->isRunning());
    app.wait(KQTestingAuto::kPause + 0.5f);
    EXPECT_FALSE(tester->isRunning());
    EXPECT_FALSE(player());
}

TEST_F(AutoTester, ALessonRunWritesOnlyItsHeaderAndPlaysNothing) {
    open();
    tap({"button_lesson"});
    tester->playLesson();
    app.wait(3 * KQTestingAuto::kPause);
    EXPECT_FALSE(player());
    EXPECT_EQ(lastRun().find('\n'), lastRun().size() - 1) << lastRun();
    EXPECT_THAT(lastRun(), HasSubstr("mode TEST LESSON"));
}

TEST_F(AutoTester, AWalkThatIsLeftPlaysNothingOverTheScreenBelow) {
    open();
    // Gone before the first reply, where Back would take a few steps of its own.
    ASSERT_TRUE(app.tap("button_curriculum"));
    Scene* next = make<Scene>();
    stage::replaceAll(next);
    app.wait(3 * KQTestingAuto::kPause);
    EXPECT_EQ(stage::running(), next);
    EXPECT_EQ(stage::depth(), 1);
}

TEST_F(AutoTester, StoppingTheTestingEndsTheWalk) {
    open();
    tap({"button_curriculum"});
    EXPECT_TRUE(tester->isRunning());
    tester->stopTesting();
    EXPECT_FALSE(tester->isRunning());
    // The activity that was on its way still plays, and nothing follows it.
    awaitPlayer();
    app.wait(2 * KQTestingAuto::kPause);
    EXPECT_FALSE(player());
}

}  // namespace
