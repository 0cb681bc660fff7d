#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"

/// The child taps the ten-frame that holds the number that the question names.
class QD_GroupInGroupQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    void countAll();

    ImageRef _picture;
    kit::Blocks _frames{*this, _groups, {.type = ShowType::bottom, .gap = kit::stagger}};
    kit::Chooser _chooser{*this, _groups};
};
