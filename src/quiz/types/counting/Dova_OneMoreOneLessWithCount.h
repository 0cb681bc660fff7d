#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/TapCounter.h"

/// The child counts the group at the top, and taps the group that has so many more, so many fewer, or as many.
class Dova_OneMoreOneLessWithCount final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onGuideStarted() override;

private:
    kit::TapCounter _counter{*this};
    Math_Group* _countedGroup = nullptr;
    kit::Blocks _counted{*this, _countedGroup, {.type = kit::ObjectShowType::left, .gap = 0}};
    /// The groups to choose from come in from the right and the left in turn, and leave so.
    kit::Blocks _choices{
        *this,
        _groups,
        {.type = kit::ObjectShowType::right, .gap = kit::stagger, .alternate = kit::ObjectShowType::left}};
    kit::Chooser _chooser{*this, _groups};
};
