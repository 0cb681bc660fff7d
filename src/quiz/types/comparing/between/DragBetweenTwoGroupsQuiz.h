#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/GroupNames.h"
#include "quiz/kit/Things.h"

/// Two groups side by side, all the things in the first: the child moves them between the groups, one at a time, until
/// the second holds so many, more than the first, or each group holds one kind. After a take-away the child also tells
/// how many are left. The moves and the rules of each request have their files beside this one.
class DragBetweenTwoGroupsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onExplanation(bool correct) override;

private:
    /// What makes the answer right: the second group holds the quantity; the same, and then how many are left; each
    /// group holds one kind; the second holds more than the first.
    enum class Request { quantity, subtraction, compare, more };

    /// Read once, with its defaults, and checked.
    struct Options {
        Request request = Request::quantity;
        bool differentPictures = false;
        bool byDoneButton = true;
        kit::Range quantity;
        bool full = false;
        kit::Range total;
        /// Under `more`, what the second group's first count is drawn from: the total's range, with 0 for a missing
        /// one.
        kit::Range moreTotal;
        kit::GroupName names = kit::GroupName::none;
        kit::GroupLook look;
        math::comparison::Key key = math::comparison::Key::id;
        kit::SetKeys sets;

        static Options read(const Json& options);
    };

    Images drawPictures();
    void createGroups(const Images& pictures);
    void ask();

    bool counted() const { return _options.request == Request::quantity || _options.request == Request::subtraction; }

    void lift(Math_Object* object);
    void drop(Math_Object* object, Math_Group* from, Math_Group* to, engine::Vec2 point);
    void move(Math_Object* object, Math_Group* from, Math_Group* to, engine::Vec2 point);
    void label(Math_Object* object, Math_Group* to);

    bool isRight() const;
    /// Whether every thing of the group is of the kind of its first one.
    bool isOneKind(const Math_Group* group) const;
    /// The next right move of the first question: a thing to move, or the done button.
    kit::GroupMoves::Move nextMove() const;
    /// The next right move between the groups, or none.
    std::pair<Math_Object*, Math_Group*> nextDrag() const;

    Options _options;
    int _quantity = 0;
    int _total = 0;
    kit::Numbers _counts;
    Images _groupPictures;
    Images _names;
    Math_Group* _first = nullptr;
    Math_Group* _second = nullptr;
    engine::Size _restSize;
    /// The things of the second group in the order of their numbers.
    Objects _numbered;

    kit::GroupMoves _moves{*this, _groups};
    kit::Blocks _boxes{*this, _groups, {.type = kit::ObjectShowType::left}};
    kit::Blocks _done{*this, _doneButton, {.type = kit::ObjectShowType::fade}};
    kit::AnswerRow _row{*this};
};
