#pragma once

#include <optional>

#include "quiz/kit/Blocks.h"
#include "quiz/kit/ColorPad.h"
#include "quiz/kit/PatternPieces.h"
#include "quiz/kit/Patterns.h"

/// A row of coloured pictures in a pattern, with blank places at its end, or a blank row under it, or both. The child
/// colours each blank place as the pattern goes on.
class PatternColorQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Which places are blank: the end of the row, a second row, or both.
    enum class Blanks { end, secondRow, both };

    /// Read once, with its defaults, and checked.
    struct Options {
        Blanks blanks;
        kit::PatternShape shape;
        engine::Size size;
        kit::Range pieces;
        std::string same;

        static Options read(const Json& options);
    };

    void createPlace(int id, bool blank, engine::Size size);
    std::string colorAt(int place) const { return math::colorOf(pictureAt(place)); }
    const ImageRef& pictureAt(int place) const { return _pieces->pictures().at(_pattern.pieceAt(place)); }
    void onTouchedObject(Math_Object* place);
    std::optional<kit::ColorPad::Paint> nextPaint() const;

    Blanks _blanks = Blanks::end;
    /// The places of the first row.
    int _length = 0;
    std::optional<kit::PatternPieces> _pieces;
    kit::Pattern _pattern;
    kit::ColorPad _pad{*this};
    kit::Blocks _places{*this, _objects};
};
