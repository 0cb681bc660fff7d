/*
 * Ends a lesson by fading to another scene and then doing what the outcome calls for: emitting
 * moveNextEvent, flying the diamond in first, or showing the popup about unsaved progress. Each
 * transition reads the lesson in onBegin, while it has the scene that is being left, and uses it
 * in onArrived, which is handed only the new scene. When the scene left is no lesson player, the
 * lesson stays empty and nothing follows the fade. The popup's retry emits the same event once the
 * save succeeds.
 */
#include "lesson/LessonEndTransitions.h"

#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "data/Profile.h"
#include "engine/Events.h"
#include "engine/Tasks.h"
#include "engine/widgets/ImageView.h"
#include "lesson/KQGameScene.h"

using namespace engine;

namespace {

std::optional<kq::db::Lesson> lessonOf(const Scene* scene) {
    const KQGameScene* player = KQGameScene::of(scene);
    // The optional holds a copy of the lesson, so it does not depend on the player living on.
    return player ? std::optional(player->getLesson()) : std::nullopt;
}

Action moveMapOn(const kq::db::Lesson& played) {
    return call([id = played.lesson_id] { events::emit(lesson::moveNextEvent, id); });
}

}  // namespace

// Id and name are joined with nothing between them: lesson 12 named "Shapes" gives "12Shapes". The
// map's items must be named in just this way, or the finish transition does not find them.
std::string lesson::itemName(const kq::db::Lesson& lesson) {
    return std::to_string(lesson.lesson_id) + lesson.name;
}

void lesson::tellUnsaved(Scene& scene, const kq::db::Lesson& lesson) {
    constexpr std::int64_t bytesInMegabyte = 1'000'000;
    const kq::Profile& profile = *kq::Profile::getInstance();
    const std::string name = profile.getProfileName();
    const std::int64_t room = profile.roomNeeded();
    // The room is rounded up to whole megabytes, so that the grown-up is never told too little:
    // 2,000,000 bytes give 2, and 2,000,001 give 3.
    const std::string message =
        room > 0 ? kqhelper::language::formatDisplayText(
                       "lesson.unsaved.no_room",
                       {name, std::max<std::int64_t>(1, (room + bytesInMegabyte - 1) / bytesInMegabyte)})
                 : kqhelper::language::formatDisplayText("lesson.unsaved.failed", {name});
    // The lesson is captured by value, because the popup may be answered long after the caller's
    // reference is gone.
    const auto retry = [lesson] {
        if (kq::Profile::getInstance()->saveUnsaved()) return events::emit(moveNextEvent, lesson.lesson_id);
        // The next popup is posted, so it is built after this callback has returned, and it goes
        // to whichever scene is running by then.
        post([lesson] {
            if (Scene* running = stage::running()) tellUnsaved(*running, lesson);
        });
    };
    auto* alert = make<KQAlert>(KQAlert::AlertInfo{.title = "lesson.unsaved.title",
                                                   .message = message,
                                                   .ok = "connection.error.retry",
                                                   .cancel = "connection.error.cancel"},
                                retry);
    if (!alert->isLoaded()) return;
    alert->setName(unsavedPopupName);
    scene.addChild(alert, topZ);
}

void KQTransition2CoinLesson::onBegin(Scene* from, Scene* to) {
    KQTransitionScene::onBegin(from, to);
    _lesson = lessonOf(from);
}

void KQTransition2CoinLesson::onArrived(Scene* to) {
    // The delay runs on the new scene, because the transition finishes as soon as this returns.
    if (_lesson) to->run(sequence(delayFor(0.5f), moveMapOn(*_lesson)));
}

void KQTransitionFinishLesson::onBegin(Scene* from, Scene* to) {
    KQTransitionScene::onBegin(from, to);
    _lesson = lessonOf(from);
    if (!_lesson) return;
    // The new scene is still hidden here, so the item's change of picture is not seen.
    if (Node* item = to->find(lesson::itemName(*_lesson))) {
        item->stopAllActions();
        if (auto* cube = item->find<ImageView>("cube")) cube->setPicture("ui_alpha/lesson_item_empty.png");
    }
    _diamond = from->find("diamond");
    // As a child of the transition the diamond stays in view when the old scene is hidden halfway
    // through the fade.
    if (_diamond) _diamond->reparent(this, 1);
}

void KQTransitionFinishLesson::onArrived(Scene* to) {
    // A diamond is only ever set after a lesson was found, so testing it also covers the use of
    // _lesson.
    Node* item = _diamond ? to->find(lesson::itemName(*_lesson)) : nullptr;
    if (!item) return;
    // The diamond must leave the transition before finish is called, and from here on its position
    // is relative to the item.
    _diamond->reparent(item, 1);
    const Action flight = spawn(moveTo(0.5f, {item->getWidth() / 2, 160}), scaleTo(0.5f, 1.4f));
    // The event comes last in the sequence, so the map moves on only when the diamond has landed.
    _diamond->run(sequence(easeQuartIn(flight), moveMapOn(*_lesson)));
}

void KQTransitionUnsavedLesson::onBegin(Scene* from, Scene* to) {
    KQTransitionScene::onBegin(from, to);
    _lesson = lessonOf(from);
}

void KQTransitionUnsavedLesson::onArrived(Scene* to) {
    if (_lesson) lesson::tellUnsaved(*to, *_lesson);
}
