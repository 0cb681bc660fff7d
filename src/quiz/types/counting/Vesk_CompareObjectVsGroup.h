#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupFiller.h"
#include "quiz/kit/GroupLook.h"

/// A number, a sign and a group of pictures. The child fills the group to make both sides equal, or supplies the sign.
class Vesk_CompareObjectVsGroup final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        /// The child drags the sign between the number and the group, instead of filling the group.
        bool asksForSign;
        kit::Range numbers;
        kit::GroupLook look;
        /// Of the pictures in the group, of the number, and of the cards or signs that are dragged.
        engine::Size childSize;
        engine::Size numberSize;
        engine::Size cardSize;
        /// The supply holds a second kind of picture, which the group does not take.
        bool twoKinds;

        static Options read(const Json& options);
    };

    /// These return what stands between the number and the group.
    engine::Node* setUpFilling(const Options& options, const ImageRef& picture, int number);
    engine::Node* setUpSigns(const Options& options, int number, int count);

    bool _asksForSign = false;
    /// The number and the sign or its slot.
    Nodes _leftSide;
    Math_Group* _group = nullptr;
    kit::GroupFiller _filler{*this};
    kit::CardsAndSlots _signs{*this};
    kit::Blocks _left{*this, _leftSide};
};
