/*
 * Draws one stop of the lesson map from its own copy of the lesson and answers taps on it. Every
 * change of state goes through the plain cube first, and the current lesson then gets the animated
 * diamond over it. A tap either reports a locked lesson or opens the lesson popup, and both
 * outcomes are announced as named events.
 */
#include "shell/KQLessonItem.h"

#include "analytics/EventLogger.h"
#include "core/DebugSwitches.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFWrapper.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "lesson/KQLearnPopup.h"
#include "quiz/content/media/AudioHelper.h"
#include "shell/Events.h"
#include "shell/LessonPath.h"

using namespace engine;
using kq::db::Lesson;

namespace {

constexpr int bubbleTag = 0x1010;

const char* cubeOf(const Lesson& lesson) {
    if (lesson.state == Lesson::State::Locked) return "ui_alpha/lesson_item_lock.png";
    // Being learned is not enough for the done picture: a learned lesson whose learned_coin equals
    // partsToPass still gets the current one.
    const bool done = lesson.state == Lesson::State::Learned && lesson.learned_coin != shell::partsToPass;
    return done ? "ui_alpha/lesson_item_done.png" : "ui_alpha/lesson_item_current.png";
}

}  // namespace

KQLessonItem::KQLessonItem(Lesson lesson) : _lesson(std::move(lesson)) {
    loadLayout(*this, "csb/lesson/item.csb");
    setAnchorPoint(anchor::bottom);
    need<Text>("name")->setText(std::to_string(_lesson.weight));
    need("beta")->setVisible(DebugSwitches::isLimitBetaLessons() && kq::Curriculum::isBetaLesson(_lesson.lesson_id));
    onClick([this] { onTap(); });
    setState(_lesson.state);
}

void KQLessonItem::setState(Lesson::State state) {
    // Must come before the pictures are chosen, since cubeOf reads the state from _lesson.
    _lesson.state = state;
    need<ImageView>("cube")->setPicture(cubeOf(_lesson));
    need<ImageView>("status")->setPicture(state == Lesson::State::Learned ? "ui/lesson_item_check2.png"
                                                                          : "ui/lesson_item_cross2.png");
    // Clears an earlier diamond and its bubble, so setting Current twice does not stack two of
    // them.
    showCube();
    if (state == Lesson::State::Current) showDiamond();
}

void KQLessonItem::showCube() {
    // Stopped before the timeline is posed, or the running bubble could move the nodes again.
    stopAction(bubbleTag);
    poseTimeline(*this);
    removeChildByName("gaf");
    need("cube")->setVisible(true);
}

void KQLessonItem::showDiamond() {
    need("cube")->setVisible(false);
    GAFWrapper* diamond = GAFWrapper::createGAF("GAFs/ui/effect_diamond/effect_diamond.gaf");
    // showCube and onEnter find the diamond by this name.
    diamond->setName("gaf");
    diamond->setPosition(getContentSize().center() + Vec2{0, 10});
    addChild(diamond);
    diamond->play(true);
    // The sparkle and the bubble only move by themselves: on a map left alone they rest.
    diamond->setAmbient(true);
    runAmbient(forever(timeline(*this, "bubble")), bubbleTag);
}

void KQLessonItem::onEnter() {
    const kq::LessonStatus status = kq::Profile::getInstance()->getStatusOfLesson(_lesson.lesson_id);
    // Only the two progress counts are refreshed; the state and the pictures stay until setState
    // is called.
    _lesson.learned_step = status.learned_step;
    _lesson.learned_coin = status.learned_coin;
    if (auto* diamond = getChildByName<GAFWrapper>("gaf")) diamond->play(true);
}

void KQLessonItem::onTap() {
    kqhelper::ui::playTap();
    if (_lesson.state == Lesson::State::Locked) {
        kq::logEvent("try_locked_lesson");
        math::AudioHelper::getInstance()->playDodEroza("sounds/did_ezeri/Locked_lesson.mp3");
        return events::emit(shell::lessonLockedEvent);
    }
    kq::logEvent("select_lesson", {{"lesson_id", _lesson.lesson_id}, {"lesson_name", _lesson.name}});
    // The popup joins the running scene rather than this stop, and starts from the counts that
    // onEnter last read.
    if (Node* popup = KQLearnPopup::createView(_lesson, true)) stage::running()->addChild(popup);
    events::emit(shell::prepareToLearnEvent);
}
