// How a game reads its options: through the checked readers of the quizzes (kit::readInt, kit::readFlag and the
// mode readers of quiz/content/Options.h), and this one for a flag of which only the value true counts.
#pragma once

#include "core/Json.h"
#include "quiz/content/Options.h"

namespace commongames {

/// A flag that only the value true sets. Missing, it is the fallback; false gives false, and so does any other value,
/// such as 1 or "true", which is named in a logged warning so that an author sees it.
bool readTrueOnly(const Json& options, const kit::Path& path, bool fallback = false);

}  // namespace commongames
