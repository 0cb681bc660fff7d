#pragma once

#include <string>

namespace server {

/// The bytes of a zip archive with one entry.
std::string zipOneFile(const char* name, const std::string& content);

}  // namespace server
