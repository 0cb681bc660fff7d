// How DragBetweenTwoGroupsQuiz moves a thing between its groups, numbers what the second group holds, and undoes a
// wrong answer.
#include "engine/Engine.h"
#include "quiz/types/comparing/between/DragBetweenTwoGroupsQuiz.h"

using namespace engine;

namespace {

constexpr float pauseAfterDrop = 0.25f;
/// A thing grows by this much while it is dragged.
constexpr float liftedScale = 5.f / 3;

}  // namespace

void DragBetweenTwoGroupsQuiz::lift(Math_Object* object) {
    _restSize = object->getContentSize();
    object->setObjectSize(_restSize * liftedScale);
}

void DragBetweenTwoGroupsQuiz::drop(Math_Object* object, Math_Group* from, Math_Group* to, Vec2 point) {
    disableControlQuiz(pauseAfterDrop);
    object->setObjectSize(_restSize);
    object->setValueTextSize(0.4f * _restSize.height);
    // A full group refuses it, and it goes back to its own place, as it does from outside the groups.
    if (to && to != from && to->isFull()) to->onFullWarning();
    if (!to || to == from || to->isFull()) return _moves.sendBack(object);
    move(object, from, to, point);
    if (isUseDone() || !isRight()) return;
    kit::solvePlaced(*this, _objects, _options.request == Request::subtraction ? 0 : 0.5f);
}

void DragBetweenTwoGroupsQuiz::move(Math_Object* object, Math_Group* from, Math_Group* to, Vec2 point) {
    if (from) _moves.takeOut(object, from);
    to->addObject(object, point);
    guide()->resetIncorrectCount();
    if (counted()) label(object, to);
}

void DragBetweenTwoGroupsQuiz::label(Math_Object* object, Math_Group* to) {
    if (to == _second) {
        _numbered.push_back(object);
        object->setValueText(static_cast<int>(_numbered.size()));
        object->showValueTextWithAnimation();
        return;
    }
    object->hideValueTextWithAnimation(false);
    const auto place = std::ranges::find(_numbered, object);
    if (place == _numbered.end()) return;
    // Those after it count one less.
    for (auto after = _numbered.erase(place); after != _numbered.end(); ++after) {
        (*after)->hideValueTextWithAnimation(false);
        (*after)->setValueText(static_cast<int>(after - _numbered.begin()) + 1);
        (*after)->showValueTextWithAnimation();
    }
}

void DragBetweenTwoGroupsQuiz::onExplanation(bool correct) {
    if (!correct && questionIndex() == 0) {
        // Everything in the second group goes back to the first at once.
        for (Math_Object* object : _second->getListActive()) {
            _moves.takeOut(object, _second);
            object->hideValueTextWithAnimation(false);
            _first->addObject(object, _first->getWorldPosition());
        }
        _numbered.clear();
    }
    Quiz::onExplanation(correct);
}
