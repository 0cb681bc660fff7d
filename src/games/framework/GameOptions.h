// How a game reads its options: through the checked readers of the quizzes (kit::readInt, kit::readFlag and the
// mode readers of quiz/content/Options.h), this one for a flag of which only the value true counts, and these for the
// options that pick what a child plays, which are counted with the quizzes' modes.
#pragma once

#include <cstddef>
#include <vector>

#include "core/Json.h"
#include "quiz/content/Options.h"

namespace commongames {

/// A flag that only the value true sets. Missing, it is the fallback; false gives false, and so does any other value,
/// such as 1 or "true", which is named in a logged warning so that an author sees it.
bool readTrueOnly(const Json& options, const kit::Path& path, bool fallback = false);

/// A list of whole numbers of the range; empty when it is missing. Anything else, such as a number in quotes or a list
/// of one, fails the set-up with the option's name.
std::vector<int> readNumbers(const Json& options, const kit::Path& path, kit::Range allowed = kit::anyNumber);
/// A time in seconds, a number of at least 0; the fallback when it is missing. Anything else fails the set-up.
float readSeconds(const Json& options, float fallback, const kit::Path& path);
/// How many of the `listed` rounds are played: a whole number from 1 to `listed`, which must be given. Anything else
/// fails the set-up with the option's name.
std::size_t readPlayedCount(const Json& options, const kit::Path& path, std::size_t listed);

/// A flag that picks what the child plays (pictures or words, numbers or letters, one rule or another): read as
/// kit::readFlag, and counted as a mode of the two words "false" and "true".
bool readModeFlag(const Json& options, bool fallback, const kit::Path& path);
/// The same for a flag that is read as readTrueOnly.
bool readTrueOnlyMode(const Json& options, const kit::Path& path, bool fallback = false);
/// A mode that a whole number names, one of `known`: read as kit::readInt, so that any other number fails the set-up
/// with the option's name, and counted as a mode of each number of `known`.
int readNumberMode(const Json& options, int fallback, const kit::Path& path, kit::Range known);
/// The same for a mode of which any other value, a number or not, plays as `otherwise`, one of `known`, and is named
/// in a logged warning.
int readNumberModeOr(const Json& options, int fallback, const kit::Path& path, kit::Range known, int otherwise);

}  // namespace commongames
