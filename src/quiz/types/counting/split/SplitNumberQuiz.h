#pragma once

#include "quiz/types/counting/split/SplitMode.h"

/// Adding by splitting a number: through ten (8 + 5 = 8 + 2 + 3), or through a double (6 + 7 = 6 + 6 + 1).
/// Each way to play it is a split::Mode.
class SplitNumberQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    std::unique_ptr<split::Mode> _mode;
};
