#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/GroupSizes.h"

/// Two or more kinds of things, in rows that line up or all mixed: the child tells which kind has more or fewer, or
/// answers yes or no about the first two.
class CompareNumberOfObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;
    void onAutoTesting() override;

private:
    void layOutRows();

    bool _inRows = true;
    bool _yesNo = false;
    engine::Size _size;
    /// The objects of each kind, in kind order.
    std::vector<Objects> _kinds;
    kit::AnswerRow _row{*this};
};
