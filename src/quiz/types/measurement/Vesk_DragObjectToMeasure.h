#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/MeasuringTools.h"

/// A thing as long as its length in cubes, and a cube apart from it: the child drags copies of the cube into a row
/// along the thing (or a column up it), and picks the number of cubes. In quick play the number buttons are there from
/// the start; otherwise the child first lays the whole row, and the buttons come with the second question.
class Vesk_DragObjectToMeasure final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    struct Options {
        bool width;
        bool quick;
        engine::Size unit;

        static Options read(const Json& game);
    };

    /// A thing too thick across its measure to stand clear of its cubes, and its unit, are drawn smaller until it does.
    void fitAcross(Math_Object& thing);
    void addGuideLines(const Math_Object* thing, float across);
    void showRow();

    Options _options{};
    float _sideRatio = 0.2f;
    /// How far the drawing moves when the buttons come with the second question.
    engine::Vec2 _shift;
    /// From the thing to its row or column of cubes, and to the cube apart.
    float _across = 0;
    std::vector<engine::Node*> _lines;
    kit::MeasuringTools _tools{*this, _objects};
    kit::AnswerRow _row{*this};
    kit::Blocks _thing{*this, _objects};
};
