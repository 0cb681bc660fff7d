#pragma once

#include <optional>

#include "quiz/kit/Quiz.h"

namespace kit {

/// Groups that the child fills to given counts by dragging objects in from a supply, which is among the quiz's
/// `_dragers` too. Objects can be dragged out again. The task is judged after every drop, or by a done button.
class GroupFiller final : public Part {
public:
    struct Rules {
        /// An object that is taken leaves a copy behind, and vanishes instead of going back.
        bool endless = true;
        /// Whether only the done button judges.
        bool byDoneButton = true;
        /// Whether the objects in a group carry their numbers.
        bool numbered = false;
        /// Whether a drop on a full group counts as a wrong answer, as a refused one does.
        bool fullIsWrong = false;
        /// Whether question i is about group i alone. Other groups then take nothing.
        bool groupByGroup = false;
        /// Whether "done" at the wrong time empties the groups whose count is off.
        bool startsAgain = true;
        /// Whether the filling is the task. Without it the groups are a model that the child may use: they judge
        /// nothing, count no refused object as wrong, and the part is always done.
        bool judged = true;
        /// Whether the hint visits the groups in their order, and shows a group's extra picture lifted to 200 points
        /// above the group, where it is no longer in one; without it, a surplus anywhere goes first, back to where
        /// the picture was.
        bool hintsInOrder = false;
        /// Whether a drop on a group that does not take the object, as one of another kind, counts as a wrong answer.
        bool refusedIsWrong = true;
        /// Whether a wrong "done" plays the move-back sound as the wrong groups empty.
        bool wrongDoneSoundsBack = false;
        /// Which objects a group takes; without it, all.
        std::function<bool(const Math_Group*, const Math_Object*)> accepts = {};
    };

    explicit GroupFiller(Quiz& quiz) : Part(quiz) {}

    Rules rules;

    Math_Object* addSupply(math::ImageRef picture, engine::Size size);
    /// The group must be empty.
    Math_Group* addGroup(Math_Group* group, int target);

    const Quiz::Objects& supply() const { return _supply; }
    std::vector<Math_Group*> groups() const;
    /// Mixes the supply, which lies in the order of its making.
    void shuffleSupply();

    /// These show the supply, with the done button if there is one, and return the part of the screen that is left.
    /// Without a bar there is room for two objects.
    engine::Rect show();
    /// With `foot`, the supply stands from that many points up.
    engine::Rect showInRightBar(std::optional<float> foot = {});
    engine::Rect showInBar(float ratio);
    /// The supply in one row in the area, on the content layer, from half a second on one after another.
    void showInRow(engine::Rect area);
    /// Takes away the supply and the groups.
    void hide() override;
    /// For a question that follows the filling: takes the supply and the done button away, and leaves the groups with
    /// what they hold, which can no longer be moved.
    void keepGroupsOnly();

    bool isComplete() const { return !nextGoal(); }
    /// Done with no groups, or when they are full and no done button waits.
    bool isDone() const override;
    /// The hand adds an object, takes one out, or presses the done button.
    void hint() const override;
    /// For self-play: makes that move.
    void playMove() override;

private:
    struct Goal {
        Math_Group* group;
        int target;

        int surplus() const { return group->getNumberObjects() - target; }
    };
    /// The next right move: an object to take into a group or out of one, or, with neither, the done button.
    struct Move {
        Math_Object* object = nullptr;
        Math_Group* into = nullptr;
        Math_Group* outOf = nullptr;
    };
    Move nextMove() const;

    bool isAsked(const Math_Group* group) const;
    /// The first group that the question is about and whose count is off.
    const Goal* nextGoal() const;
    Math_Group* groupWhere(const std::function<bool(const Math_Group*)>& fits) const;
    bool accepts(const Math_Group* group, const Math_Object* object) const;
    Quiz::AnswerCallback doneCallback();

    void lift(Math_Object* object);
    void drop(Math_Object* object, engine::Vec2 point);
    void transfer(Math_Object* object, Math_Group* from, Math_Group* to, engine::Vec2 point);
    void sendBack(Math_Object* object, bool moved);
    void judge(Math_Answer* doneButton);
    void finish(float delay);

    Quiz::Objects _supply;
    std::vector<Goal> _goals;
    Math_Object* _dragged = nullptr;
    /// The size of the supply's objects once they have been laid out.
    engine::Size _supplySize;
};

}  // namespace kit
