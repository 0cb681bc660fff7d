/*
 * Exercises the main screen and what opens from it: the islands of the skills, the map of a
 * skill's lessons, the menu, the sum that guards the pages for grown-ups, and links. The fixture
 * starts a play session past the first run, adds skills to the database and then initialises the
 * curriculum. Progress goes through the profile to the map, and links come in by a pending string,
 * by the QR reader or by the app's own entry point. Each openMain builds a new screen, so node
 * pointers taken from the former one are stale after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string_view>

#include "analytics/DynamicLinksListener.h"
#include "app/Application.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Media.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFWrapper.h"
#include "core/popups/KQAlert.h"
#include "core/popups/KQCalculator.h"
#include "core/widgets/KQIndicator.h"
#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "engine/Events.h"
#include "engine/detail/Scheduler.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/TextField.h"
#include "lesson/KQLearnPopup.h"
#include "lesson/LessonEndTransitions.h"
#include "platform/Config.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "settings/popups/KQDebug.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "shell/Events.h"
#include "shell/KQIntroMail.h"
#include "shell/KQLessonItem.h"
#include "shell/KQMain.h"
#include "shell/KQMainMenu.h"
#include "shell/KQMapLesson.h"
#include "shell/KQSkillItem.h"
#include "shell/RLAppDrawer.h"
#include "tools/play/Session.h"

using namespace engine;
using kq::analytics::DynamicLinksListener;
using State = kq::db::Lesson::State;

namespace {

constexpr int kindergarten = 92, gradeTwo = 482;
// A lesson's id is its skill's id times 100 plus its index, so longSkill has 900200 to 900213.
// With more than 100 lessons a skill would run into the next one's ids: 9001 * 100 + 100 is
// 900200.
constexpr int shortSkill = 9001, longSkill = 9002, emptySkill = 9003, olderSkill = 9004;
constexpr const char* permissionKey = "key_default_ask_notification_permission";

/// A family past its first run, with a few skills of the test's own after those of the course.
class MainScreen : public testing::Test {
protected:
    // The permission counts as given, so that its question does not cover the screen in tests
    // about other things. The skills go into the database before the curriculum is initialised,
    // since getLessonById later asks the curriculum for their lessons.
    MainScreen() {
        app.skipFirstRun();
        TWDefault::getInstance()->setBoolForKey(permissionKey, true);
        addSkill(shortSkill, kindergarten, 2);
        addSkill(longSkill, kindergarten, 14);
        addSkill(emptySkill, kindergarten, 0);
        addSkill(olderSkill, gradeTwo, 1);
        kq::Curriculum::getInstance()->init();
    }
    // Whatever the session has noted as missing fails the test, even if its own checks passed.
    void TearDown() override { EXPECT_EQ(app.takeMissing(), ValueVector{}); }

    static void addSkill(int id, int gradeId, int lessons) {
        auto* database = kq::db::Connector::getInstance();
        database->addSkills({{id, gradeId, 1, id, fmt::format("Skill {}", id)}});
        for (int i = 0; i < lessons; ++i) {
            database->addLessons({{.lesson_id = id * 100 + i, .skill_id = id, .lang_id = 1, .weight = i, .name = "L"}});
        }
    }
    // Records the parts done in the profile. In these tests 2 parts pass a lesson and 3 complete
    // it.
    static void setPartsDone(int skillId, int index, int parts) {
        const auto lesson = kq::Curriculum::getInstance()->getLessonById(skillId * 100 + index);
        kq::Profile::getInstance()->updateLearnedLesson(lesson, 0, parts);
    }

    void openMain() {
        stage::replaceAll(KQMain::createScene());
        app.wait(2.5f);
    }
    /// Types the answer to the grown-ups' sum, and confirms it.
    void passGate() {
        // The stream reads the sum in pieces: "7 + 5" gives 7, + and 5, and the digits of 12 are
        // tapped one by one, numpad_1 and then numpad_2. Any sign but + is taken as minus, and the
        // result must not be negative, as its sign would be tapped like a digit.
        int left = 0, right = 0;
        char sign = 0;
        std::istringstream(app.find("formula")->getShownText()) >> left >> sign >> right;
        for (const char digit : std::to_string(sign == '+' ? left + right : left - right)) {
            app.tap(fmt::format("numpad_{}", digit));
        }
        app.tap("button_ok");
    }
    void openMap(int skillId) {
        openMain();
        app.find<KQMain>()->openSkill(skillId);
        app.wait(3);
    }
    /// Plays a lesson as far as the map can tell.
    void returnFromLesson(int skillId, int index, int parts) {
        // An empty scene covers the map as a lesson would. The parts are recorded before it is
        // popped, so that they are there when the map returns, and the event that names the lesson
        // is sent after the map has had two steps to come back.
        stage::push(make<Scene>());
        app.step(2);
        setPartsDone(skillId, index, parts);
        stage::pop();
        app.step(2);
        events::emit(lesson::moveNextEvent, skillId * 100 + index);
    }
    KQLessonItem* stop(int skillId, int index) {
        return app.scene()->find<KQLessonItem>(fmt::format("{}L", skillId * 100 + index));
    }
    // Null when the screen has no island for the skill, as for a skill of another grade; the test
    // of the links relies on that.
    KQSkillItem* island(int skillId) {
        for (KQSkillItem* item : app.findAll<KQSkillItem>()) {
            if (item->getSkill().skill_id == skillId) return item;
        }
        return nullptr;
    }

    play::Session app;
};

TEST_F(MainScreen, TheLastPlayedSkillComesToTheMiddleAndOnlyThatOneOpens) {
    setPartsDone(longSkill, 0, 3);
    // Two parts are not enough for the count: lesson 0 with 3 is complete and lesson 1 with 2 is
    // not, hence 1/14.
    setPartsDone(longSkill, 1, 2);
    kq::Profile* child = kq::Profile::getInstance();
    child->updateLastLearnedSkill(child->getCurrentProfileId(), kindergarten, longSkill);
    openMain();
    EXPECT_EQ(island(longSkill)->find("progress")->getShownText(), "1/14");

    ASSERT_TRUE(app.tap(island(shortSkill)));
    EXPECT_FALSE(app.find<KQMapLesson>());
    app.wait(1);
    app.tap(island(longSkill));
    EXPECT_TRUE(app.find<KQMapLesson>());
}

// A fish or a shark swims by every 8 to 12 s, also once the child has been to another screen and come back, though the
// screen lets go of its timers while it is covered.
TEST_F(MainScreen, TheSeaFillsAgainAfterAnotherScreenHasCoveredIt) {
    openMain();
    Node* ocean = app.find<KQMain>()->need("ocean");
    stage::push(make<Scene>());
    app.wait(20);
    stage::pop();
    app.wait(1);
    // Counted only after the return, so what swam in before does not help the check. The 13 s of
    // use and of waiting leave room for the longest gap of 12 s.
    const std::size_t before = ocean->getChildren().size();
    // While the child uses the screen: left alone, the sea rests.
    stage::markInUse(13);
    EXPECT_TRUE(app.waitUntil([&] { return ocean->getChildren().size() > before; }, 13));
}

TEST_F(MainScreen, LeftAloneItComesToRestAndDrawsNothingAlsoUnderTheProfileChooser) {
    kq::Profile::getInstance()->createProfile("Minh", kq::db::Profile::girl, 6, "avatar/avatar_8.png", kindergarten);
    openMain();
    Runtime& runtime = app.runtime();
    // Steps and asks for a frame at the engine's full rate, then tells how many were really drawn,
    // since drawFrame may find nothing to do.
    const auto framesDrawnIn = [&](float seconds) {
        const auto before = runtime.frameCounts().drawn;
        for (int i = 0; i < seconds * Node::stepsPerSecond; ++i) {
            app.step();
            runtime.drawFrame();
        }
        return runtime.frameCounts().drawn - before;
    };
    for (const bool chooser : {false, true}) {
        if (chooser) kqhelper::ui::addToRunningScene(KQProfileSwitch::createView("", true));
        EXPECT_GT(framesDrawnIn(3), 0) << "what moves by itself moves while the screen is new";
        // Three uncounted seconds let the last movements run out. The 20 s after them are longer
        // than the gap between two swimmers, so the sea has to be at rest as well.
        framesDrawnIn(3);
        EXPECT_EQ(framesDrawnIn(20), 0) << (chooser ? "the profile chooser" : "the main screen");
    }
}

// Left alone, the screen keeps no timer of every step, so that the main loop sleeps; yet the scenery and the islands
// follow every move of the list, and a worksheet's link is taken as soon as it comes.
TEST_F(MainScreen, LeftAloneItIsNotSteppedYetFollowsTheListAndTakesALinkAtOnce) {
    openMain();
    auto* list = app.find<KQMain>()->need<ListView>("listview");
    Node* sky = app.find<KQMain>()->need("node_sky");
    const auto isStepped = [] { return Scheduler::get().stepsBeforeDue() == 0; };
    // The sky passes at a fiftieth of the islands' pace, and each island looks as its place on the screen makes it.
    const float skyBehind = sky->getX() - list->getInnerPosition().x / 50;
    // The sky has to keep its offset: when the list has moved by -500, the sky has moved by -10.
    // Each island is asked to fit itself to its place again, and a change in its tint or scale
    // shows that it had lagged behind. That call also puts the island right, so a later check
    // starts from a corrected one.
    const auto followsTheList = [&] {
        if (std::abs(sky->getX() - list->getInnerPosition().x / 50 - skyBehind) > 0.01f) return false;
        for (KQSkillItem* island : app.findAll<KQSkillItem>()) {
            const Color color = island->getColor();
            const float scale = island->need("bg")->getScale();
            island->fitToPlace();
            if (island->getColor() != color || island->need("bg")->getScale() != scale) return false;
        }
        return true;
    };
    app.wait(5);
    EXPECT_FALSE(isStepped());
    EXPECT_TRUE(followsTheList());

    const float before = list->getInnerPosition().x;
    const Vec2 middle = visibleSize().center();
    app.touchDown(middle);
    // Four moves of 60 end 240 to the left of the middle, where the finger lifts. A list that has
    // gone further than that in the end has run on by itself.
    for (int i = 1; i <= 4; ++i) {
        app.touchMove(middle - Vec2{60.f * i, 0});
        EXPECT_TRUE(followsTheList()) << "dragged " << i;
    }
    app.touchUp(middle - Vec2{240, 0});
    for (int i = 0; i < 3; ++i) {
        app.step(5);
        EXPECT_TRUE(list->isScrolling());
        EXPECT_TRUE(followsTheList()) << "flung " << i;
    }
    ASSERT_TRUE(app.waitUntil([&] { return !list->isScrolling(); }, 5));
    EXPECT_TRUE(followsTheList()) << "at rest";
    EXPECT_LT(list->getInnerPosition().x, before - 240) << "the islands were flung on";
    app.wait(5);
    EXPECT_FALSE(isStepped()) << "after the scroll";

    // A finished skill's close-up moves the islands in the window without the list. It holds still for two seconds.
    events::emit(shell::finishSkillEvent);
    for (int i = 0; i < 3; ++i) {
        app.wait(0.6f);
        EXPECT_TRUE(followsTheList()) << "in the close-up " << i;
    }
    app.wait(10);
    EXPECT_TRUE(followsTheList()) << "after the close-up";
    EXPECT_FALSE(isStepped()) << "after the close-up";

    // Sent while the screen is at rest, the link has to be taken within a single step, with no
    // timer of every step to look for it.
    KQQRScanHelper::getInstance()->reportReadLink(platform::config().links.webSite + "appworksheet?grade=k&page=3");
    app.step();
    EXPECT_EQ(stage::running()->getName(), "qr_scan_scene");
}

TEST_F(MainScreen, ComingBackRefreshesTheAccountBehindTheBusyIndicator) {
    constexpr const char* updatedKey = "key.default.time.update";
    openMain();
    ASSERT_TRUE(kq::User::getInstance()->isLogin());
    // Zero marks the account as never refreshed. It stays through 5 s of the first visit, and a
    // value above zero later proves a refresh after coming back.
    TWDefault::getInstance()->setIntegerForKey(updatedKey, 0);
    app.wait(5);
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey(updatedKey), 0) << "the first entry follows the start's own";

    stage::push(make<Scene>());
    app.step(2);
    stage::pop();
    app.step(1);
    EXPECT_TRUE(app.find<KQIndicator>());
    EXPECT_TRUE(app.waitUntil([&] { return !app.find<KQIndicator>(); }));
    EXPECT_GT(TWDefault::getInstance()->getIntegerForKey(updatedKey), 0);
}

TEST_F(MainScreen, InVietnameseTheCourseIsNamedAndSpokenSo) {
    namespace language = kqhelper::language;
    constexpr int numbersToNine = 100;
    // The file name is taken once, in English, and used throughout; which recording it leads to
    // depends on the display language at the time of the call. The length tells the two apart, and
    // has to be the first one again after switching back.
    const std::string spokenName = kqhelper::ui::getSkillAudio(numbersToNine);
    const float english = audio::lengthOf(spokenName);
    language::setDisplayLangId(language::Vietnamese);
    openMain();
    EXPECT_EQ(app.find("main.grade")->getShownText(), "Mẫu giáo");
    EXPECT_EQ(island(numbersToNine)->find("name")->getShownText(), "Các số đến 9");
    EXPECT_EQ(island(shortSkill)->find("name")->getShownText(), "Skill 9001") << "a skill that the app does not know";
    EXPECT_GT(audio::lengthOf(spokenName), 0);
    EXPECT_NE(audio::lengthOf(spokenName), english);
    language::setDisplayLangId(language::English);
    EXPECT_EQ(audio::lengthOf(spokenName), english);
}

TEST_F(MainScreen, APassedLessonUnlocksTheNext) {
    openMap(shortSkill);
    app.tap(stop(shortSkill, 1));
    EXPECT_FALSE(app.find<KQLearnPopup>());

    returnFromLesson(shortSkill, 0, 2);
    app.wait(3);
    EXPECT_EQ(stop(shortSkill, 0)->getLesson().state, State::Learned);
    EXPECT_FALSE(stop(shortSkill, 0)->find("gaf"));
    EXPECT_EQ(stop(shortSkill, 1)->getLesson().state, State::Current);
    app.tap(stop(shortSkill, 1));
    EXPECT_TRUE(app.find<KQLearnPopup>());
}

TEST_F(MainScreen, AFinishedStopShowsItsNewLookWithoutTheDiamondThatFlewIntoIt) {
    openMap(shortSkill);
    auto* map = app.find<KQMapLesson>();
    EXPECT_EQ(map->need("name_background")->getWidth(), map->need("name")->getWidth() + 50);
    // Stands for the diamond that a lesson's end would have flown onto the stop; the map has to
    // remove it when it gives the stop its new look.
    Node* diamond = make<Node>();
    diamond->setName("diamond");
    stop(shortSkill, 0)->addChild(diamond);

    returnFromLesson(shortSkill, 0, 3);
    app.wait(3);
    EXPECT_EQ(stop(shortSkill, 0)->getLesson().state, State::Learned);
    EXPECT_FALSE(stop(shortSkill, 0)->getChildByName("diamond"));
}

TEST_F(MainScreen, TheEndOfALongPathIsScrolledIntoView) {
    setPartsDone(longSkill, 12, 3);
    openMap(longSkill);
    EXPECT_TRUE(Rect({}, visibleSize()).contains(stop(longSkill, 13)->getWorldBox()));
}

TEST_F(MainScreen, ALongPathShowsItsFirstLessonWholeOrNotAtAll) {
    const Rect screen{{}, visibleSize()};
    for (const int passed : {0, 1, 2, 3, 5}) {
        // The passes add up: with 2, lessons 0 to 2 are complete and lesson 3 is current. A fresh
        // map is opened each time, and its first stop may not be cut by the window's edge.
        for (int i = 0; i <= passed; ++i) setPartsDone(longSkill, i, 3);
        openMap(longSkill);
        const Rect first = stop(longSkill, 0)->getWorldBox();
        EXPECT_TRUE(screen.contains(first) || !screen.intersects(first)) << passed;
        EXPECT_TRUE(screen.contains(stop(longSkill, passed + 1)->getWorldBox()))
            << "the current lesson, after " << passed;
    }
}

TEST_F(MainScreen, ASkillIsCelebratedOnlyWhenItsLastPartIsDone) {
    setPartsDone(shortSkill, 0, 3);
    openMap(shortSkill);
    // The skill has two lessons and the first is complete, so these 3 parts are its last.
    returnFromLesson(shortSkill, 1, 3);
    app.wait(4);
    EXPECT_FALSE(app.find<KQMapLesson>());
    app.tap(island(shortSkill));
    EXPECT_FALSE(app.find<KQMapLesson>()) << "the celebration takes every touch";

    app.wait(4);
    // What the celebration brought stays: the firework, and the crabs, each at rest on its first frame.
    EXPECT_TRUE(app.scene()->find("firework"));
    std::vector<GAFWrapper*> crabs;
    for (auto* animation : app.findAll<GAFWrapper>()) {
        if (animation->getName() == "crab") crabs.push_back(animation);
    }
    ASSERT_EQ(crabs.size(), 3u);
    for (const GAFWrapper* crab : crabs) {
        EXPECT_FALSE(crab->getAnimationObject()->isAnimationRunning());
        EXPECT_EQ(crab->getAnimationObject()->getCurrentFrameIndex(), 0);
    }
    app.tap(island(shortSkill));
    app.wait(2);
    // The same lesson played again adds nothing to a skill that was already complete, so the map
    // stays open.
    returnFromLesson(shortSkill, 1, 3);
    app.wait(2);
    EXPECT_TRUE(app.find<KQMapLesson>());
}

TEST_F(MainScreen, ASkillWithoutLessonsSaysSoAndCloses) {
    openMap(emptySkill);
    EXPECT_TRUE(app.find("lb.map.empty"));
    app.tap("button_close");
    app.wait(1);
    EXPECT_FALSE(app.find<KQMapLesson>());
}

TEST_F(MainScreen, TheMenuLiesBehindTheGateAndComesBackAfterTheSettings) {
    openMain();
    // The menu has a button_settings too. This one is the main screen's, as the menu is not open
    // yet, and its place is compared again once the menu has closed.
    const Vec2 home = app.find("button_settings")->getWorldPosition();
    app.tap("button_settings");
    app.wait(1.5f);
    ASSERT_TRUE(app.find<KQCalculator>());
    EXPECT_FALSE(app.find<KQMainMenu>());

    passGate();
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQMainMenu>(); }, 3));
    // The first tap opens the settings from the menu, the second closes them and so uncovers the
    // menu, and the third closes the menu. The wait before each tap lets the movement end.
    for (const char* button : {"button_settings", "button_close", "button_close"}) {
        app.wait(1.5f);
        ASSERT_TRUE(app.tap(button));
    }
    app.wait(1.5f);
    EXPECT_FALSE(app.find<KQMainMenu>());
    EXPECT_LT(app.find("button_settings")->getWorldPosition().distanceTo(home), 1);
}

TEST_F(MainScreen, TheWorkbookIsInTheMenuAbroadAndTheScanAtHome) {
    for (const bool global : {true, false}) {
        SCOPED_TRACE(global);
        kqhelper::device::setGlobal(global);
        openMain();
        EXPECT_EQ(app.find<KQMain>()->need("button_scan")->isVisible(), !global);
        auto* menu = app.show(KQMainMenu::createView(app.find<KQMain>()));
        app.wait(1.5f);
        EXPECT_EQ(menu->need("button_worksheet")->isVisible(), global);
        // At home the buttons below close the gap.
        const Vec2 worksheet = menu->need("button_worksheet")->getPosition();
        // Compares two truths: the notification button has taken the worksheet's place exactly
        // when the device is not global.
        EXPECT_EQ(menu->need("button_notification")->getPosition() == worksheet, !global);
    }
    kqhelper::device::setGlobal(false);
}

TEST_F(MainScreen, TheDevelopersHiddenButtonsOpenTheDebugPanelTheCelebrationAndTheRatingPrompt) {
    const std::pair<const char*, std::function<bool()>> buttons[] = {
        {"button_debug", [&] { return app.find<KQDebug>() != nullptr; }},
        {"button_test", [&] { return app.scene()->find("overlay_block_touch") != nullptr; }},
        {"button_test_rating", [] { return TWDefault::getInstance()->getIntegerForKey("rating_item_count") == 1; }},
    };
    // Each button gets a fresh screen, so a popup that one opened cannot satisfy the check of the
    // next. The buttons are hidden by default and are shown here before they are tapped.
    for (const auto& [name, opened] : buttons) {
        SCOPED_TRACE(name);
        openMain();
        Node* button = app.find<KQMain>()->need(name);
        EXPECT_FALSE(button->isVisible());
        button->setVisible(true);
        ASSERT_TRUE(app.tap(button));
        EXPECT_TRUE(app.waitUntil(opened, 3));
    }
}

TEST_F(MainScreen, TheMenusHiddenCornerOpensTheDebugPanel) {
    openMain();
    app.show(KQMainMenu::createView(app.find<KQMain>()));
    app.wait(1.5f);
    app.tap(Vec2{10, 10});
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQDebug>(); }, 3));
}

TEST_F(MainScreen, LinksOpenTheirPageOrSkillAndThoseForGrownUpsOnlyPastTheGate) {
    struct Case {
        std::string query;
        /// Empty when nothing is to open.
        std::string opened;
        bool staysPending = false;
        bool isForGrownUps = false;
    };
    // The last row has to stay last: 9004 lies in another grade and switches the screen to it,
    // which the check after the loop sees by the missing island of 9001.
    const Case cases[] = {{"task=settings", "settings", false, true},
                          {"task=account", "user_info", false, true},
                          {"task=chooseprofile", "KQProfileSwitch"},
                          {"task=choosegrade", "choosegrade"},
                          {"task=moreapps", "RLAppDrawer", false, true},
                          {"task=newprofile", "option.setting.profile", false, true},
                          {"openskill_id=9001", "900100L"},
                          // Cut to 32 bits, this would be 9001.
                          {"openskill_id=4294976297", ""},
                          {"task=dance&openskill_id=9001x", "", true},
                          {"openskill_id=9004", "900400L"}};
    std::string& pending = DynamicLinksListener::getInstance()->QR_DEEP_LINK;
    for (const Case& link : cases) {
        SCOPED_TRACE(link.query);
        // The link is pending before the screen opens, which takes it on entering and empties the
        // string. 4294976297 is 4294967296 + 9001: that link is used up although no such skill
        // opens, while 9001x is no number and its link stays pending.
        pending = "https://zumbo.example/app?" + link.query;
        openMain();
        EXPECT_EQ(app.find<KQCalculator>() != nullptr, link.isForGrownUps);
        if (link.isForGrownUps) {
            EXPECT_FALSE(app.scene()->find(link.opened));
            passGate();
            app.wait(1.5f);
        }
        EXPECT_TRUE(link.opened.empty() ? !app.find<KQMapLesson>() : app.scene()->find(link.opened) != nullptr);
        EXPECT_EQ(!pending.empty(), link.staysPending);
    }
    EXPECT_FALSE(island(shortSkill)) << "the last link changed the grade";
}

TEST_F(MainScreen, EveryPageThatTheMenuHoldsAsksTheSumFirstWhenALinkOpensIt) {
    openMain();
    // The children of the bare screen, counted before a link is pending. One more is then the sum
    // or, once the sum is answered, the page in its place.
    const std::size_t bare = app.find<KQMain>()->getChildren().size();
    std::string& pending = DynamicLinksListener::getInstance()->QR_DEEP_LINK;
    // Written out here rather than read from the table, which a page could leave with the walk none the wiser.
    const std::set<std::string_view> forGrownUps{"account", "settings", "moreapps", "newprofile"};
    // The grade chooser opens as its button does, which asks no sum.
    const std::set<std::string_view> forAnyone{"chooseprofile", "choosegrade"};
    std::set<std::string_view> walked;
    for (const KQMain::Page& page : KQMain::pages()) {
        // What the menu holds lies behind the sum with it.
        EXPECT_TRUE(!page.choice || page.isForGrownUps());
        // The scan is a screen of its own.
        if (page.task.empty() || page.task == "showQR") continue;
        SCOPED_TRACE(page.task);
        ASSERT_TRUE(forGrownUps.contains(page.task) || forAnyone.contains(page.task)) << "a page that this test lacks";
        walked.insert(page.task);
        const bool asksTheSum = forGrownUps.contains(page.task);
        pending = fmt::format("https://zumbo.example/app?task={}", page.task);
        openMain();
        const auto* main = app.find<KQMain>();
        ASSERT_TRUE(main);
        if (asksTheSum) {
            ASSERT_TRUE(app.find<KQCalculator>());
            EXPECT_EQ(main->getChildren().size(), bare + 1) << "only the sum is open";
            passGate();
            app.wait(1.5f);
            EXPECT_FALSE(app.find<KQCalculator>());
        } else {
            EXPECT_FALSE(app.find<KQCalculator>());
        }
        EXPECT_EQ(main->getChildren().size(), bare + 1) << "the page is open";
    }
    // The sizes agree only if each of the six tasks was met, so a page that has dropped out of the
    // table fails too.
    EXPECT_EQ(walked.size(), forGrownUps.size() + forAnyone.size());
}

TEST_F(MainScreen, TheLinkToTheScanOpensItAsItsButtonDoes) {
    DynamicLinksListener::getInstance()->QR_DEEP_LINK = "https://zumbo.example/app?task=showQR";
    openMain();
    ASSERT_EQ(stage::running()->getName(), "qr_scan_scene");
    EXPECT_TRUE(DynamicLinksListener::getInstance()->QR_DEEP_LINK.empty());
}

TEST_F(MainScreen, TheReadersLinksAreLookedForASecondAfterTheScreenIsShown) {
    stage::replaceAll(KQMain::createScene());
    // The second counts from the end of the transition, so that is awaited first. The checks then
    // come at 0.9 s, just before the look, and at 1.1 s, just after it.
    ASSERT_TRUE(app.waitUntil([] { return !stage::isInTransition(); }, 3));
    KQQRScanHelper::getInstance()->reportReadLink(platform::config().links.webSite + "appworksheet?grade=k&page=3");
    app.wait(0.9f);
    EXPECT_EQ(stage::running()->getName(), "main_scene");
    app.wait(0.2f);
    EXPECT_EQ(stage::running()->getName(), "qr_scan_scene");
}

TEST_F(MainScreen, AHandedOverLinkToSettingsWaitsForTheGateAsTheButtonDoes) {
    openMain();
    // The link arrives while the screen is already up, wrapped in the app's own scheme. The wait
    // needs both conditions, because the sum may be found while a scene change is still under way.
    app::receiveLink("zumbo-math:https://zumbo.example/app?task=settings");
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQCalculator>() && !stage::isInTransition(); }, 5));
    app.wait(1);
    EXPECT_FALSE(app.scene()->find("settings"));
    passGate();
    EXPECT_TRUE(app.waitUntil([&] { return app.scene()->find("settings"); }, 3));
}

TEST_F(MainScreen, ThePermissionIsAskedForUntilItIsGiven) {
    TWDefault::getInstance()->setBoolForKey(permissionKey, false);
    // The order counts: after button_close the question comes again, and after button_ok the last
    // openMain finds it gone.
    for (const char* answer : {"button_close", "button_ok"}) {
        openMain();
        ASSERT_TRUE(app.find<KQAlert>());
        EXPECT_NE(app.find("message")->getShownText().find("Mai"), std::string::npos);
        app.tap(answer);
    }
    openMain();
    EXPECT_FALSE(app.find<KQAlert>());
}

TEST_F(MainScreen, TheDrawerOpensTheStoreOfTheAppThatIsShown) {
    Node* drawer = app.show(RLAppDrawer::createDrawer());
    app.wait(1);
    app.tap("button_play");
    EXPECT_EQ(platform::launcher().lastUrl(), platform::config().links.wordsStore);
    app.tap(drawer->find("rl_item"));
    app.wait(1);
    app.tap("button_play");
    EXPECT_EQ(platform::launcher().lastUrl(), platform::config().links.talesStore);
    app.press(Key::Back);
    EXPECT_FALSE(app.find<RLAppDrawer>());
}

TEST_F(MainScreen, TheContactPopupStaysUntilBothDetailsAreValid) {
    // The Ref keeps the popup alive after it begins to close, so isClosing can still be asked.
    const Ref<KQIntroMail> popup = app.show(KQIntroMail::createView());
    app.wait(1.5f);
    // The first two cases have one wrong detail each, a phone number with a plus and a space and
    // then a mail without an at sign; the third, with both right, closes the popup.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a@example.org", "+84 123456", false}, {"nobody", "0912345678", false}, {"a@example.org", "0912345678", true}};
    for (const auto& [email, phone, closes] : cases) {
        popup->find<TextField>("textfield_mail")->setText(email);
        popup->find<TextField>("textfield_phone")->setText(phone);
        app.tap("button_send");
        EXPECT_EQ(popup->isClosing(), closes) << email << " " << phone;
    }
}

TEST(SkillThumbs, EverySkillOfTheTableHasItsPicture) {
    play::Session app;
    // An empty name means that the id has no picture to look for; the ids tried are 0 to 599.
    for (int id = 0; id < 600; ++id) {
        const std::string thumb = kqhelper::ui::getSkillThumb(id);
        EXPECT_TRUE(thumb.empty() || files::exists(thumb)) << thumb;
    }
}

TEST(MainScreenShapes, IslandsAndTheCloseUpOfACelebrationShowWhole) {
    // Each window, from 4:3 to very wide, needs a session of its own size, so this test does
    // without the fixture and repeats its preparation.
    for (const Size window : {Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}}) {
        play::Session app({.window = window});
        app.skipFirstRun();
        TWDefault::getInstance()->setBoolForKey(permissionKey, true);
        stage::replaceAll(KQMain::createScene());
        app.wait(2.5f);
        const Rect screen{{}, visibleSize()};
        auto* list = app.find<KQMain>()->need<ListView>("listview");
        const std::vector<Node*> islands = list->getItems();
        const int middle = list->getIndex(list->getCenterItem());
        ASSERT_GT(islands.size(), 3u);
        // The neighbours of the middle island may peek in; those further out lie wholly in the window or beyond it.
        for (int i = 0; i < static_cast<int>(islands.size()); ++i) {
            if (std::abs(i - middle) < 2) continue;
            const Rect box = islands[i]->need("bg")->getWorldBox();
            EXPECT_TRUE(screen.contains(box) || !screen.intersects(box)) << window.width << " island " << i;
        }

        events::emit(shell::finishSkillEvent);
        // A tenth of a second in, the close-up is already there: the whole screen is enlarged more
        // than 1.5 times, and the middle island still has to fit in the window.
        app.wait(0.1f);
        EXPECT_TRUE(screen.contains(islands[middle]->need("bg")->getWorldBox())) << window.width;
        EXPECT_GT(app.find<KQMain>()->getScale(), 1.5f) << window.width;
    }
}

}  // namespace
