/*
 * Moves pictures between a supply and groups with target counts, and decides when those counts are
 * right. A drag runs through lift, which takes the picture out of the supply, then drop, which
 * finds the groups at both ends and passes them to transfer; a picture that no group takes ends in
 * sendBack. Completeness is not stored but worked out from the goals' surpluses on demand, so
 * judging, hints and self-play follow the same state. The supply has to be filled before a show
 * method lays it out.
 */
#include "quiz/kit/GroupFiller.h"

#include <algorithm>

#include "engine/Engine.h"
#include "quiz/kit/GroupMoves.h"

using namespace engine;

namespace kit {
namespace {

constexpr float labelShare = 0.4f;
/// A crowded group draws its pictures small; the count on each stays readable all the same.
constexpr float smallestLabel = 24;
constexpr float pauseAfterDrop = 0.25f;

// The number is 0.4 of the picture's height but at least 24: a picture 100 high gets 40, and below
// a height of 60 the minimum takes over.
void resize(Math_Object* object, Size size) {
    object->setObjectSize(size);
    object->setValueTextSize(std::max(labelShare * size.height, smallestLabel));
}

// Closes the gap that a removed picture leaves: after 2 is taken from 1, 2, 3, the picture that
// carried 3 carries 2.
void renumber(const Math_Group* group) {
    int number = 0;
    for (Math_Object* object : group->getListActive()) object->setValueText(++number);
}

}  // namespace

// The id is the picture's index at the time of adding, so the ids run 0, 1, 2 as long as the whole
// supply is added before any picture is lifted out.
Math_Object* GroupFiller::addSupply(math::ImageRef picture, Size size) {
    const int id = static_cast<int>(_supply.size());
    Math_Object* object = Quiz::createObject(id, Quiz::TouchPermission::drag, std::move(picture), nullptr, size);
    object->useBMFont(_quiz.fontIndex());
    object->setMoveCallback([this](Math_Object* lifted) { lift(lifted); },
                            [this](Math_Object* dropped, Vec2 point) { drop(dropped, point); });
    _quiz.dragers().push_back(object);
    return _supply.emplace_back(object);
}

std::vector<Math_Group*> GroupFiller::groups() const {
    std::vector<Math_Group*> groups;
    for (const Goal& goal : _goals) groups.push_back(goal.group);
    return groups;
}

// The dragers hold the same pictures, so they are taken out there and added again in the new
// order.
void GroupFiller::shuffleSupply() {
    shuffleList(_supply);
    removeOwn(_quiz.dragers(), _supply);
    addOwn(_quiz.dragers(), _supply);
}

Math_Group* GroupFiller::addGroup(Math_Group* group, int target) {
    _goals.push_back({group, target});
    return group;
}

// The empty callback matters: the bar layouts test it to decide whether to keep room for a button.
Quiz::AnswerCallback GroupFiller::doneCallback() {
    if (!rules.byDoneButton) return {};
    return [this](Math_Answer* button) { judge(button); };
}

Rect GroupFiller::show() {
    constexpr Vec2 step{150, 0};
    // With a done button, the button stands 150 right of the middle and the first picture 150 left
    // of it; without one the first picture is in the middle. Each further picture stands 150 more
    // to the left.
    Vec2 place = visibleSize().at(0.5f, 0.15f);
    if (rules.byDoneButton) {
        showDoneButton(_quiz, place + step, doneCallback());
        place -= step;
    }
    for (Math_Object* object : _supply) {
        object->setPosition(std::exchange(place, place - step));
        _quiz.addChildNode(object);
        object->onShow(0.5f);
    }
    return belowQuestion(0.23f);
}

Rect GroupFiller::showInRightBar(std::optional<float> foot) {
    // The bar is a fifth of the screen but at least 300 wide: 400 on a screen of 2000, 300 on one
    // of 1200.
    return showSupplyAtRight(_quiz, _supply, std::max(300.f, 0.2f * visibleSize().width), doneCallback(), 2, foot);
}

Rect GroupFiller::showInBar(float ratio) {
    return showSupplyInBar(_quiz, _supply, ratio, doneCallback());
}

void GroupFiller::showInRow(Rect area) {
    layOutInLine(Nodes(_supply), area);
    _quiz.addAll(Nodes(_supply), 1);
    showInTurn(Nodes(_supply), 0.5f, ObjectShowType::scale);
}

void GroupFiller::hide() {
    Quiz::randomHide(_supply);
    for (const Goal& goal : _goals) goal.group->setDisable(0, ObjectShowType::left);
    // The quiz's pointer is cleared along with the button, since isDone takes a button that is
    // still set as one waiting to be pressed.
    if (Math_Answer* button = std::exchange(_quiz.doneButton(), nullptr)) button->setDisable(0, ObjectShowType::fade);
}

void GroupFiller::keepGroupsOnly() {
    Quiz::randomHide(_supply);
    removeOwn(_quiz.dragers(), _supply);
    _supply.clear();
    if (Math_Answer* button = std::exchange(_quiz.doneButton(), nullptr)) button->setDisable(0, ObjectShowType::fade);
    for (const Goal& goal : _goals) {
        for (Math_Object* object : goal.group->getListActive()) object->setTouch(Quiz::TouchPermission::none);
    }
}

// Once the question index is past the last group, no group is asked about, so nextGoal finds
// nothing and the filling counts as complete.
bool GroupFiller::isAsked(const Math_Group* group) const {
    const int index = _quiz.questionIndex();
    return !rules.groupByGroup || (index < std::ssize(_goals) && _goals[index].group == group);
}

// The pointer leads into _goals and holds only until another group is added.
const GroupFiller::Goal* GroupFiller::nextGoal() const {
    for (const Goal& goal : _goals) {
        if (isAsked(goal.group) && goal.surplus() != 0) return &goal;
    }
    return nullptr;
}

Math_Group* GroupFiller::groupWhere(const std::function<bool(const Math_Group*)>& fits) const {
    const auto goal = std::ranges::find_if(_goals, fits, &Goal::group);
    return goal == _goals.end() ? nullptr : goal->group;
}

bool GroupFiller::accepts(const Math_Group* group, const Math_Object* object) const {
    return isAsked(group) && (!rules.accepts || rules.accepts(group, object));
}

bool GroupFiller::isDone() const {
    return !rules.judged || _goals.empty() || (isComplete() && !(rules.byDoneButton && _quiz.doneButton()));
}

// An empty move means either that the counts are right or that no supply picture is accepted, so
// callers check isComplete before they turn to the done button.
GroupFiller::Move GroupFiller::nextMove() const {
    const Goal* goal = nextGoal();
    if (!goal) return {};
    // A supply that can run out may be held up in a later group, so a surplus anywhere goes first.
    for (const Goal& each : _goals) {
        if (isAsked(each.group) && each.surplus() > 0)
            return {.object = each.group->getListActive().back(), .outOf = each.group};
    }
    // No asked group has a surplus here, so the goal is short of pictures and the first one it
    // accepts will do.
    for (Math_Object* object : _supply) {
        if (accepts(goal->group, object)) return {.object = object, .into = goal->group};
    }
    return {};
}

void GroupFiller::hint() const {
    if (const Goal* goal = rules.hintsInOrder ? nextGoal() : nullptr) {
        if (goal->surplus() > 0) {
            const Vec2 from = goal->group->getListActive().back()->getGuidePoint();
            return Quiz::guide()->guideByDragDrop(from, {from.x, goal->group->getWorldPosition().y + 200});
        }
        const auto object =
            std::ranges::find_if(_supply, [&](Math_Object* each) { return accepts(goal->group, each); });
        // If the supply has nothing for this group, the hint falls through to the general move
        // below.
        if (object != _supply.end())
            return Quiz::guide()->guideByDragDrop((*object)->getGuidePoint(), goal->group->getWorldPosition());
    }
    const Move move = nextMove();
    if (move.into) return Quiz::guide()->guideByDragDrop(move.object->getGuidePoint(), move.into->getWorldPosition());
    if (move.outOf)
        return Quiz::guide()->guideByDragDrop(move.object->getGuidePoint(), move.object->getStartPosition());
    const Math_Answer* button = isComplete() ? _quiz.doneButton() : nullptr;
    button ? Quiz::guide()->guideByTouch(button->getWorldPosition()) : Quiz::guide()->guideNone();
}

// A picture going in takes the same lift and drop as the child's drag. One coming out goes
// straight to transfer with no group to enter, which sends it back.
void GroupFiller::playMove() {
    const Move move = nextMove();
    if (move.into) {
        lift(move.object);
        return drop(move.object, move.into->getWorldPosition());
    }
    if (move.outOf) return transfer(move.object, move.outOf, nullptr, move.object->getStartPosition());
    if (Math_Answer* button = _quiz.doneButton(); button && isComplete()) button->onAutoClick();
}

void GroupFiller::lift(Math_Object* object) {
    if (!beginDrag(_dragged, object)) return;
    const auto place = std::ranges::find(_supply, object);
    // A picture lifted out of a group is not in the supply, which then stays as it is.
    if (place == _supply.end()) return;
    // Kept before a group resizes the picture, so that sendBack can restore it.
    _supplySize = object->getContentSize();
    if (rules.endless) {
        *place = copyInPlace(_quiz, object);
    } else {
        _supply.erase(place);
        _quiz.popObjectFromDragers(object);
    }
}

void GroupFiller::drop(Math_Object* object, Vec2 point) {
    _dragged = nullptr;
    _quiz.disableControlQuiz(pauseAfterDrop);
    Math_Group* from = groupWhere([&](const Math_Group* group) { return group->hasObject(object); });
    Math_Group* to = groupWhere([&](const Math_Group* group) { return group->isTouchOnGroup(point); });
    // A dragged picture stays in its group's list until transfer removes it. So one that was only
    // tapped, or dropped on its own group, returns to its cell without being renumbered or judged.
    if (from && (from == to || !object->isMoved())) {
        if (object->isMoved()) _quiz.onMovebackAudio();
        object->backToLast();
        return;
    }
    transfer(object, from, to, point);
    if (rules.judged && !rules.byDoneButton && isComplete()) finish(0.5f);
}

void GroupFiller::transfer(Math_Object* object, Math_Group* from, Math_Group* to, Vec2 point) {
    const bool moved = object->isMoved();
    if (from) {
        from->removeObject(object);
        _quiz.addChildNode(object, topZ - 1);
        renumber(from);
    }
    const bool welcome = to && accepts(to, object);
    if (welcome && to->addObject(object, point)) {
        resize(object, to->fitGroupSize());
        // The count already includes this picture, so the third one in gets 3. The number is set
        // even when the rules keep it hidden.
        object->setValueText(to->getNumberObjects());
        rules.numbered ? object->showValueTextWithAnimation() : object->hideValueTextWithAnimation(false);
        return Quiz::guide()->resetIncorrectCount();
    }
    // Only a picture that was really moved onto a group can be wrong; a tap or a drop beside the
    // groups is not. A welcome picture gets this far only when addObject did not take it.
    if (rules.judged && moved && to && ((!welcome && rules.refusedIsWrong) || (welcome && rules.fullIsWrong)))
        _quiz.countWrongAnswer();
    if (moved) _quiz.onMovebackAudio();
    sendBack(object, moved);
}

// The picture must already be out of its group. In an endless supply a copy has taken its place,
// so it vanishes; otherwise it rejoins both lists that lift removed it from, at their ends.
void GroupFiller::sendBack(Math_Object* object, bool moved) {
    object->hideValueTextWithAnimation(false);
    if (rules.endless) return object->onHide(0, moved ? ObjectShowType::rotate : ObjectShowType::fade);
    resize(object, _supplySize);
    object->backToStart();
    _supply.push_back(object);
    _quiz.dragers().push_back(object);
}

void GroupFiller::judge(Math_Answer* doneButton) {
    if (_quiz.getState() != Quiz::State::playing) return;
    doneButton->onAnimationClick(isComplete());
    if (isComplete()) return finish(0);

    if (rules.wrongDoneSoundsBack) _quiz.onMovebackAudio();
    for (const Goal& goal : _goals) {
        // Groups with the right count keep their pictures. One that is off loses all of them: with
        // a target of 3 and 5 inside, all five go back, not just two.
        if (!rules.startsAgain || !isAsked(goal.group) || goal.surplus() == 0) continue;
        while (Math_Object* object = goal.group->popBackObject()) {
            _quiz.addChildNode(object, 10);
            sendBack(object, true);
        }
    }
    _quiz.onExplanation(false);
}

// Locks the pictures in all groups, including those that the question is not about.
void GroupFiller::finish(float delay) {
    // An object that is still flying back into its cell unlocks itself as it lands.
    for (const Goal& goal : _goals) {
        for (Math_Object* object : goal.group->getListActive()) object->setTouch(Quiz::TouchPermission::none);
    }
    _quiz.solve(delay);
}

}  // namespace kit
