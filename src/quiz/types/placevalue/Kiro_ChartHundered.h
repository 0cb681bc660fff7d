#pragma once

#include "quiz/framework/widgets/HundredChart.h"
#include "quiz/kit/CardsAndSlots.h"

namespace hundred_chart {

using kit::Numbers;
using kit::Range;

/// What the child does on the chart.
enum class Task {
    /// Touches the number so far from a given one.
    findNumber,
    /// Drags along the row that holds a number.
    findRow,
    /// Drags along the column that holds a number.
    findColumn,
    /// Drags over the numbers between two.
    findRange,
    /// Touches the numbers of a skip count in turn.
    findSkipCount,
    /// Drags cards into the blanks of the chart.
    dragDrop,
    /// Drags over the numbers that a skip count jumps, from its highlighted first number.
    skipCount,
    /// The same, without the highlight.
    skipped,
};

/// How the numbers of blanks and skip counts are chosen.
enum class Rule { random, skip2, skip5, skip10 };

constexpr int hundred = 100;

/// The first number of the chart: that of the hundred holding the number, so 457 gives 401 to 500.
int chartStart(int number);
/// The numbers that the rule can give on the chart from `first`: every number, or every second, fifth or tenth.
/// With `odd` every second number is the chart's first and those two, four... after it.
Numbers ruleNumbers(Rule rule, int first, bool odd);

/// The question's numbers, and what answers it.
struct Plan {
    /// The numbers that the question names: the start and the distance, the two ends, or the skip count.
    Numbers targets;
    /// The number to touch, where the task has one.
    int toFind = 0;
    /// The numbers hidden under the blanks, and those on the cards.
    Numbers blanks;
    Numbers cards;
    int step = 2;
};

struct Distances {
    Range range{1, 10};
    /// Any whole distance of the range, or only whole tens.
    bool free = true;
    bool adds = true;
};

/// The start, and the number so far on; or the two ends that have numbers between them. None leaves the chart.
Plan findAway(int first, const Distances& distances, bool ends);
/// A number to find the row or the column of.
Plan findLine(int first);

struct Blanks {
    int count = 2;
    Rule rule = Rule::random;
    /// The blanks form a skip count.
    bool inSequence = false;
    bool forward = true;
};
/// The blanks, and at least four cards of which they are some.
Plan hideNumbers(int first, const Blanks& blanks);

struct SkipCount {
    Rule rule = Rule::skip2;
    bool forward = true;
    /// How many numbers the count must leave room for.
    int length = 5;
    /// The places on the chart, from 1, that it keeps within.
    Range places{1, hundred};
};
/// A skip count of two numbers or more, in the order in which it is counted.
Plan countBySkips(int first, const SkipCount& count);

/// Whether the cells from `start` to `end`, which hold the `selected` numbers, are what the task asks for.
bool isRightSelection(Task task, int first, const Plan& plan, int start, int end, Numbers selected);
/// The numbers of the cells from which and to which the hint swipes.
std::pair<int, int> hintSwipe(Task task, const Plan& plan);

}  // namespace hundred_chart

/// A hundred chart, of the first hundred or a later one. The child finds a number, a row, a column, the numbers
/// between two, or a skip count on it, or drags the missing numbers into its blanks.
class Kiro_ChartHundered final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;

private:
    bool isSelecting() const;
    bool onFingerDown(engine::Vec2 point);
    void onFingerMove(engine::Vec2 point);
    void onFingerUp();
    void touchNumber(Math_Object* cell);
    void touchSkipCount(Math_Object* cell);
    void clearSelection();
    engine::Vec2 pointOf(int number) const;

    hundred_chart::Task _task = hundred_chart::Task::findNumber;
    hundred_chart::Plan _plan;
    int _first = 1;
    /// The number that stands highlighted from the start, or 0.
    int _marked = 0;
    std::optional<engine::ListenerId> _listener;
    math::HundredChart* _chart = nullptr;
    kit::Numbers _found;
    Math_Object* _startCell = nullptr;
    Math_Object* _endCell = nullptr;
    math::HundredChart::Cells _selected;
    kit::CardsAndSlots _cards{*this};
};
