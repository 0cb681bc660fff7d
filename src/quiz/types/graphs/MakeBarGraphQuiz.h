#pragma once

#include "quiz/kit/GraphMaking.h"

/// Pictures of a few kinds, and below them an empty bar chart, picture graph or line plot to fill in.
class MakeBarGraphQuiz final : public kit::GraphMakingQuiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;

private:
    static Options read(const Json& options);
};
