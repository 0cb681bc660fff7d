// A label that is given one word after another.
#pragma once

#include <span>
#include <string>

#include "core/Palette.h"
#include "engine/Geometry.h"

namespace engine {
class Label;
}

namespace commongames {

/// Shows the text at the full font size, or smaller until it lies in the box, but never below the floor (nor below the
/// smallest caption, `palette::smallestTextSize`). A short word after a long one is shown at the full size again.
void setTextToFit(engine::Label& label, std::string text, float fullSize, engine::Size box, float floor);

/// Letters the labels at one size, that of the one lettered smallest. The choices of one question are each fitted to
/// their own box first, and then share this size, so that none stands out from the others as if it were the answer.
void shareOneSize(std::span<engine::Label* const> labels);

}  // namespace commongames
