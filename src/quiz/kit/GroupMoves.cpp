/*
 * Provides the steps that dragging quizzes share: starting a drag, showing a supply with its done
 * button, sending things back and solving. GroupMoves joins them into a part that keeps track of
 * the one dragged thing and leaves the meaning of a drop to its rules. Hints and self-play both
 * ask rules.nextMove for a fresh move, and self-play goes through the same lift and drop as the
 * child.
 */
#include "quiz/kit/GroupMoves.h"

#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"

namespace kit {
namespace {

/// What the done button takes of the right bar's height, and of the bottom bar's width.
constexpr engine::Size doneButtonRoom{240, 125};
/// The share of the screen's height by which the bottom bar's picture rises above its panel.
constexpr float barEdge = 0.03f;

/// The hand fades in on the thing, rests, and slides it to the point.
void swipeHint(engine::Vec2 from, engine::Vec2 to) {
    QuizGuideCenter* guide = Quiz::guide();
    if (GAFAnimation* hand = guide->getHand()) hand->setVisible(true);
    guide->setHandPoint(from);
    guide->guideBySwipe(engine::sequence(engine::placeAt(from), engine::fadeIn(0.25f), engine::delayFor(0.5f)), to);
}

}  // namespace

// The caller owns the dragged slot and must set it to null when the drop comes; until then every
// other object is refused.
bool beginDrag(Math_Object*& dragged, Math_Object* object) {
    if (dragged && dragged != object) {
        object->setAllowMove(false);
        object->backToLast();
        return false;
    }
    dragged = object;
    object->onDragObject();
    return true;
}

void answerDone(Quiz& quiz, Math_Answer* button, bool right, const Quiz::Objects& objects) {
    if (quiz.getState() != Quiz::State::playing) return;
    button->onAnimationClick(right);
    // Nothing is locked after a wrong answer, so the things can still be moved.
    if (!right) return quiz.onExplanation(false);
    solvePlaced(quiz, objects, 0);
}

Math_Answer* makeDoneButton(Quiz& quiz, engine::Vec2 at, Quiz::AnswerCallback pressed) {
    Math_Answer* button =
        Quiz::createAnswer(Quiz::getTextByTextGroup("done"), Quiz::AnswerType::done, std::move(pressed));
    button->setPosition(at);
    // This replaces the button that the quiz held before. The new one is not yet in the scene.
    quiz.doneButton() = button;
    return button;
}

Math_Answer* showDoneButton(Quiz& quiz, engine::Vec2 at, Quiz::AnswerCallback pressed) {
    Math_Answer* button = makeDoneButton(quiz, at, std::move(pressed));
    quiz.addChildNode(button);
    button->onShow(0, ObjectShowType::fade);
    return button;
}

engine::Rect showSupplyAtRight(Quiz& quiz, const Quiz::Objects& things, float width, Quiz::AnswerCallback onDone, int z,
                               std::optional<float> foot) {
    const engine::Size screen = engine::visibleSize();
    // Has to come before onDone is moved into the bar, as the test needs the callback. Without a
    // foot, the things start 125 up when there is a button and at 0 when there is none.
    const float bottom = foot.value_or(onDone ? doneButtonRoom.height : 0);
    quiz.onShowRightBar(0, width / screen.width, std::move(onDone));
    // Leaves 20 free at the left and 25 at the right: a bar 300 wide gives the things 255.
    layOut(Nodes(things), {20, bottom, width - 45, questionFoot() - bottom});
    for (Math_Object* thing : things) quiz.addChildNodeToRightPanel(thing, z);
    Quiz::randomShow(Nodes(things), 0, ObjectShowType::right);
    return {0, 0, screen.width - width, questionFoot()};
}

engine::Rect showSupplyInBar(Quiz& quiz, const Quiz::Objects& things, float ratio, Quiz::AnswerCallback onDone, int z) {
    engine::Rect area = band(0, ratio, 30);
    // Tested before onDone is moved away on the next step, for the same reason as in the right
    // bar.
    if (onDone) area.size.width -= doneButtonRoom.width;
    quiz.onShowBottomBar(0, ratio, std::move(onDone));
    layOut(Nodes(things), area);
    for (Math_Object* thing : things) quiz.addChildNodeToBottomPanel(thing, z);
    Quiz::randomShow(Nodes(things), 0, ObjectShowType::bottom);
    // The picture's edge is added to the bar's share, so a bar of 0.25 leaves the room above 0.28.
    return belowQuestion(ratio + barEdge);
}

void solvePlaced(Quiz& quiz, const Quiz::Objects& objects, float delay) {
    for (Math_Object* object : objects) object->setTouch(Quiz::TouchPermission::none);
    quiz.solve(delay);
}

Math_Object* copyInPlace(Quiz& quiz, Math_Object* lifted) {
    Math_Object* copy = lifted->clone();
    copy->onShow(0, ObjectShowType::fade);
    // The copy takes the lifted thing's place in the dragers, so their order holds. A caller with
    // a supply list of its own must put the returned copy there too.
    std::ranges::replace(quiz.dragers(), lifted, copy);
    return copy;
}

void sendBack(Quiz& quiz, Math_Object* object, Back to) {
    // Read before the thing is sent off, since both the sound and the way it leaves depend on it.
    const bool moved = object->isMoved();
    if (moved) quiz.onMovebackAudio();
    switch (to) {
        case Back::toLast: object->backToLast(); break;
        case Back::toStart: object->backToStart(); break;
        case Back::away: object->onHide(0, moved ? ObjectShowType::rotate : ObjectShowType::fade); break;
    }
}

// The callbacks hold this part's address, so it must live as long as the things can be dragged.
void GroupMoves::take(Math_Object* object) {
    object->setMoveCallback([this](Math_Object* lifted) { lift(lifted); },
                            [this](Math_Object* dropped, engine::Vec2 point) { drop(dropped, point); });
}

// Where groups overlap, the first in the list gets the thing.
Math_Group* GroupMoves::groupAt(engine::Vec2 point) const {
    const auto group = std::ranges::find_if(_groups, [&](const Math_Group* g) { return g->isTouchOnGroup(point); });
    return group == _groups.end() ? nullptr : *group;
}

Math_Group* GroupMoves::groupHolding(const Math_Object* object) const {
    const auto group = std::ranges::find_if(_groups, [&](const Math_Group* g) { return g->hasObject(object); });
    return group == _groups.end() ? nullptr : *group;
}

void GroupMoves::takeOut(Math_Object* object, Math_Group* from) const {
    from->removeObject(object);
    _quiz.addChildNode(object, engine::topZ - 1);
}

// A block comes before a point, and a point before the start position. With neither block nor
// point, the move must have an object.
engine::Vec2 GroupMoves::targetOf(const Move& move) {
    if (move.into) return move.into->getWorldPosition();
    return move.at ? *move.at : move.object->getStartPosition();
}

void GroupMoves::hint() const {
    const Move move = rules.nextMove ? rules.nextMove() : Move{};
    if (move.object && move.swipes) return swipeHint(move.object->getGuidePoint(), targetOf(move));
    if (move.object) return Quiz::guide()->guideByDragDrop(move.object->getGuidePoint(), targetOf(move));
    const Math_Answer* button = move.done ? _quiz.doneButton() : nullptr;
    button ? Quiz::guide()->guideByTouch(button->getWorldPosition()) : Quiz::guide()->guideNone();
}

void GroupMoves::playMove() {
    const Move move = rules.nextMove ? rules.nextMove() : Move{};
    if (Math_Object* object = move.object) {
        // A locked thing is left alone for now, and the done button is not pressed instead.
        if (object->isLocked()) return;
        const engine::Vec2 point = targetOf(move);
        lift(object);
        // The target is a point of the world, while a position is relative to the parent. The
        // parent is looked up after lift, because onLift may have changed it.
        if (const engine::Node* carrier = object->getParent()) object->setPosition(carrier->toLocal(point));
        return drop(object, point);
    }
    if (Math_Answer* button = _quiz.doneButton(); button && move.done) button->onAutoClick();
}

void GroupMoves::lift(Math_Object* object) {
    // onLift runs only for the thing that wins the drag, not for others under the same touch.
    if (beginDrag(_dragged, object) && rules.onLift) rules.onLift(object);
}

void GroupMoves::drop(Math_Object* object, engine::Vec2 point) {
    // Cleared before the rule runs, so the next drag can begin whatever onDrop does. The group
    // that held the thing is looked up now, so it is null if onLift already took the thing out.
    _dragged = nullptr;
    if (rules.onDrop) rules.onDrop(object, groupHolding(object), groupAt(point), point);
}

}  // namespace kit
