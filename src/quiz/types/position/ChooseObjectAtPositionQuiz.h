#pragma once

#include "quiz/kit/AskedPlace.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/ColorPad.h"
#include "quiz/kit/PlaceGrid.h"

/// Two or three pictures stand in a row or a column, and the child taps the one at the place that the question names:
/// on the left, on the top, in the middle, above or below another, next to another. Or the pictures are uncoloured
/// copies of one thing, and the child colours the one at that place, with a pen of the pad or the colour given.
class ChooseObjectAtPositionQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    enum class Ask { leftRight, topBottom, aboveBelow, nextTo };

    struct Options {
        Ask ask;
        bool colors;
        bool pickPen;
        kit::Range pictures;
        /// Three pictures may all differ; otherwise the third is a copy of the first.
        bool allDiffer;
        int askedPlace;
        std::string same;

        static Options read(const Json& options);
    };

    /// The pictures in cell order, and those that the question names.
    struct Row {
        Images cells;
        Images named;
    };
    Row pictureRow(const Options& options, int count, kit::Place place);
    Row whiteRow(const Options& options, int count, kit::Place place);
    void onTouchedToColor(Math_Object* picture);
    std::optional<kit::ColorPad::Paint> nextPaint() const;

    Ask _ask = Ask::leftRight;
    bool _colors = false;
    bool _pickPen = false;
    kit::PlaceGrid _line = kit::PlaceGrid::row(2);
    /// The picture that stands at the asked place.
    int _right = 0;
    ImageRef _colored;
    std::string _targetColor;
    std::vector<std::string> _penColors;
    kit::ObjectChooser _chooser{*this, _objects};
    kit::ColorPad _pad{*this};
    kit::Blocks _shown{*this, _objects, {.type = kit::ObjectShowType::scale, .gap = kit::stagger}};
};
