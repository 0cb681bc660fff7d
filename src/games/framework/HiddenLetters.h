// A piece of a word that is left out for the child to put back.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {
class Label;
}

namespace commongames {

/// Where the piece first stands in the text, counted in characters, not bytes; none when it is not there or empty.
std::optional<int> characterIndexOf(std::string_view text, std::string_view piece);

/// Hides the label's letters from `from` up to `to`, and returns the box that they fill in the label's space, whole
/// numbers at its corners. A space widens it by nothing; with no letter drawn it is none.
std::optional<engine::Rect> hideLetters(engine::Label& label, int from, int to);

}  // namespace commongames
