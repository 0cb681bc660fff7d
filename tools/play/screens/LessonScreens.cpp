/*
 * Defines the screens that belong to playing a lesson: popup, menu, hints, progress and the
 * curtains around a game. Most openers are wrapped by inLesson, which lays the background first.
 * The popup screens lay it themselves, because their lesson comes from the course and not from a
 * running one. The callbacks handed over here are empty or null, so what opens leads nowhere else.
 */
#include "data/Curriculum.h"
#include "lesson/GameCurtains.h"
#include "lesson/KQInactiveNotice.h"
#include "lesson/KQIngameOnboard.h"
#include "lesson/KQLearnPopup.h"
#include "lesson/KQLessonMenu.h"
#include "lesson/KQLessonProgress.h"
#include "lesson/intro/IntroMenu.h"
#include "quiz/framework/QuizBackground.h"
#include "tools/play/Course.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace play {
namespace {

using Opener = std::function<void(Session&)>;

/// Opens something over the lagoon in which lessons are played.
Opener inLesson(Opener open) {
    // Keeps its own copy of the opener, since the returned function runs long after this call has
    // ended.
    return [open](Session& app) {
        app.show(QuizBackground::create())->onShow();
        open(app);
    };
}

void openMenu(Session& app) {
    app.show(make<KQLessonMenu>(nullptr))->doAppear();
}

void explainMenu(Session& app) {
    openMenu(app);
    KQIngameOnboard::show(KQIngameOnboard::Type::Menu, {});
}

/// An intro paused: its resume button in the corner, and the panel with skip, restart and close.
void pauseIntro(Session& app) {
    LayoutBindings bindings;
    for (const char* each : {"onPaused", "onSkipped", "onReplay", "onQuitLesson"}) bindings.push_back({each, [] {}});
    auto* menu = app.show(make<IntroMenu>(bindings));
    menu->setFull(true);
    menu->showButton();
    menu->showPaused(true);
}

// Builds the progress one step back and then sets the wanted step, so that the advance itself is
// seen: progressTo(8) starts at 7 and moves to 8. With parts of 4, 4 and 2, step 6 lies inside the
// second part, 8 ends it and 10 ends the last.
Opener progressTo(int step) {
    return inLesson([step](Session& app) {
        app.show(make<KQLessonProgress>(lesson::PartSizes{{4, 4, 2}}, step - 1, nullptr))->setStep(step);
    });
}

Opener popupWith(int coins) {
    return [coins](Session& app) {
        const int id = readCourse(app).at(0).activity.getActivity().lesson_id;
        // A local copy of the lesson, so the coin count set below is for the popup alone and is
        // not written back here.
        kq::db::Lesson first = kq::Curriculum::getInstance()->getLessonById(id);
        first.learned_coin = coins;
        app.show(QuizBackground::create());
        app.show(KQLearnPopup::createView(first, true));
    };
}

void downloadFromPopup(Session& app) {
    popupWith(2)(app);
    // Each tap has its own pause before it, as the second button belongs to what the first one
    // brings up.
    for (const char* button : {"button_download", "button_ok"}) {
        app.wait(2.5f);
        app.tap(button);
    }
}

}  // namespace

Screens lessonScreens() {
    return {
        {"lesson-popup-new", popupWith(0)},
        {"lesson-popup-ready", downloadFromPopup, 3},
        {"lesson-menu", inLesson(openMenu)},
        {"lesson-onboard-menu", inLesson(explainMenu)},
        {"lesson-onboard-speaker",
         inLesson([](Session&) { KQIngameOnboard::show(KQIngameOnboard::Type::Speaker, {}); })},
        {"lesson-intro-menu", inLesson(pauseIntro)},
        {"lesson-inactive", inLesson([](Session&) { KQInactiveNotice::show({}); })},
        {"lesson-progress-step", progressTo(6), 1.1f},
        {"lesson-progress-coin", progressTo(8), 2.6f},
        {"lesson-progress-diamond", progressTo(10), 6.9f},
        {"lesson-game-opening", inLesson([](Session& app) { lesson::playGameOpening(*app.scene(), [] {}); }), 1.2f},
        {"lesson-game-closing", inLesson([](Session& app) { lesson::playGameClosing(*app.scene(), true, [] {}); }),
         2.2f},
    };
}

}  // namespace play
