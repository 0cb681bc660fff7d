// How SortedToGroupQuiz judges a drop, sends a thing back, and finds the next right move.
#include "engine/Engine.h"
#include "quiz/types/comparing/sorted/SortedToGroupQuiz.h"

using namespace engine;

namespace {

constexpr float pauseAfterDrop = 0.25f;
/// The child sees the last thing placed before the sorting is judged.
constexpr float explainAfterLast = 1;

}  // namespace

const Math_Object* SortedToGroupQuiz::referenceOf(const Math_Group* group) const {
    if (!_options.bySample) return group->getFirst();
    return _groupSamples[group->getId()];
}

bool SortedToGroupQuiz::matches(const Math_Object* reference, const Math_Object* object) const {
    if (showsNumbers(_options.mode)) {
        return kit::sortsWith(_numberSort, _digit, reference->getComparisonValue().number,
                              object->getComparisonValue().number);
    }
    return object->isEqual(reference, _options.key);
}

SortedToGroupQuiz::Objects SortedToGroupQuiz::oneOfEachKind(const Objects& things) const {
    Objects kinds;
    for (Math_Object* thing : things) {
        if (std::ranges::none_of(kinds, [&](const Math_Object* kind) { return matches(kind, thing); }))
            kinds.push_back(thing);
    }
    return kinds;
}

bool SortedToGroupQuiz::belongs(const Math_Object* object, const Math_Group* group) const {
    const Math_Object* reference = referenceOf(group);
    const bool own = reference && (reference == object || matches(reference, object));
    if (group != _lastGroup) return own || !reference;
    // The last group also takes what belongs in no other.
    return own || std::ranges::none_of(_groups, [&](const Math_Group* other) {
               const Math_Object* theirs = referenceOf(other);
               return other != group && theirs && matches(theirs, object);
           });
}

Math_Group* SortedToGroupQuiz::targetOf(const Math_Object* object) const {
    const Math_Group* holding = _moves.groupHolding(object);
    if (holding && belongs(object, holding)) return nullptr;
    const auto takes = [&](const Math_Group* group) {
        return group != holding && !group->isFull() && (referenceOf(group) || group == _lastGroup) &&
               belongs(object, group);
    };
    if (const auto group = std::ranges::find_if(_groups, takes); group != _groups.end()) return *group;
    // Matched by their first things, the groups take a new kind in one that is still empty.
    if (_options.bySample) return nullptr;
    const auto empty = std::ranges::find_if(_groups, [](const Math_Group* g) { return g->isEmpty(); });
    return empty == _groups.end() ? nullptr : *empty;
}

bool SortedToGroupQuiz::checkComplete() {
    _wrong.clear();
    _unsorted.clear();
    for (Math_Object* object : _objects) {
        const Math_Group* group = _moves.groupHolding(object);
        if (!group) {
            _unsorted.push_back(object);
        } else if (!belongs(object, group)) {
            _wrong.push_back(object);
        }
    }
    if (_options.leftover != Leftover::mayStay) return _wrong.empty() && _unsorted.empty();
    return _wrong.empty() && std::ranges::none_of(_unsorted, [&](const Math_Object* object) {
               return std::ranges::any_of(_groups, [&](const Math_Group* group) { return belongs(object, group); });
           });
}

void SortedToGroupQuiz::drop(Math_Object* object, Math_Group* from, Math_Group* to, Vec2 point) {
    if (from && from == to) {
        object->onDropObject(object->backToLast(), 1.2f);
        return;
    }
    if (from) _moves.takeOut(object, from);
    if (!to) {
        disableControlQuiz(pauseAfterDrop);
        return sendBack(object);
    }
    // A group that does not take it, or has no room, sends it back as a wrong move.
    if ((!_options.byDoneButton && !belongs(object, to)) || !to->addObject(object, point)) {
        countWrongAnswer();
        return sendBack(object);
    }
    guide()->resetIncorrectCount();
    if (_options.byDoneButton) return;
    if (checkComplete()) return kit::solvePlaced(*this, _objects, explainAfterLast);
    if (!_unsorted.empty()) return disableControlQuiz(pauseAfterDrop);
    // Everything is placed, but not all of it rightly. The question stays in play, as it is asked again.
    stopSpeakQuestion(true);
    disableControlQuiz();
    explainAfter(explainAfterLast, [this] { onExplanation(false); });
}

void SortedToGroupQuiz::sendBack(Math_Object* object) {
    resize(object, _restSize);
    _moves.sendBack(object, kit::GroupMoves::Back::toStart);
}

void SortedToGroupQuiz::onExplanation(bool correct) {
    Quiz::onExplanation(correct);
    if (correct) return;
    // What is in the wrong group goes back to the panel; what is not yet sorted stays.
    for (Math_Object* object : _wrong) {
        if (Math_Group* group = _moves.groupHolding(object)) _moves.takeOut(object, group);
        resize(object, _restSize);
        object->backToStart();
    }
    if (!_wrong.empty()) onMovebackAudio();
    speakQuestion(true, false);
}

kit::GroupMoves::Move SortedToGroupQuiz::nextMove() const {
    for (Math_Object* object : _objects) {
        if (object->getTouch() != TouchPermission::drag) continue;
        if (Math_Group* group = targetOf(object)) return {.object = object, .into = group};
        // A thing in a group where it does not belong, which belongs in no other, goes back.
        if (const Math_Group* holding = _moves.groupHolding(object); holding && !belongs(object, holding)) {
            return {.object = object};
        }
    }
    return {.done = _options.byDoneButton && _doneButton};
}
