#pragma once

#include <optional>

#include "quiz/kit/Quiz.h"

namespace kit {

/// The colour with which a tap paints: the pen that the child has picked or, without a pad, one that the quiz sets.
/// The hint taps what is to be painted when its pen is in use, and otherwise picks that pen first and then taps.
class ColorPad final : public Part {
public:
    enum class Side { bottom, right };
    /// What a touch that wants paint is, before any pen has been picked: wrong, resting touches a moment; wrong, the
    /// next touch taken at once; or nothing.
    enum class WithoutPen { wrong, wrongAtOnce, ignored };

    /// What is to be painted next, and in which colour.
    struct Paint {
        std::string color;
        Math_Object* object;
        /// Where the hand taps, in the world, where that is not the object's guide point: a part of a picture.
        std::optional<engine::Vec2> at = std::nullopt;
        /// Whether the hand comes from the pen also when that pen is in use, as where a type's rules always show both.
        bool fromPen = false;
    };

    explicit ColorPad(Quiz& quiz) : Part(quiz) {}

    /// The quiz's rule: the next object that wants paint, if any.
    std::function<std::optional<Paint>()> next;

    /// Slides the pens in, and returns the part of the screen that is left. The pad leaves when the quiz ends.
    engine::Rect show(const std::vector<std::string>& colors, Side side = Side::bottom,
                      Quiz::AnswerCallback onDone = {});

    /// Empty until a pen has been picked.
    const std::string& color() const { return _color; }
    void setColor(std::string color) { _color = std::move(color); }
    /// Whether a touch on the object may be judged: a pen has been picked. Without one the touch is refused as a wrong
    /// answer (the object shakes, the guide counts it, touches rest a moment), or as `without` says.
    bool readyToPaint(Math_Object* touched, WithoutPen without = WithoutPen::wrong);

    bool isDone() const override { return !next || !next(); }
    /// The hand taps the next object, after the pen if that is not in use.
    void hint() const override;
    /// For self-play: picks the pen, or paints.
    void playMove() override;
    /// The pens leave with their bar, at the end of the quiz.
    void hide() override {}

private:
    Math_Object* pen(const std::string& color) const;

    std::string _color;
};

}  // namespace kit
