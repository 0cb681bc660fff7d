#pragma once

#include "quiz/kit/Blocks.h"

/// The child taps the ten-frame that holds the number that the question names.
class QD_GroupInGroupQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onGuideStarted() override;

private:
    void onTouchOnGroup(Math_Group* group);
    void sayCount();

    ImageRef _picture;
    Math_Group* _rightGroup = nullptr;
    kit::Blocks _frames{*this, _groups, {.type = ShowType::bottom, .gap = kit::stagger}};
};
