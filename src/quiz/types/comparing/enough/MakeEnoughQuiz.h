#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/TapCounter.h"

/// One for each: the child finds the group with as many things as there are owners, colours one thing for each
/// owner, or drags one copy for each owner into the slots below them. Each way has its own file beside this one.
class MakeEnoughQuiz final : public kit::Quiz {
public:
    enum class Mode { match, color, copy };

    /// The two counts of the answer groups: n, and n and e apart, in random order. Fewer is drawn only where it
    /// leaves no negative count.
    static kit::Numbers answerCounts(int owners, int extra);

    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onEndingDisplay(engine::Callback callback, float delay) override;
    /// Colouring is hinted and played here; the groups to choose and the copies to place are parts.
    void onGuideStarted() override;
    void onAutoTesting() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        Mode mode = Mode::match;
        kit::Range owners{1, 1};
        kit::Range extra{1, 1};
        bool done = false;
        bool pairs = false;
        std::string same;

        static Options read(const Json& options);
    };

    void onDone(Math_Answer* button);
    void showDoneButton(engine::Vec2 at);
    /// Moves them at once, before they are shown.
    template <class Block>
    static void moveBy(const std::vector<Block*>& blocks, engine::Vec2 offset) {
        for (Block* block : blocks) block->setPosition(block->getPosition() + offset);
    }

    void createMatch(const math::Images& pictures);
    void showMatch();
    /// The seconds from the start until the groups to choose from stand whole, with every picture grown.
    float matchStandsWhole() const;

    void createColoring();
    void showColoring();
    void onColor(Math_Object* thing);
    /// After a wrong done: every thing is white again.
    void uncolor();
    /// Whether the done button is to be pressed, as enough things are coloured.
    bool coloredEnough() const;
    Math_Object* nextToColor() const;

    void createCopying(const math::Images& pictures);
    void showCopying();
    void onLift(Math_Object* copy);
    void onDrop(Math_Object* copy, engine::Vec2 point);
    void numberCopies();
    int filledSlots() const;
    Math_Slot* firstFreeSlot() const;
    /// The next copy into a free slot, or the done button.
    kit::GroupMoves::Move nextCopy() const;
    /// After a wrong done: the copies go.
    void emptySlots();

    Options _options;
    int _owners = 0;
    int _extra = 0;
    engine::Size _size;
    Math_Group* _model = nullptr;
    Math_Group* _right = nullptr;
    math::ImageRef _colored;
    math::ImageRef _white;
    Objects _things;
    Objects _painted;
    Math_Object* _source = nullptr;
    /// In the order in which they went into their slots, which is the order of their numbers.
    Objects _placed;
    kit::Chooser _chooser{*this, _groups};
    /// The copies go into slots: the quiz has no groups when it copies.
    kit::GroupMoves _copies{*this, _groups};
    kit::TapCounter _counter{*this};
    kit::Blocks _pictures{*this, _objects};
    kit::Blocks _row{*this, _things};
    kit::Blocks _boxes{*this, _groups, {.type = kit::ObjectShowType::bottom}};
    kit::Blocks _places{*this, _slots};
};
