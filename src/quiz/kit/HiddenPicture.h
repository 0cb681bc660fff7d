#pragma once

#include <optional>

#include "quiz/kit/DrawnLine.h"
#include "quiz/kit/FingerQuiz.h"

namespace kit {

/// A quiz in which the child joins dots with the finger over a picture that they hide; the dots are `_objects`. It
/// shows the picture hidden under its dots and lines, and at the end takes the dots and lines away and reveals the
/// picture, which turns away as the quiz ends. The type holds its rule: which dot or side comes next, and what a
/// stroke reached.
class DotsQuiz : public FingerQuiz {
public:
    void onStart() override;
    void onEndingDisplay(engine::Callback done, float delay) override;
    void onComplete() override;

protected:
    static constexpr engine::Size dotSize{120, 120};

    /// The hidden picture, in a box of its height, and the line that the finger draws.
    void hidePicture(const math::ImageRef& picture, DrawnLine::Look look);
    /// A dot of the trace's point, with its label and its background, where it stands over the picture; one of the
    /// quiz's `_objects`. A label with a text size is written, and one without is a picture.
    Math_Object* addDot(int order, math::ImageRef label, const math::KQPoint& point, std::string_view background,
                        std::optional<float> labelSize = std::nullopt);
    /// The dot lights up, as one that the line has reached.
    static void light(Math_Object* dot, std::optional<float> labelSize = std::nullopt);

    /// From the dot where the finger started, and the lines that stay from dot to dot.
    std::optional<DrawnLine> _line;

private:
    /// The trace's point of each dot, in the order of `_objects`.
    std::vector<math::KQPoint> _dotPoints;
};

/// The ending of a picture that dots and lines have hidden: the dots fade away, and a second later the lines go, the
/// picture's name is said with an ending sound, and the picture fades in, grows, rocks and settles.
void revealHiddenPicture(Quiz& quiz, const Quiz::Objects& dots, Math_Object* picture, engine::Callback clearLines);

}  // namespace kit
