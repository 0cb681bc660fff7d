#pragma once

#include "quiz/kit/Amounts.h"
#include "quiz/kit/AnswerRow.h"

namespace engine {
class DrawNode;
class Text;
}  // namespace engine

/// Line segments drawn to scale. Comparing: under a segment of a given length stand AB and CD, one shorter and one
/// longer, and the child says whether the one that a sentence names is larger or less than it. Adding: AC is split
/// at B into two parts whose lengths are written under them, and the child taps the length of the whole.
class CompareWithLineSegment final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Mode { compare, add };

    struct Options {
        Mode mode;
        kit::Range lengths;
        std::string unit;
        std::string character;

        static Options read(const Json& options);
    };

    void drawComparison();
    void drawSum();
    /// A segment with a tick at each end, and a name beside each end when there are names.
    void drawSegment(engine::Vec2 from, engine::Vec2 to, float width, const std::string& left = {},
                     const std::string& right = {});
    engine::Text* write(const std::string& text, engine::Vec2 at, engine::Color color, float size);
    /// "5 cm": the number and its unit, a space apart.
    std::string withUnit(const std::string& number) const;

    Mode _mode = Mode::compare;
    std::string _unit;
    int _reference = 0;
    int _first = 0;
    int _second = 0;
    std::string _asked;
    /// The words that complete the comparing sentence: "longer than" or "shorter than".
    std::string _relation;
    math::ImageRef _character;
    engine::DrawNode* _lines = nullptr;
    /// Of the drawing, so that it fits the screen.
    float _scale = 1;

    kit::AnswerRow _row{*this};
};
