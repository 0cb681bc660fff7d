#include "settings/popups/KQGradeSelectionPopup.h"

#include "analytics/EventLogger.h"
#include "data/Curriculum.h"
#include "settings/profiles/Pickers.h"

using namespace engine;

KQGradeSelectionPopup* KQGradeSelectionPopup::createView() {
    return makeLoaded<KQGradeSelectionPopup>();
}

KQGradeSelectionPopup::KQGradeSelectionPopup() {
    if (!load("csb/grade.csb", "grade_selection",
              {{"onClose", [this] { answer(); }},
               {"onGrade", [this](Widget* sender) { answer([&] { apply(sender->getTag()); }); }}})) {
        return;
    }
    settings::addGradeButtons(*this, true);
    settings::showChoices(*this, {.grade_id = kq::Curriculum::getInstance()->getCurrentGradeId()});
}

void KQGradeSelectionPopup::apply(int gradeId) {
    kq::Curriculum* curriculum = kq::Curriculum::getInstance();
    settings::showChoices(*this, {.grade_id = gradeId});
    kq::pushEvent(
        "choose_grade",
        {{"view_screen", true}, {"grade_id", gradeId}, {"grade_name", curriculum->getGradeNameById(gradeId)}});
    if (gradeId == curriculum->getCurrentGradeId()) return;
    curriculum->setCurrentGradeId(gradeId);
    if (auto* receiver = _delegate.get()) receiver->onGradeChanged();
}
