#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

/// A number and its neighbours in the hundred chart: 1 more, 1 less, 10 more and 10 less. The child fills the gaps.
class WhichNumberTensOnesMore final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    bool suitsChart(int number) const;
    /// Returns the hidden numbers.
    kit::Numbers createPlaces(int number, const kit::Numbers& hiddenSteps);
    engine::Vec2 positionOf(int step) const;
    void addPlate(std::string_view picture, float cornerRatio, engine::Vec2 position, engine::Size size);
    engine::Label* makeCaption(int step) const;
    void addCaption(int step);
    /// Lowers the piece of the chart where its top would lie under the question bar.
    /// Where the column and its captions would not fit between the question bar and the answers, its places shrink.
    void fitIntoRoom();
    void keepBelowQuestion();

    bool _dragging = true;
    bool _hasRow = true;
    bool _hasColumn = true;
    engine::Size _placeSize;
    /// How far below its usual place the piece of the chart stands.
    float _lowered = 0;
    /// How far the number of each of `_objects` lies from the one in the middle.
    kit::Numbers _steps;
    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _row{*this};
    kit::Blocks _places{*this, _objects, {.gap = 0}};
};
