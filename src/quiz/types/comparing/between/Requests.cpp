// What makes each request of DragBetweenTwoGroupsQuiz right, and the next move toward it.
#include "quiz/types/comparing/between/DragBetweenTwoGroupsQuiz.h"

namespace {

/// The first of the things that is unlike the first one for the key; null when they are all alike.
Math_Object* firstUnlike(const kit::Quiz::Objects& things, math::comparison::Key key) {
    const auto odd =
        std::ranges::find_if(things, [&](const Math_Object* o) { return !o->isEqual(things.front(), key); });
    return odd == things.end() ? nullptr : *odd;
}

}  // namespace

bool DragBetweenTwoGroupsQuiz::isRight() const {
    switch (_options.request) {
        case Request::compare:
            return !_first->isEmpty() && !_second->isEmpty() && isOneKind(_first) && isOneKind(_second);
        case Request::more: return _second->getNumberObjects() > _first->getNumberObjects();
        default: return _second->getNumberObjects() == _quantity;
    }
}

bool DragBetweenTwoGroupsQuiz::isOneKind(const Math_Group* group) const {
    return !firstUnlike(group->getListActive(), _options.key);
}

kit::GroupMoves::Move DragBetweenTwoGroupsQuiz::nextMove() const {
    if (questionIndex() != 0) return {};
    const auto [object, into] = nextDrag();
    if (object && into) return {.object = object, .into = into};
    return {.done = _doneButton && isRight()};
}

std::pair<Math_Object*, Math_Group*> DragBetweenTwoGroupsQuiz::nextDrag() const {
    const auto firstOf = [](const Math_Group* group) -> Math_Object* {
        return group->isEmpty() ? nullptr : group->getListActive().front();
    };
    const int inSecond = _second->getNumberObjects();
    switch (_options.request) {
        case Request::more:
            if (inSecond > _first->getNumberObjects()) return {};
            return {firstOf(_first), _second};
        case Request::compare: {
            if (isRight()) return {};
            // Into an empty group, or into the group whose kind it is: the things unlike the first of their group.
            const auto unlikeFirst = [&](const Math_Group* group) {
                return firstUnlike(group->getListActive(), _options.key);
            };
            // Out of a group that holds them all, the first of its fewer kind: those like its first, when they are
            // fewer than the others, and otherwise the others.
            const auto ofFewerKind = [&](const Math_Group* group) {
                const Objects& things = group->getListActive();
                const auto alike = std::ranges::count_if(
                    things, [&](const Math_Object* o) { return o->isEqual(things.front(), _options.key); });
                return alike < std::ssize(things) - alike ? things.front() : unlikeFirst(group);
            };
            if (_first->isEmpty()) return {ofFewerKind(_second), _first};
            if (_second->isEmpty()) return {ofFewerKind(_first), _second};
            if (isOneKind(_first)) {
                Math_Object* head = firstOf(_second);
                return {head->isEqual(firstOf(_first), _options.key) ? head : unlikeFirst(_second), _first};
            }
            Math_Object* head = firstOf(_first);
            return {head->isEqual(firstOf(_second), _options.key) ? head : unlikeFirst(_first), _second};
        }
        default:
            if (inSecond > _quantity) return {firstOf(_second), _first};
            if (inSecond < _quantity) return {firstOf(_first), _second};
            return {};
    }
}
