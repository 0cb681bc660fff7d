// What the quizzes do in which the child drags things into groups and between them.
#pragma once

#include <optional>

#include "quiz/kit/Quiz.h"

namespace kit {

/// Begins the drag of the object, unless another is being dragged: objects that overlap all hear the same touch, and
/// the others go back and wait for the touch to end. Returns whether the object is dragged.
bool beginDrag(Math_Object*& dragged, Math_Object* object);

/// The done button's answer: it shows right or wrong; a right one leaves nothing to move and goes on, and a wrong one
/// goes to the quiz's onExplanation. It is not taken once the question is answered.
void answerDone(Quiz& quiz, Math_Answer* button, bool right, const Quiz::Objects& objects);

/// The done button at that point, which is the quiz's done button from then on; the quiz adds it and shows it.
Math_Answer* makeDoneButton(Quiz& quiz, engine::Vec2 at, Quiz::AnswerCallback pressed);

/// The same, added to the quiz where it stands and faded in.
Math_Answer* showDoneButton(Quiz& quiz, engine::Vec2 at, Quiz::AnswerCallback pressed);

/// The things to drag, laid out on a bar at the right that is `width` wide, above the done button that `onDone` makes
/// there, or from `foot` points up where it is given; the bar and the things come in. Gives the room left of the bar,
/// for the groups.
engine::Rect showSupplyAtRight(Quiz& quiz, const Quiz::Objects& things, float width, Quiz::AnswerCallback onDone,
                               int z = 2, std::optional<float> foot = {});
/// The same on the bottom bar, of that share of the screen's height, left of the done button. Gives the room above.
engine::Rect showSupplyInBar(Quiz& quiz, const Quiz::Objects& things, float ratio, Quiz::AnswerCallback onDone,
                             int z = 2);

/// Everything is where it belongs: nothing can be dragged any more, and the question is solved after the delay.
void solvePlaced(Quiz& quiz, const Quiz::Objects& objects, float delay);

/// A thing of an endless supply is lifted: a copy of it fades in where it stood, to be dragged in its turn.
Math_Object* copyInPlace(Quiz& quiz, Math_Object* lifted);

/// Where a thing that no place takes goes: back to where it was lifted, back to where it started, or away, as a copy
/// of an endless supply does.
enum class Back { toLast, toStart, away };
/// A drop that no place takes: the sound of going back when the thing had moved, and then the thing goes back. A
/// thing that goes away turns as it leaves when it had moved, and fades otherwise.
void sendBack(Quiz& quiz, Math_Object* object, Back to = Back::toLast);

/// Things that the child drags into the groups of one of the quiz's lists, and between them, one at a time. The part
/// holds the drag, finds the group that a dropped thing came from and the one it is dropped on, and hints and plays
/// the next right move. The type's rules say what a drop does and which move is right; the list stays the quiz's.
class GroupMoves final : public Part {
public:
    /// The next right move: a thing into a group, or back to where it started, or else the done button.
    struct Move {
        Math_Object* object = nullptr;
        /// Where the thing goes: into a block, or to a point of the world; with neither, back to where it started.
        const engine::Node* into = nullptr;
        std::optional<engine::Vec2> at = {};
        /// With no thing: the done button is pressed.
        bool done = false;
        /// The hand's hint slides the thing there, rather than picking it up and dropping it.
        bool swipes = false;

        explicit operator bool() const { return object || done; }
    };
    struct Rules {
        /// After a thing is lifted, once it is the one dragged.
        std::function<void(Math_Object*)> onLift = {};
        /// What a drop does, with the group that held the thing and the one under the point; either may be null.
        std::function<void(Math_Object*, Math_Group* from, Math_Group* to, engine::Vec2 point)> onDrop = {};
        /// The next right move, or none when nothing is left to do.
        std::function<Move()> nextMove = {};
    };

    GroupMoves(Quiz& quiz, const std::vector<Math_Group*>& groups) : Part(quiz), _groups(groups) {}

    Rules rules;

    /// Lets the child drag the thing, through this part.
    void take(Math_Object* object);
    Math_Group* groupAt(engine::Vec2 point) const;
    Math_Group* groupHolding(const Math_Object* object) const;
    /// Takes the thing out of its group, onto the quiz's layer above the groups.
    void takeOut(Math_Object* object, Math_Group* from) const;
    using Back = kit::Back;
    /// A drop that no place takes, as kit::sendBack.
    void sendBack(Math_Object* object, Back to = Back::toLast) const { kit::sendBack(_quiz, object, to); }

    /// Done when no move is left, such as once the question is answered.
    bool isDone() const override { return !rules.nextMove || !rules.nextMove(); }
    /// The hand drags the thing to where it goes, or presses the done button.
    void hint() const override;
    /// For self-play: carries the thing there and drops it, or presses the done button.
    void playMove() override;
    /// The groups and the things leave with the quiz's blocks.
    void hide() override {}

private:
    static engine::Vec2 targetOf(const Move& move);
    void lift(Math_Object* object);
    void drop(Math_Object* object, engine::Vec2 point);

    const std::vector<Math_Group*>& _groups;
    Math_Object* _dragged = nullptr;
};

}  // namespace kit
