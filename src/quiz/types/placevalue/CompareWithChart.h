#pragma once

#include "quiz/kit/AnswerRow.h"

namespace placevalue {

/// What the child looks for among the numbers of the chart.
enum class ChartCompare { smallest, greatest, same };

/// The comparisons that can be offered, the true one first: "a < b < c", then the other orders.
std::vector<kit::Numbers> orderingsFor(const kit::Numbers& sorted);

}  // namespace placevalue

/// Two or three numbers stand in a chart of their places. The child taps the smallest or the greatest, the true
/// comparison of them, or says whether they are all the same.
class CompareWithChart final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    kit::Numbers _numbers;
    kit::AnswerRow _row{*this};
};
