#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/Files.h"
#include "quiz/content/SetupError.h"

namespace math {

/// The path of a file that an activity's content names within the folder that holds it, such as a picture or a voice
/// of its icons.json. A name that leads out of the folder fails the set-up.
inline std::string contentPath(std::string_view folder, std::string_view name) {
    if (auto path = engine::files::inFolder(folder, name)) return std::move(*path);
    failSetup(fmt::format("the file \"{}\" that it names lies outside its folder", name));
}

}  // namespace math
