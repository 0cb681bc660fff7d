// The lettering of the quiz blocks, for quiz types that draw texts of their own too.
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {
class Label;
}

namespace math::text {

constexpr std::string_view boldFont = "Maths-Bold.ttf";
constexpr std::string_view mediumFont = "Maths-Medium.ttf";
constexpr engine::Color darkBlue{22, 91, 141};

/// A white label with a dark blue outline.
engine::Label* makeCaption(float fontSize, std::string text = {});
/// The outline that suits a caption of that size.
int outlineFor(float fontSize);
/// Sets the size and the outline that suits it.
void setCaptionSize(engine::Label* caption, float fontSize);
/// The outline of a block's own caption, such as an answer's or an object's value: a twentieth of its size, from 2
/// to 5.
int blockOutlineFor(float fontSize);
/// The text with its first letter in upper case.
std::string capitalized(std::string text);
/// The text broken at the space nearest its middle, so that neither line is left with a lone word; one word stays as
/// it is.
std::string onTwoLines(std::string text);
/// A block's text as it is drawn: a hyphen that stands for minus as the minus sign, a sign between two numbers with a
/// space on each side ("4 + 6 = 10"), and a space between a number and its unit ("1 cm"). Hyphens in words stay.
std::string typeset(std::string_view text);

}  // namespace math::text
