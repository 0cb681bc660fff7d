/*
 * Plays the lesson "Count to 3" in the app and checks what it leaves behind: stored progress,
 * events, popups, files and nodes. The fixture reads a lesson record and a quiz entry from the
 * course; start() turns a short plan into copies of that entry, pushes a scene with them and steps
 * once, and the helpers then finish quizzes or press buttons. Other tests build a scene by hand to
 * mix in games, or drive a LessonPreparer with a small observer. The tests move the app's time by
 * stepping or waiting, so a wait stands between a cause and its check.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "core/TWDefault.h"
#include "core/kqhelper/Zip.h"
#include "core/media/GAFAnimation.h"
#include "core/popups/KQAlert.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "engine/widgets/Text.h"
#include "games/factory/GameFactory.h"
#include "games/framework/TWGameBase.h"
#include "lesson/KQGameScene.h"
#include "lesson/KQInactiveNotice.h"
#include "lesson/KQIngameOnboard.h"
#include "lesson/KQLearnPopup.h"
#include "lesson/LessonEndTransitions.h"
#include "lesson/LessonPreparer.h"
#include "lesson/LessonRecord.h"
#include "lesson/intro/IntroQuizBase.h"
#include "platform/KQQRScanHelper.h"
#include "tests/core/StoredZip.h"
#include "tests/data/FullDisk.h"
#include "tools/play/Course.h"

using namespace engine;
using kq::LessonStatus;
using testing::ElementsAre;

namespace {

/// The real app, with the lesson "Count to 3".
class Lesson : public testing::Test {
protected:
    Lesson() {
        app.skipFirstRun();
        setOnboarding(false);
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            const auto each = kq::Curriculum::getInstance()->getLessonById(entry.activity.getActivity().lesson_id);
            // Entries of part 0 are passed over. The loop has no break, so record and plain come
            // from the last entries that match, and record is set by any of the lesson's entries
            // while plain needs a quiz of the right type.
            if (each.name != "Count to 3" || entry.activity.getActivity().part == 0) continue;
            record = each;
            if (entry.type() == "CountAndAnswerQuiz") plain = entry;
        }
        // The event carries a lesson's id. The ids are kept in order, so a test can tell a missing
        // event from one that was sent twice.
        events::on(listener, lesson::moveNextEvent, [this](const Value& id) { movedOn.push_back(id.asInt()); });
    }
    // Runs after each test of the fixture, which therefore also fails if something was listed as
    // missing while it ran, even when its own checks passed.
    void TearDown() override { EXPECT_THAT(missing::list(), testing::IsEmpty()); }

    // Writes both keys at once. The constructor turns them off, so a notice does not come up over
    // a test that is about something else.
    static void setOnboarding(bool due) {
        for (const char* key : {"key.ingame.onboard.speaker", "key.ingame.onboard.menu"}) {
            TWDefault::getInstance()->setBoolForKey(key, due);
        }
    }
    // Read from the profile at each call, so it shows what has been stored and not what the
    // running scene counts for itself.
    LessonStatus status() const { return kq::Profile::getInstance()->getStatusOfLesson(record.lesson_id); }
    // Null stands for "another scene is running", which quiz() and awaitMap() both rely on.
    static KQGameScene* player() { return KQGameScene::of(stage::running()); }
    static Math_Quiz* quiz() { return player() ? player()->getRunningQuiz() : nullptr; }
    // Waits for the playing state, not just for a quiz to exist, since a quiz may be made before
    // it can be played.
    bool awaitQuiz() {
        return app.waitUntil([] { return quiz() && quiz()->getState() == Math_Quiz::State::playing; });
    }
    // Both conditions are needed: the lesson's scene may no longer be the running one while the
    // transition to the next is still under way.
    bool awaitMap() {
        return app.waitUntil([] { return !player() && !stage::isInTransition(); });
    }
    // Waits 2.5 s before the tap, so that a popup or menu has time to come in. A test that
    // measures time must therefore count from the tap, which is the last thing done here. A failed
    // tap prints what is on the stage.
    void press(const char* button) {
        app.wait(2.5f);
        EXPECT_TRUE(app.tap(button)) << button << "\n" << app.describe();
    }
    // Relies on onComplete() taking the quiz out of the playing state; otherwise the next round
    // would complete the same quiz again. A failed ASSERT leaves only this function, and the test
    // goes on with its next line.
    void finishQuizzes(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(awaitQuiz());
            quiz()->onComplete();
        }
    }
    void leaveByMenu() {
        ASSERT_TRUE(awaitQuiz());
        press("button_menu");
        press("button_close");
        ASSERT_TRUE(awaitMap());
    }

    /// Plays the lesson with one entry for each letter: "q" is a quiz and "x" cannot be played. "|" ends a part.
    void start(std::string_view plan) {
        KQGameScene::Activities entries;
        // One row is changed and copied for each letter. For "q|q" the first entry gets part 1,
        // the bar raises the part to 2, and the second entry gets part 2. The order rises at the
        // bar too, which leaves a gap but keeps the entries ascending.
        kq::db::Activity row = plain.activity.getActivity();
        row.part = row.quantity = 1;
        row.status = 0;
        for (const char letter : plan) {
            row.part += letter == '|';
            ++row.order_by;
            if (letter != '|') entries.emplace_back(row);
            // Differs from the type of the plain entry in nothing but its capitals, which is
            // enough for the entry not to be playable.
            if (letter == 'x') entries.back().setClassName("countandanswerquiz");
        }
        play::installFiles(plain);
        // The progress stored so far goes into the record that the scene gets. Without this a
        // second start in the same test would not resume where the first one stopped.
        record.learned_step = status().learned_step;
        record.learned_coin = status().learned_coin;
        stage::push(KQGameScene::createScene(entries, record, true));
        // One step lets the pushed scene become the running one, since callers use player() right
        // after start().
        app.step();
    }

    // Declared first, so it is built before the members that depend on the app and destroyed after
    // them, the listener included.
    play::Session app;
    // The quiz entry that start() copies and that the tests with games mix in.
    play::CourseEntry plain;
    kq::db::Lesson record;
    Owner listener;
    std::vector<int> movedOn;
};

TEST_F(Lesson, TheDevelopersFormShowsItsViewAtNineTenthsOfTheScreen) {
    // Given a number in place of a lesson record, createScene makes the smaller form; given the
    // record, it fills the screen.
    EXPECT_EQ(KQGameScene::of(KQGameScene::createScene({plain.activity}, 1, false))->getContentSize(),
              visibleSize() * 0.9f);
    EXPECT_EQ(KQGameScene::of(KQGameScene::createScene({plain.activity}, record, false))->getContentSize(),
              visibleSize());
}

TEST_F(Lesson, AFinishedLessonFliesItsDiamondIntoTheMapAndTidiesUp) {
    // Takes the place of the lesson's item on the map: it bears the name made from the record, and
    // the diamond is looked for beneath it.
    Node* item = app.show(make<Node>());
    item->setName(lesson::itemName(record));
    start("qq|q|q");
    finishQuizzes(4);
    ASSERT_TRUE(awaitMap());
    // The map is already there at this point; the extra second is for the diamond to arrive and
    // the files to be cleared away.
    app.wait(1);
    // Four quizzes done give 4 steps, and the three parts of "qq|q|q" give 3 coins.
    EXPECT_EQ(status(), (LessonStatus{4, 3}));
    EXPECT_NE(item->find("diamond"), nullptr);
    EXPECT_THAT(movedOn, ElementsAre(record.lesson_id));
    EXPECT_FALSE(files::isFolder(kq::paths::extracted()));
}

TEST_F(Lesson, ProgressThatFindsNoRoomIsNotShownAsPassedUntilTheGrownUpHasItStored) {
    // Without the watch on writes, setting isFull would have no effect and the test would prove
    // nothing.
    ASSERT_TRUE(fulldisk::isWatching);
    Node* item = app.show(make<Node>());
    item->setName(lesson::itemName(record));
    // Set before the lesson starts, so that none of its steps can be stored along the way.
    fulldisk::isFull = true;
    start("qq|q|q");
    finishQuizzes(4);
    ASSERT_TRUE(awaitMap());
    app.wait(1);
    EXPECT_EQ(status(), LessonStatus{});
    EXPECT_EQ(item->find("diamond"), nullptr);
    EXPECT_THAT(movedOn, testing::IsEmpty());
    // Gives a fixed text when there is no popup, so that a failed check prints a reason in place
    // of reaching through null.
    const auto popupText = [] {
        Node* popup = stage::running()->find(lesson::unsavedPopupName);
        return popup ? std::string(popup->need<Text>("message")->getText()) : std::string("no popup");
    };
    EXPECT_THAT(popupText(), testing::HasSubstr("no room")) << popupText();
    EXPECT_THAT(popupText(), testing::HasSubstr("at least 1 MB"));

    // The disk is still full at this tap: the popup must stay or come back with the same text, and
    // no event may go out. Once there is room, the same button stores the progress and sends the
    // event a single time.
    press("button_ok");
    app.wait(1);
    EXPECT_THAT(popupText(), testing::HasSubstr("no room"));
    EXPECT_THAT(movedOn, testing::IsEmpty());
    fulldisk::isFull = false;
    press("button_ok");
    app.wait(1);
    EXPECT_EQ(status(), (LessonStatus{4, 3}));
    // The seed of a run that is finished and stored is back at 0, so the next run is not bound to
    // the old order.
    EXPECT_EQ(lesson::seedOfRun(record.lesson_id), 0U);
    EXPECT_THAT(movedOn, ElementsAre(record.lesson_id));
    EXPECT_EQ(popupText(), "no popup");
}

TEST_F(Lesson, ALessonLeftMidwayResumesInTheSameOrder) {
    start("q|q|qq");
    // Taken while the lesson runs, to be compared with the seed after the second start; the same
    // seed stands for the same order.
    const auto seed = lesson::seedOfRun(record.lesson_id);
    finishQuizzes(2);
    leaveByMenu();
    app.wait(1);
    // The first two parts hold one quiz each, so 2 steps are worth 2 coins. Step 2 is also where
    // the third part begins, so the second start resumes there without going back.
    EXPECT_EQ(status(), (LessonStatus{2, 2}));
    EXPECT_THAT(movedOn, ElementsAre(record.lesson_id));

    start("q|q|qq");
    EXPECT_EQ(player()->getLesson().learned_step, 2);
    EXPECT_EQ(lesson::seedOfRun(record.lesson_id), seed);
}

TEST_F(Lesson, ALessonClosedFromItsMenuLeavesHalfASecondLater) {
    start("q|q|q");
    ASSERT_TRUE(awaitQuiz());
    press("button_menu");
    press("button_close");
    // The tap on the close button was the last thing done, so 0.4 s and then 0.6 s are counted
    // from it, on either side of the half second.
    app.wait(0.4f);
    EXPECT_TRUE(player() && !stage::isInTransition());
    app.wait(0.2f);
    // By now the scene may be in its transition or gone already; either counts as leaving.
    EXPECT_TRUE(!player() || stage::isInTransition());
    ASSERT_TRUE(awaitMap());
}

TEST_F(Lesson, AReplayThatIsLeftEarlyKeepsTheDiamondAndItsOwnPlace) {
    // Three coins for a lesson of three parts mark it as finished, so the next start is a replay
    // that begins at step 0.
    kq::Profile::getInstance()->updateLearnedLesson(record, 2, 3);
    start("q|q|q");
    EXPECT_EQ(player()->getLesson().learned_step, 0);
    finishQuizzes(1);
    leaveByMenu();
    // The step is that of the replay, but the coins stay at 3, where a first run would have 1
    // after one quiz. The next start then resumes the replay at step 1.
    EXPECT_EQ(status(), (LessonStatus{1, 3}));
    start("q|q|q");
    EXPECT_EQ(player()->getLesson().learned_step, 1);
}

TEST_F(Lesson, EntriesThatCannotBePlayedArePassedOver) {
    start("x|xq|x");
    // There is one quiz to finish, but the status ends at 4 steps and 3 coins: the three entries
    // passed over count as done.
    finishQuizzes(1);
    ASSERT_TRUE(awaitMap());
    EXPECT_EQ(status(), (LessonStatus{4, 3}));
}

TEST_F(Lesson, GamesComeAndGoBetweenQuizzesAndADamagedOneIsPassedOver) {
    const auto course = play::readCourse(app);
    // The result is dereferenced unchecked, so the course must hold at least one game.
    const play::CourseEntry game = *std::ranges::find_if(course, &play::CourseEntry::isGame);
    const std::string archive = kq::paths::gameArchive(game.activity.getActivity().game_id);
    play::installFiles(game);
    play::installFiles(plain);
    // Game, quiz, game, game, quiz. The first game is finished, the second is left, the third
    // meets the damaged archive, and the quizzes are finished, which gives the five outcomes
    // checked at the end in this order.
    stage::push(
        KQGameScene::createScene({game.activity, plain.activity, game.activity, game.activity, plain.activity}));
    app.step();
    using enum KQGameScene::Outcome;
    std::vector<KQGameScene::Outcome> outcomes;
    player()->setEntryObserver([&](const auto&, auto outcome) { outcomes.push_back(outcome); });

    // The animation alone is that of a game's end while a game is on, and else that of a game's coming.
    const auto animationAlone = [] {
        // Sets off the transition by hand, then looks for its animation among the player's
        // children by its depth, just under the top. The anchor point is what tells the two
        // animations apart.
        player()->onTransitionGame();
        for (const auto& child : player()->getChildren()) {
            const auto* animation = dynamic_cast<const GAFAnimation*>(child.get());
            if (animation && animation->getZ() == topZ - 1) return animation->getAnimationObject()->getAnchorPoint();
        }
        // Records the failure without leaving the test, as a lambda that returns a value cannot
        // use ASSERT.
        ADD_FAILURE() << "no animation";
        return Vec2();
    };
    for (const bool finished : {true, false}) {
        ASSERT_TRUE(app.waitUntil([] { return player()->getRunningGame() != nullptr; }));
        if (finished) {
            EXPECT_FALSE(animationAlone() == Vec2(0.15f, 0.2f));
        }
        player()->getRunningGame()->onClosedGame(finished);
        if (finished) {
            ASSERT_TRUE(awaitQuiz());
            EXPECT_EQ(animationAlone(), Vec2(0.15f, 0.2f));
        }
        if (!finished) {
            // Damaged under the lesson, it is found so when it is unpacked again, and the games after it are passed
            // over.
            files::write(archive, "no archive");
            EXPECT_FALSE(commongames::unpackGame(game.activity.getActivity().game_id));
        }
        // Each round ends with a quiz. In the second round it is the last entry, reached after the
        // third game has been refused.
        finishQuizzes(1);
    }
    ASSERT_TRUE(awaitMap());
    EXPECT_THAT(outcomes, ElementsAre(Finished, Finished, Skipped, Refused, Finished));
    // The damaged archive is gone by the end, so it cannot be met again by a later lesson.
    EXPECT_FALSE(files::exists(archive));
}

/// A quiz that was made ahead is put on the screen 1.5 s after a game, from the moment that the lesson goes on to it.
TEST_F(Lesson, AQuizMadeAheadComesOneAndAHalfSecondsAfterAGame) {
    const auto course = play::readCourse(app);
    const play::CourseEntry game = *std::ranges::find_if(course, &play::CourseEntry::isGame);
    play::installFiles(game);
    play::installFiles(plain);
    stage::push(KQGameScene::createScene({game.activity, plain.activity}));
    app.step();
    // Works in two stages: it waits until the lesson holds another quiz than before, then counts
    // the steps until that quiz has a parent, which means it is on the screen.
    const auto secondsUntilShown = [&] {
        const Math_Quiz* before = quiz();
        EXPECT_TRUE(app.waitUntil([&] { return quiz() && quiz() != before; }));
        int steps = 0;
        // The comma expression adds a step and yields false, so the wait goes on. With steps of
        // 1/60 s, for example, 90 of them would come to 1.5 s.
        EXPECT_TRUE(app.waitUntil([&] { return quiz()->getParent() || (++steps, false); }));
        return static_cast<float>(steps) * stepSeconds;
    };
    ASSERT_TRUE(app.waitUntil([] { return player()->getRunningGame() != nullptr; }));
    player()->getRunningGame()->onClosedGame(false);
    EXPECT_NEAR(secondsUntilShown(), 1.5f, 0.05f);
}

/// Hears whether a preparation's unpacking has ended.
struct Unpacking final : kq::utils::LessonPrepareObserver {
    void onGotActivitiesOfLessons(const kq::db::Lesson&) override {}
    void onLessonDownloadProgress(const kq::db::Lesson&, float) override {}
    void onLessonPrepared(const kq::db::Lesson&) override {}
    void onLessonPrepareFailed(const kq::db::Lesson&, const std::string&) override {}
    // Both endings set "ended", so a loop that waits for it also stops on a failure; "unpacked"
    // tells which ending it was.
    void onLessonExtracted(const kq::db::Lesson&) override { ended = unpacked = true; }
    void onLessonExtractFailed(const kq::db::Lesson&) override { ended = true; }

    bool ended = false;
    bool unpacked = false;
};

TEST_F(Lesson, ALargeGameArchiveIsUnpackedWhileTheStageKeepsStepping) {
    const auto course = play::readCourse(app);
    const play::CourseEntry game = *std::ranges::find_if(course, &play::CourseEntry::isGame);
    const kq::db::Activity& row = game.activity.getActivity();
    // Keeps the file name of the address and looks for it among the archives packed beside the
    // program, so nothing has to be downloaded.
    const auto packed = [](const std::string& url) {
        return files::programFolder() + "content/archives/" + std::filesystem::path(url).filename().string();
    };
    for (const kq::db::Activity& each : {row, game.activity.getTutorial()}) {
        // An id of 0 means that the activity has no tutorial.
        if (each.activity_id == 0) continue;
        files::createFolders(kq::paths::archives());
        std::filesystem::copy_file(packed(each.url), kq::paths::activityArchive(each.url),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The game's own files, and as many small ones beside them as an archive may hold.
    const TemporaryFolder folder;
    // The slash at the end is needed, as paths are joined to folders by plain concatenation.
    const std::string gameFiles = folder.path() + "game/";
    ASSERT_TRUE(
        kqhelper::utils::unzip(packed(kq::Curriculum::getInstance()->getGameOfActivity(row).resource), gameFiles));
    ZipEntries entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameFiles)) {
        if (!entry.is_regular_file()) continue;
        // Stored under its path relative to the game's folder, so that the new archive unpacks to
        // the same layout as the old one.
        entries.emplace_back(std::filesystem::relative(entry.path(), gameFiles), *files::read(entry.path().string()));
    }
    // Fills up to 4,900 entries in all: with 300 files of its own, a game would get 4,600 small
    // ones, numbered 300 to 4899. The number keeps their names apart.
    for (int extra = static_cast<int>(entries.size()); extra < 4'900; ++extra) {
        entries.emplace_back(fmt::format("extra/{}.txt", extra), "small");
    }
    files::createFolders(kq::paths::archives());
    writeStoredZip(kq::paths::gameArchive(row.game_id), entries);
    // Files left from an earlier unpacking are removed, so that the game made below can come only
    // from this archive.
    files::remove(commongames::gameFolder(row.game_id));

    // The clock goes on while the worker unpacks, as the app's own loop does.
    app.setPatience(std::chrono::milliseconds(1));
    Unpacking observer;
    kq::utils::LessonPreparer preparer({row}, true, observer);
    preparer.extract();
    std::chrono::nanoseconds longest{};
    int steps = 0;
    const auto start = std::chrono::steady_clock::now();
    // Limited by the real clock, since the worker takes real time however far the steps move the
    // app's clock.
    while (!observer.ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        app.step();
        // Keeps the worst single step, as one long stall would be lost in an average.
        longest = std::max(longest, app.lastStepCost().wall);
        ++steps;
    }
    ASSERT_TRUE(observer.unpacked);
    // More than one step means that the stage kept going before the unpacking ended.
    EXPECT_GT(steps, 1);

    // The game is made in a step of its own, from what lies unpacked.
    const auto before = std::chrono::steady_clock::now();
    TWGameBase* made = commongames::createGame(game.activity);
    // Held to the same limit as the steps. The type is named because the steady clock's own
    // duration need not be nanoseconds.
    longest = std::max<std::chrono::nanoseconds>(longest, std::chrono::steady_clock::now() - before);
    ASSERT_TRUE(made);
    made->onClosedGame(false);
    EXPECT_LT(longest, std::chrono::milliseconds(100)) << steps << " steps";
}

/// How far a download has come, and how it ended.
struct Downloading final : kq::utils::LessonPrepareObserver {
    void onGotActivitiesOfLessons(const kq::db::Lesson&) override {}
    void onLessonDownloadProgress(const kq::db::Lesson&, float percent) override { heard.push_back(percent); }
    // As with unpacking, either ending sets "ended", and "prepared" marks success.
    void onLessonPrepared(const kq::db::Lesson&) override { ended = prepared = true; }
    void onLessonPrepareFailed(const kq::db::Lesson&, const std::string&) override { ended = true; }
    void onLessonExtracted(const kq::db::Lesson&) override {}
    void onLessonExtractFailed(const kq::db::Lesson&) override {}

    std::vector<float> heard;
    bool ended = false;
    bool prepared = false;
};

TEST_F(Lesson, AGameArchiveThatTwoActivitiesNeedIsFetchedOnceAndTheLessonIsPreparedWhenItHasCome) {
    const auto course = play::readCourse(app);
    const kq::db::Activity game = std::ranges::find_if(course, &play::CourseEntry::isGame)->activity.getActivity();
    kq::db::Activity another = plain.activity.getActivity();
    // Shares the game but keeps its own address, so three archives are needed in all: one for each
    // activity and one for the game.
    another.game_id = game.game_id;
    // With the archives gone from the disk, the preparer has to fetch them before it can report
    // the lesson as prepared.
    for (const kq::db::Activity& row : {game, another}) files::remove(kq::paths::activityArchive(row.url));
    files::remove(kq::paths::gameArchive(game.game_id));

    Downloading observer;
    kq::utils::LessonPreparer preparer({game, another}, true, observer);
    preparer.startDownload();
    ASSERT_TRUE(app.waitUntil([&] { return observer.ended; }, 60));
    EXPECT_TRUE(observer.prepared);
    EXPECT_TRUE(files::exists(kq::paths::gameArchive(game.game_id)));
    // Progress may repeat a value but not fall back, and it stays within 100 although two
    // activities lean on one archive.
    EXPECT_TRUE(std::ranges::is_sorted(observer.heard));
    EXPECT_THAT(observer.heard, testing::Each(testing::Le(100)));
}

TEST_F(Lesson, WithNothingToPlayItSaysSoAndAwardsNothing) {
    // Three entries that cannot be played, and then no entries at all. Here nothing was played, so
    // the entries passed over earn no steps, unlike those beside a quiz that was finished.
    for (const char* plan : {"x|x|x", ""}) {
        start(plan);
        press("button_ok");
        ASSERT_TRUE(awaitMap()) << plan;
        EXPECT_EQ(status(), LessonStatus{});
    }
    EXPECT_THAT(movedOn, testing::IsEmpty());
}

TEST_F(Lesson, EachControlIsExplainedOnceAndTheMenuHidesItself) {
    setOnboarding(true);
    start("q|q|q");
    // Waits for a notice, taps beside the controls and checks that the notice has gone. It is used
    // twice: once after the start and once after the menu has been opened.
    const auto dismiss = [this] {
        ASSERT_TRUE(app.waitUntil([this] { return app.find<KQIngameOnboard>() != nullptr; }));
        app.wait(1.1f);
        app.tap(Vec2{20, 300});
        app.wait(1);
        EXPECT_EQ(app.find<KQIngameOnboard>(), nullptr);
    };
    dismiss();
    press("button_menu");
    dismiss();
    EXPECT_FALSE(quiz()->isControlEnabled());
    // Left untouched, the menu closes itself within this time and gives the quiz its controls
    // back.
    app.wait(17);
    EXPECT_EQ(app.find("button_close"), nullptr);
    EXPECT_TRUE(quiz()->isControlEnabled());
    EXPECT_FALSE(KQIngameOnboard::isDue(KQIngameOnboard::Type::Speaker) ||
                 KQIngameOnboard::isDue(KQIngameOnboard::Type::Menu));
}

TEST_F(Lesson, AQuizThatEndsUnderTheMenuWaitsForIt) {
    start("q|q|q");
    ASSERT_TRUE(awaitQuiz());
    press("button_menu");
    quiz()->onComplete();
    // Shorter than the 17 s after which the test above finds the menu gone by itself, so the menu
    // is still open when the status is checked.
    app.wait(10);
    EXPECT_EQ(status(), LessonStatus{});
    // A tap beside the menu closes it. Only then does the finished quiz count, with 1 step and 1
    // coin, and the next one come.
    app.tap(Vec2{20, 300});
    ASSERT_TRUE(awaitQuiz());
    EXPECT_EQ(status(), (LessonStatus{1, 1}));
}

TEST_F(Lesson, AnIdleChildAndAReceivedLinkPauseTheQuiz) {
    start("q|q|q");
    // The wait gets a higher limit than usual, as the notice comes only after a long time without
    // a touch.
    ASSERT_TRUE(app.waitUntil([this] { return app.find<KQInactiveNotice>() != nullptr; }, 200));
    EXPECT_FALSE(quiz()->isControlEnabled());
    press("button_continue");
    EXPECT_TRUE(quiz()->isControlEnabled());

    KQQRScanHelper::getInstance()->reportReadLink("https://example.org/a");
    app.wait(1);
    ASSERT_TRUE(app.find<KQAlert>());
    EXPECT_EQ(app.find<KQAlert>()->need<Text>("message")->getText(), "Do you want to open the new lesson?");
    // Declining the link closes the alert and lets the same quiz go on.
    press("Button_15_0");
    EXPECT_TRUE(quiz()->isControlEnabled());
    app.wait(1);
    // Changed while the lesson runs, so the second alert must take its texts from the language of
    // the moment and not from that of the first alert.
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    KQQRScanHelper::getInstance()->reportReadLink("https://example.org/b");
    app.wait(1);
    ASSERT_TRUE(app.find<KQAlert>());
    EXPECT_EQ(app.find<KQAlert>()->need<Text>("title")->getText(), "Quét mã QR thành công");
    EXPECT_EQ(app.find<KQAlert>()->need<Text>("message")->getText(), "Bạn có muốn mở bài mới không?");
    press("button_ok");
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
    ASSERT_TRUE(awaitMap());
    // Accepting leaves the lesson but keeps the link, so that it can still be read once the map is
    // there.
    EXPECT_EQ(KQQRScanHelper::getInstance()->getReadedDeepLink(), "https://example.org/b");
}

TEST_F(Lesson, ThePopupSpeaksTheChosenLanguageAndRecoversFromADamagedArchive) {
    namespace language = kqhelper::language;
    language::setDisplayLangId(language::Vietnamese);
    auto* popup = KQLearnPopup::createView(record, true);
    app.show(popup);
    EXPECT_EQ(popup->need<Text>("lb.lesson.download")->getText(), "Tải về");
    EXPECT_EQ(popup->need<Text>("lesson.title")->getText(), "Bài " + std::to_string(record.weight));
    EXPECT_EQ(popup->need<Text>("lesson_name")->getText(), "Đếm đến 3");
    press("button_download");
    // The download button fades away as it is tapped, and back when the grown-up declines.
    Node* download = popup->need("button_download");
    app.wait(0.125f);
    // Half of 255 after 0.125 s means a fade of a quarter of a second. The margin of 40 is worth
    // about 0.04 s of it. After 0.2 s more the fade is over and the button is hidden.
    EXPECT_NEAR(download->getOpacity(), 128, 40);
    app.wait(0.2f);
    EXPECT_FALSE(download->isVisible());
    press("Button_15_0");
    app.wait(0.125f);
    EXPECT_TRUE(download->isVisible());
    EXPECT_NEAR(download->getOpacity(), 128, 40);
    press("button_download");
    press("button_ok");

    app.wait(1);
    // With the archives fetched, the label changes from downloading to learning.
    EXPECT_EQ(popup->need<Text>("percent_download")->getText(), "Học");
    const std::string archive = kq::paths::activityArchive(plain.activity.getActivity().url);
    // Replaces a fetched archive with text that is no zip. Trying to learn then fails with a
    // message, and the archive is removed, so the popup can fetch it again below.
    files::write(archive, "no archive");
    press("button_learn");
    press("button_ok");
    EXPECT_FALSE(files::exists(archive));

    press("button_download");
    press("button_ok");
    press("button_learn");
    ASSERT_TRUE(awaitQuiz());
    // Neither the failure nor the start of the lesson may change the language that was chosen.
    EXPECT_EQ(language::getDisplayLangId(), language::Vietnamese);
}

TEST_F(Lesson, AnIntroInVietnameseNamesItsIdeaWithACapitalAndSendsTheChildToPractise) {
    namespace language = kqhelper::language;
    language::setDisplayLangId(language::Vietnamese);
    app.show(KQLearnPopup::createView(record, true));
    // The order is that of a first visit: fetch the lesson, agree to it, then begin. Each press
    // waits before its tap, which also gives the download its time.
    for (const char* button : {"button_download", "button_ok", "button_learn"}) press(button);
    ASSERT_TRUE(awaitQuiz());
    auto* intro = dynamic_cast<IntroQuizBase*>(quiz());
    ASSERT_TRUE(intro);
    // Its name begins with a letter of two bytes, "đ".
    EXPECT_EQ(intro->need("card")->need<Text>("name")->getText(), "Đếm đến 3");
    EXPECT_EQ(intro->need<Text>("practice")->getText(), "Cùng luyện tập nào!");
    // Its menu offers the close button only when asked to be full.
    EXPECT_FALSE(intro->need("button_close")->isVisible());
    intro->setMenuFull(true);
    EXPECT_TRUE(intro->need("button_close")->isVisible());
}

TEST_F(Lesson, AnIntrosCardComesToRestRightOfTheMiddle250BelowTheTop) {
    app.show(KQLearnPopup::createView(record, true));
    for (const char* button : {"button_download", "button_ok", "button_learn"}) press(button);
    ASSERT_TRUE(awaitQuiz());
    const Node* card = quiz()->need("card");
    const Size window = visibleSize();
    // Having no actions is not enough, since that is also true of a card still waiting above the
    // window. It must have come below the top edge as well.
    ASSERT_TRUE(app.waitUntil([&] { return card->getActionCount() == 0 && card->getY() < window.height; }));
    // In a window of 1024 by 768, for example, this would be the point (632, 518).
    EXPECT_EQ(card->getPosition(), Vec2(window.width / 2 + 120, window.height - 250));
}

TEST_F(Lesson, AnIntroOpensTheLessonCanBePausedAndSkippedAndReplaysFromTheMenu) {
    app.show(KQLearnPopup::createView(record, true));
    for (const char* button : {"button_download", "button_ok", "button_learn"}) press(button);
    // Tells an intro from an ordinary quiz by its type, as quiz() returns either.
    const auto introPlays = [] { return dynamic_cast<IntroQuizBase*>(quiz()) != nullptr; };
    ASSERT_TRUE(awaitQuiz());
    press("button_pause");
    press("button_restart");
    press("button_pause");
    // A paused intro must not run on to the first quiz, however long it is left.
    app.wait(60);
    ASSERT_TRUE(introPlays());
    press("button_pause");
    press("button_pause");
    // Skipping is tried right after the intro has been paused again, so it must work from there
    // too.
    press("button_skip");
    ASSERT_TRUE(awaitQuiz());
    EXPECT_FALSE(introPlays());
    EXPECT_TRUE(TWDefault::getInstance()->getBoolForKey(lesson::skippedIntroKey));

    // The address is kept to check that the intro replayed from the menu returns to this very
    // quiz, with its controls on, and not to a new one.
    const Math_Quiz* first = quiz();
    press("button_menu");
    press("button_tutorial");
    ASSERT_TRUE(introPlays());
    ASSERT_TRUE(app.waitUntil([&] { return quiz() == first && first->isControlEnabled(); }));
    leaveByMenu();
}

}  // namespace
