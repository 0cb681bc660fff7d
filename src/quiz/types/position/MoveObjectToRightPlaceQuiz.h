#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/PlaceGrid.h"

/// A picture stands in one of three places of a row or a column, and the child drags another picture into the place
/// that the question names: to its left or its right, above or below it, or next to it. The other place is wrong.
class MoveObjectToRightPlaceQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Line { leftRight, topBottom, nextTo };

    struct Options {
        Line line;
        int askedPlace;
        std::string same;

        static Options read(const Json& options);
    };

    Line _line = Line::leftRight;
    kit::PlaceGrid _grid = kit::PlaceGrid::row(3);
    /// What stands in each cell: the picture beside which the other goes, or a slot.
    Nodes _cells;
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _reference{*this, _objects};
};
