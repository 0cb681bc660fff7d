#pragma once

#include <memory>

class Math_Answer;
class Math_Group;
class Math_Object;
class Math_Question;
class Math_Slot;

/// Makes the quiz blocks and keeps them until the lesson is over. No getter returns null.
class Math_Pool {
public:
    struct Blocks;

    static Math_Pool* getInstance();
    Math_Pool();

    Math_Object* getObject();
    Math_Slot* getSlot();
    Math_Answer* getAnswer();
    Math_Group* getGroup();
    Math_Question* getQuestion();

    /// Sends every block away and lets go of it. That includes those of a quiz that was built ahead, so it is for the
    /// start and the end of a lesson, not for the end of a quiz.
    void resetAll();
    /// Keeps the blocks that are made until the next reset alive beyond it. Every quiz holds one.
    std::shared_ptr<const Blocks> share() const { return _blocks; }

private:
    std::shared_ptr<Blocks> _blocks;
};
