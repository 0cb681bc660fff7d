#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/MeasuringTools.h"

/// Up to three things as long as their lengths, side by side on a base line, with cubes or a ruler beside them. The
/// child taps the longest or the shortest, or picks the length of the thing from number buttons.
class FindLengthObjectQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onGuideStarted() override;

private:
    /// In the order of the question's keyword: "longer", then the others.
    enum class Style { longer, shorter, chooseLength };
    enum class Unit { meter, centimeter, foot, decimeter, cube };

    struct Options {
        std::vector<Style> styles;
        bool vertical;
        engine::Size baseSize;
        Unit unit;
        int baseUnit;
        int ruleLength;
        bool movable;
        std::string same;

        static Options read(const Json& options);
    };

    static std::string unitName(Unit unit);
    void buildTools(const Options& options, int longest);
    void layOut();

    Style _style = Style::longer;
    bool _vertical = false;
    float _unit = 75;
    float _sideRatio = 0.2f;
    kit::MeasuringTools _tools{*this, _objects};
    kit::ObjectChooser _chooser{*this, _objects};
    kit::AnswerRow _row{*this};
    kit::Blocks _things{*this, _objects};
};
