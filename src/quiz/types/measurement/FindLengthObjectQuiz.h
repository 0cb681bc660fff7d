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
        /// The cells of each ruler, and how many rulers lie end to end to measure up to the longest thing.
        int cells(int longest) const;
        int rulers(int longest) const;
    };

    static std::string unitName(Unit unit);
    /// The unit of the measure, as large as lets the longest thing and the rulers fit on the screen.
    float unitFor(const Options& options, int longest) const;
    void addRulers(const Options& options, int longest);
    /// Half the distance between two rows of lying things.
    float rowStep(float thickest) const;
    /// Whether lying things so thick, with their towers of cubes of that unit, stand clear of one another, of the
    /// question bar and of the window's foot.
    bool rowsFit(float thickest, float unit, bool towers) const;
    /// Lying things too thick for their rows, and their unit, are drawn smaller until they fit.
    void fitRows(bool towers);
    /// Standing things too wide for their columns, and their unit, are drawn smaller until they fit.
    void fitColumns();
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
