#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupFiller.h"

/// A number, a sign and a group of pictures. The child fills the group to make both sides equal, or supplies the sign.
class Vesk_CompareObjectVsGroup final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;

private:
    /// These return what stands between the number and the group.
    engine::Node* setUpFilling(const Json& options, const ImageRef& picture, int number);
    engine::Node* setUpSigns(const Json& options, int number, int count);

    bool _asksForSign = false;
    /// The number and the sign or its slot.
    Nodes _leftSide;
    Math_Group* _group = nullptr;
    kit::GroupFiller _filler{*this};
    kit::CardsAndSlots _signs{*this};
    kit::Blocks _left{*this, _leftSide};
};
