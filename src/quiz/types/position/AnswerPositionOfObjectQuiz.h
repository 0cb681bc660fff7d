#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/AskedPlace.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/PlaceGrid.h"

/// Two or three pictures stand in a row or a column, and the child taps the words that say where one of them stands:
/// on the left, on the top, in the middle, above or below another, next to another. Or one picture, and the child taps
/// its kind rather than its family.
class AnswerPositionOfObjectQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Ask { leftRight, topBottom, aboveBelow, nextTo, kind };

    struct Options {
        Ask ask;
        kit::Range pictures;
        int askedPlace;
        std::string same;
        std::string different;

        static Options read(const Json& options);
    };

    void askKind();
    void askPlace(const Options& options);
    /// The buttons' items in the order in which they stand, and the pictures that the question names, the asked
    /// one first.
    struct Answers {
        math::Images buttons;
        int right = 0;
        math::Images named;
    };
    Answers answersFor(int asked) const;
    /// The cells from the asked one outwards, and of two as near the first: the order in which the question names
    /// the pictures.
    std::vector<int> fromNearest(int asked) const;
    Answers statementsFor(int asked) const;
    /// Whether no other picture of the row looks like this one.
    bool standsAlone(int cell) const;
    void sayName(Math_Object* picture);

    Ask _ask = Ask::leftRight;
    kit::PlaceGrid _line = kit::PlaceGrid::row(2);
    Images _pictures;
    kit::AnswerRow _row{*this};
    kit::Blocks _shown{*this, _objects};
};
