#include <algorithm>
#include <stdexcept>

#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "lesson/KQLearnPopup.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "shell/KQIntro.h"
#include "shell/KQLessonItem.h"
#include "shell/KQMain.h"
#include "tools/play/Player.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace play {
namespace {

/// The tour's screens that a family may leave the app on as the tour opens them.
constexpr const char* fromTheTour[] = {
    "shell-language", "shell-onboarding-0", "shell-onboarding-1", "shell-onboarding-2",    "account-gate",
    "shell-menu",     "settings-general",   "settings-storage",   "settings-support",      "settings-privacy",
    "settings-user",  "settings-av",        "settings-language",  "settings-notification", "settings-user-profiles",
    "shell-map",
};

void addSecondChild() {
    if (kq::Profile::getInstance()->getTotalProfile() > 1) return;
    kq::Profile::getInstance()->createProfile("Minh", kq::db::Profile::girl, 6, "avatar/avatar_8.png",
                                              kq::Curriculum::getInstance()->getCurrentGradeId());
}

void awaitShown(Session& app, const std::function<bool()>& shown, std::string_view what) {
    if (!app.waitUntil([&] { return !stage::isInTransition() && shown(); }))
        throw std::runtime_error(fmt::format("{} did not come", what));
}

void showMainScreen(Session& app) {
    // As a family finds it once it has answered the question that the screen asks on its first visit.
    TWDefault::getInstance()->setBoolForKey("key_default_ask_notification_permission", true);
    stage::replace(KQMain::createScene());
    awaitShown(
        app, [&] { return app.find<KQMain>() != nullptr; }, "the main screen");
}

/// The chooser of a family of two children, as a start opens it.
void chooseAtStart(Session& app) {
    addSecondChild();
    stage::replace(KQIntro::createScene());
    awaitShown(
        app, [&] { return app.find<KQProfileSwitch>() != nullptr; }, "the profile chooser");
}

/// The same opened from the main screen, as the button at its top does.
void chooseOverMain(Session& app) {
    addSecondChild();
    showMainScreen(app);
    kqhelper::ui::addToRunningScene(KQProfileSwitch::createView("", true));
    awaitShown(
        app, [&] { return app.find<KQProfileSwitch>() != nullptr; }, "the profile chooser");
}

/// The sum that a grown-up answers before the settings, over the main screen.
void askForSettings(Session& app) {
    showMainScreen(app);
    app.wait(1);
    app.tap("button_settings");
    awaitShown(
        app, [&] { return app.find("formula") != nullptr; }, "the grown-ups' sum");
}

/// The popup of a lesson that the child has begun, over its skill's map.
void openLessonPopup(Session& app) {
    screenNamed("shell-map").open(app);
    app.wait(2.5f);
    const auto items = app.findAll<KQLessonItem>();
    const auto begun = std::ranges::find_if(
        items, [](KQLessonItem* item) { return item->getLesson().state != kq::db::Lesson::State::Locked; });
    if (begun == items.end() || !app.tap(*begun)) throw std::runtime_error("the map has no lesson to open");
    awaitShown(
        app, [&] { return app.find<KQLearnPopup>() != nullptr; }, "the lesson popup");
}

/// The first quiz or game of the course, waiting for an answer, paused by its corner button. A quiz's menu closes by
/// itself after 16 s.
Screen paused(bool game) {
    return {.name = game ? "paused-game" : "paused-quiz",
            .open =
                [game](Session& app) {
                    for (const CourseEntry& entry : chooseActivities(app, {})) {
                        // An intro shows how to play, and waits for nobody.
                        if (entry.isGame() != game || entry.name().starts_with("intro-")) continue;
                        if (!startActivity(app, entry)) throw std::runtime_error(entry.name() + " was refused");
                        app.wait(2 * settleSeconds);
                        if (!app.tap(game ? "button_skip_game" : "button_menu"))
                            throw std::runtime_error(entry.name() + " has no pause");
                        return;
                    }
                    throw std::runtime_error("the course has no such activity");
                },
            .stillSeconds = game ? Screen{}.stillSeconds : 14};
}

}  // namespace

Screens stillScreens() {
    Screens screens{
        {"main", showMainScreen},
        {"profiles-at-start", chooseAtStart},
        {"profiles", chooseOverMain},
        {"grown-ups-sum", askForSettings},
        {"lesson-popup", openLessonPopup},
        paused(false),
        paused(true),
    };
    for (const char* name : fromTheTour) screens.push_back(screenNamed(name));
    // The first two pages of the welcome show how to swipe 5 s after they come and every 10 s after that, for 2 s:
    // they are still between two of those.
    for (Screen& screen : screens) {
        if (screen.name != "shell-onboarding-0" && screen.name != "shell-onboarding-1") continue;
        screen.settleSeconds = 7.2f;
        screen.stillSeconds = 7.5f;
    }
    return screens;
}

}  // namespace play
