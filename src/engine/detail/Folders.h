#pragma once

#include <string>

namespace engine::files {

/// Sets the package folder and the data folder, and empties the search paths.
void setFolders(const std::string& package, const std::string& data);

}  // namespace engine::files
