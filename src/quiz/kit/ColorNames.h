// The colour names that an option lists for the pens of a colour pad. A picture's own colour is math::colorOf
// (quiz/content/model/Image.h).
#pragma once

#include <string>
#include <vector>

#include "quiz/content/Options.h"

namespace kit {

/// The names of the list at `path`, as written. Only a colour of the colour table becomes a pen, so a name that the
/// table lacks is named in a logged warning, as a word that is left out; the quiz draws from the list as before.
std::vector<std::string> readPenColors(const Json& options, const Path& path);

/// The same, for a list whose every name the quiz asks for: a name that the colour table lacks fails the set-up.
std::vector<std::string> readAskedColors(const Json& options, const Path& path);

}  // namespace kit
