/*
 * Opens the screens around the lessons: language choice, splash, welcome pages, main screen, map
 * and celebration. The screens that need the main screen all go through openMain, which settles
 * the permission question and the grade before it creates the scene. Some screens share one opener
 * and differ only in the number that follows it in the table.
 */
#include "core/TWDefault.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "engine/Events.h"
#include "shell/Events.h"
#include "shell/KQIntro.h"
#include "shell/KQIntroMail.h"
#include "shell/KQMain.h"
#include "shell/KQMapLesson.h"
#include "shell/KQOnboard.h"
#include "shell/RLAppDrawer.h"
#include "shell/RLLanguageSelection.h"
#include "shell/Views.h"
#include "tools/play/Screens.h"

#include <fmt/format.h>

#include <sstream>

using namespace engine;

namespace play {
namespace {

void openMain(Session& app, int gradeId = kq::offeredGradeIds.front()) {
    // Marks the notification question as already asked, so it does not cover the main screen.
    TWDefault::getInstance()->setBoolForKey("key_default_ask_notification_permission", true);
    kq::Curriculum::getInstance()->setCurrentGradeId(gradeId);
    stage::replace(KQMain::createScene());
    app.wait(1);
}

/// With one lesson finished and one passed.
void openMap(Session& app) {
    openMain(app);
    const kq::db::Skill skill = kq::Curriculum::getInstance()->getSkillsOfCurrentGrade().at(0);
    // Counts down over the skill's lessons: the first gets 3 parts and the second 2, after which
    // parts is 1 and the remaining lessons are left untouched.
    int parts = 3;
    for (const kq::db::Lesson& lesson : kq::Curriculum::getInstance()->getLessonsOfSkill(skill.skill_id)) {
        if (parts >= 2) kq::Profile::getInstance()->updateLearnedLesson(lesson, 0, parts--);
    }
    // Created after the updates, so that the map is built from the new progress.
    app.show(KQMapLesson::createView(skill));
}

/// Opened as a parent opens it, so that what the main screen hides for it is hidden.
void openSettingsMenu(Session& app) {
    openMain(app);
    app.tap("button_settings");
    app.wait(1);
    int first = 0, second = 0;
    char sign = 0;
    // Reads number, sign and number from the shown sum, with or without spaces. A minus subtracts
    // and any other sign adds: "7 + 5" gives 12, typed as numpad_1 and then numpad_2.
    std::istringstream(app.find("formula")->getShownText()) >> first >> sign >> second;
    for (const char digit : std::to_string(sign == '-' ? first - second : first + second)) {
        app.tap(fmt::format("numpad_{}", digit));
    }
    app.tap("button_ok");
    app.wait(1);
}

void celebrate(Session& app) {
    openMain(app);
    // Sent only once the main screen has been up for a second, as the event is meant for a screen
    // that is already there.
    events::emit(shell::finishSkillEvent);
}

Screen onboardingPage(int step) {
    return {"shell-onboarding-" + std::to_string(step), [step](Session&) {
                Node* page = KQOnboard::createView(step, KQOnboard::Direction::Forward, nullptr);
                stage::replace(shell::sceneOnLagoon(page, "page"));
            }};
}

}  // namespace

Screens shellScreens() {
    Screens screens{
        {"shell-language", [](Session&) { stage::replace(RLLanguageSelection::createScene()); }},
        {"shell-splash", [](Session&) { stage::replace(KQIntro::createScene()); }},
        {"shell-loading", [](Session&) { stage::replace(KQIntro::createScene()); }, 3.2f},
        onboardingPage(0),
        onboardingPage(1),
        onboardingPage(2),
        {"shell-contact", [](Session& app) { app.show(KQIntroMail::createView()); }},
        {"shell-more-apps", [](Session& app) { app.show(RLAppDrawer::createDrawer()); }},
        {"shell-menu", openSettingsMenu},
        {"shell-map", openMap, 2.5f},
        {"shell-celebration-near", celebrate, 1.3f},
        {"shell-celebration-far", celebrate, 3.5f},
    };
    // One main screen for each offered grade; the grade is captured by value, so every entry keeps
    // its own.
    for (const int gradeId : kq::offeredGradeIds) {
        screens.push_back(
            {"shell-main-" + std::to_string(gradeId), [gradeId](Session& app) { openMain(app, gradeId); }});
    }
    return screens;
}

}  // namespace play
