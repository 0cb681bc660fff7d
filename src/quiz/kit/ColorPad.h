#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The colour with which a tap paints: the pen that the child has picked or, without a pad, one that the quiz sets.
class ColorPad {
public:
    enum class Side { bottom, right };

    explicit ColorPad(Quiz& quiz) : _quiz(quiz) {}

    /// Slides the pens in, and returns the part of the screen that is left. The pad leaves when the quiz ends.
    engine::Rect show(const std::vector<std::string>& colors, Side side = Side::bottom,
                      Quiz::AnswerCallback onDone = {});

    /// Empty until a pen has been picked.
    const std::string& color() const { return _color; }
    void setColor(std::string color) { _color = std::move(color); }

    /// The hand taps the point, after the pen if that is not in use.
    void hint(const std::string& color, engine::Vec2 target) const;

private:
    Quiz& _quiz;
    std::string _color;
};

}  // namespace kit
