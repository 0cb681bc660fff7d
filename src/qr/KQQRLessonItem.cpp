/*
 * Fills one list row from the curriculum and passes its two buttons on to whoever set the
 * callbacks. The ids are stored when the row is created and handed back on a press, so the row
 * itself opens nothing. The owner calls setCallback after createView; until then the buttons do
 * nothing.
 */
#include "qr/KQQRLessonItem.h"

#include "core/kqhelper/Language.h"
#include "core/kqhelper/Media.h"
#include "core/kqhelper/Ui.h"
#include "data/Curriculum.h"
#include "engine/Stage.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr float rowHeight = 300;

}  // namespace

KQQRLessonItem* KQQRLessonItem::createView(int lessonId, int guidedVideoId) {
    auto* row = make<KQQRLessonItem>();
    if (!loadLayout(
            *row, "csb/qr_code/qr_lesson_item.csb",
            {{"playLesson", [row] { row->playLesson(); }}, {"watchGuidedVideo", [row] { row->watchGuidedVideo(); }}}))
        return nullptr;
    row->didLoadFromCSB(lessonId, guidedVideoId);
    return row;
}

void KQQRLessonItem::didLoadFromCSB(int lessonId, int guidedVideoId) {
    setTouchEnabled(true);
    kqhelper::ui::changeDisplayLanguage(this);
    _lessonId = lessonId;
    _guidedVideoId = guidedVideoId;
    kq::Curriculum& curriculum = *kq::Curriculum::getInstance();
    const kq::db::Lesson lesson = curriculum.getLessonById(lessonId);
    // An id below 1 means there is no such lesson. The row then keeps the texts and picture of its
    // layout, but its buttons still pass on the ids stored above.
    if (lesson.lesson_id < 1) return;
    Node* card = getChildByName("bg");
    if (!card) return;
    if (auto* name = card->getChildByName<Text>("name"))
        name->setText(kqhelper::language::getCourseName("lesson", lesson.lesson_id, lesson.name));
    const kq::db::Skill skill = curriculum.getSkillById(lesson.skill_id);
    // Without a thumb path the picture from the layout stays.
    if (const std::string thumb = kqhelper::ui::getSkillThumb(skill.skill_id); !thumb.empty()) {
        if (auto* picture = card->getChildByName<ImageView>("thumb")) picture->setPicture(thumb);
    }
}

void KQQRLessonItem::setCallback(Callback playLesson, Callback watchGuidedVideo) {
    _playLesson = std::move(playLesson);
    _watchGuidedVideo = std::move(watchGuidedVideo);
}

void KQQRLessonItem::onEnter() {
    Layout::onEnter();
    // Stretches the row to the width of the screen at a fixed height, which replaces the size from
    // the layout.
    doLayout(*this, {visibleSize().width, rowHeight});
}

void KQQRLessonItem::playLesson() {
    if (_playLesson) _playLesson(_lessonId);
}

void KQQRLessonItem::watchGuidedVideo() {
    if (_watchGuidedVideo) _watchGuidedVideo(_guidedVideoId);
}
