#pragma once

#include <optional>
#include <string_view>

#include "engine/Value.h"

namespace engine {

/// The top dictionary of an XML property list. None when the file is missing or damaged, which is recorded as `kind`.
std::optional<Value> readPropertyList(std::string_view file, std::string_view kind);

}  // namespace engine
