// The question before the choosing, in which the things are lined up so that their ends meet.
#pragma once

#include "quiz/kit/GroupMoves.h"

namespace chooseobjects {

/// The first question of a quiz whose things are compared by length: the child drags each thing to a line, and it
/// snaps onto it only when dropped near it. Things that lie are lined up at their left ends against a line that
/// stands; things that stand, at their feet on a line that lies. Each slides only the way that leads to the line.
class LineUp {
public:
    LineUp(kit::Quiz& quiz, const kit::Quiz::Objects& things);

    /// Makes the thing one to drag to the line, from the first question on.
    void take(Math_Object* thing, bool lying);
    /// Whether the question in play is the one of lining up.
    bool isOn() const { return _taken && _quiz.questionIndex() == 0; }
    /// Lays the things out, one under another when they lie and side by side when they stand.
    void layOut(engine::Rect area) const;
    /// The line, with each thing moved a little way off it, once they are shown.
    void showLine(engine::Rect area);
    /// Lined up, the things are to be tapped, and the line goes.
    void end();

private:
    /// Where a thing stands once it touches the line.
    engine::Vec2 placeOnLine(const Math_Object* thing) const;
    void dropped(Math_Object* thing);
    kit::GroupMoves::Move next() const;

    kit::Quiz& _quiz;
    const kit::Quiz::Objects& _things;
    bool _taken = false;
    bool _lying = false;
    engine::ImageView* _line = nullptr;
    /// The line's x for things that lie along it, or its y for things that stand on it.
    float _at = 0;
    int _lined = 0;
    /// No groups: the things move on their own.
    std::vector<Math_Group*> _noGroups;
    kit::GroupMoves _moves;
};

}  // namespace chooseobjects
